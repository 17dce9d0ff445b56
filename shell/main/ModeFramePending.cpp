/*
 * Stands in for a mode without a frame of its own: a centered, word-wrapped label fills the area,
 * and the mode-frame calls succeed unless they depend on a loaded material.
 */
#include "shell/main/ModeFramePending.h"

#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QHBoxLayout>
#include <QLabel>

namespace UIMain {

TModeFramePending::TModeFramePending(const QString& aText, QWidget* aParent) : QFrame(aParent)
{
    auto* layout = new QHBoxLayout(this);
    mLblText = new QLabel(aText, this);
    mLblText->setAlignment(Qt::AlignCenter);
    mLblText->setWordWrap(true);
    layout->addWidget(mLblText);
}

TModeFramePending::~TModeFramePending() = default;

int TModeFramePending::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    return 0;
}

int TModeFramePending::SetSetting(NmSetting::ISetting*) { return 0; }

int TModeFramePending::GetCurTimeMs()
{
    // Hands back the time given to SetStartTimeMs only while a material is loaded; before SetMtrl,
    // or with nothing loaded, it is 0.
    return m_pMtrlInfo != nullptr && m_pMtrlInfo->IsMtrlLoaded() ? m_StartTimeMs : 0;
}

int TModeFramePending::Activate() { return 0; }
int TModeFramePending::DeActivate() { return 0; }
// -1 when no material object was given or none is loaded, so the window sees the open as failed.
int TModeFramePending::OpenMtrl() { return m_pMtrlInfo != nullptr && m_pMtrlInfo->IsMtrlLoaded() ? 0 : -1; }
int TModeFramePending::CloseMtrl() { return 0; }
int TModeFramePending::CtrlStop() { return 0; }
bool TModeFramePending::KeyPress(QKeyEvent*) { return false; }

void TModeFramePending::SetStartTimeMs(int aMs) { m_StartTimeMs = aMs; }

} // namespace UIMain
