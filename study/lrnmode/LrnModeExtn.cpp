/*
 * Sets up the extensive-listening frame. Its setting is the extensive part of the shared setting,
 * and its first Activate adds a continuous play frame and a time-based script pane around the tool
 * panel that the time base built.
 */
#include "study/lrnmode/LrnModeExtn.h"

#include <QFrame>
#include <QVBoxLayout>

#include "foundation/setting/Setting.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/PlayMtrlExtn.h"
#include "study/script/DrawMtrlLrnTime.h"

namespace NmLrnMode {

TLrnModeExtn::TLrnModeExtn(QWidget* aParent)
    : TLrnModeTimeBase(aParent), m_pSettingExtn(nullptr), m_pPlayMtrl(nullptr), m_pDrawMtrl(nullptr)
{
    m_ModeId = kLrnMode_Extn;
}

int TLrnModeExtn::SetSetting(NmSetting::ISetting* aSetting)
{
    // Without a setting, or without its extensive part, the drawing setting passed on is null.
    m_pSettingExtn = aSetting ? aSetting->GetExtn() : nullptr;
    return KeepSetting(aSetting, m_pSettingExtn ? m_pSettingExtn->GetDrawDilg() : nullptr);
}

void TLrnModeExtn::BuildUi()
{
    if (m_bUiBuilt)
        return;
    TLrnModeTimeBase::BuildUi();
    m_pPlayMtrl = new NmPlayMtrl::FPlayMtrlExtn(this);
    m_pDrawMtrl = new UIDrawMtrl::WDrawMtrlLrnTime(this);
    m_pDrawMtrl->setMinimumSize(500, 360);
    m_pLayoutMain = LayoutModeFrame(this, m_pFrameTool, m_pDrawMtrl);
    m_pLayoutMain->addWidget(m_pPlayMtrl);
    LayoutToolPanel(m_pFrameTool, m_pPlayMtrl->GetSettingColumn(), m_pFrameMark);
    // The base's PlayMtrl and DrawMtrl stay null until these two lines run.
    m_pIPlayMtrl = m_pPlayMtrl;
    m_pIDrawMtrl = m_pDrawMtrl;
    connect(m_pDrawMtrl, &UIDrawMtrl::WDrawMtrlLrnTime::sigSynchSeek, this, &TLrnModeExtn::mDrawDilg_sigSynchSeek);
    // Here the play frame reports its position in ms, not as a dialogue index.
    connect(m_pPlayMtrl, &NmPlayMtrl::FPlayMtrlExtn::sigPlayPosMs, this, &TLrnModeExtn::mPlayMtrl_sigPlayPosMs);
}

} // namespace NmLrnMode
