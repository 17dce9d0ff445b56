/*
 * Carries the lifecycle both listening frames share. SetMtrl and KeepSetting store the material
 * and the setting parts, and hand them to the play frame and script pane only once BuildUi has
 * made them. Activate builds on first use, forwards what was kept, then opens or clears the
 * material. OpenMtrl and CloseMtrl drive both panes together, and enable or disable the tool panel
 * only when the play frame answered 0. Keys go to the play frame first, then to the mode, and the
 * two show-language boxes write straight into the drawing setting.
 */
#include "study/lrnmode/LrnModeBase.h"

#include <QCheckBox>
#include <QFrame>

#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/lrnmode/LrnModeLogScope.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playbttn/PlayState.h"
#include "study/script/IDrawMtrlLrnBase.h"

namespace NmLrnMode {

TLrnModeBase::TLrnModeBase(QWidget* aParent)
    : QWidget(aParent), m_ModeId(kLrnMode_None), m_pIMtrlInfo(nullptr), m_pIMtrlInfoFixed(nullptr),
      m_pIMtrlInfoHist(nullptr), m_pISetting(nullptr), m_pSettingDrawDilg(nullptr), m_pLayoutMain(nullptr),
      m_pFrameTool(nullptr), m_pFrameMark(nullptr), m_pCheckShowOrig(nullptr), m_pCheckShowTran(nullptr),
      m_bUiBuilt(false)
{}

void TLrnModeBase::LoadSettingUi()
{
    if (m_pSettingDrawDilg) {
        // Ticks only: a box the learner unticked in this run stays as the setting says anyway.
        if (m_pSettingDrawDilg->GetShowTarget())
            m_pCheckShowOrig->setChecked(true);
        if (m_pSettingDrawDilg->GetShowNative())
            m_pCheckShowTran->setChecked(true);
    }
    // Needs the built script pane; Activate calls this only after BuildUi.
    DrawMtrl()->LoadSetting();
}

bool TLrnModeBase::IsMtrlLoaded() const { return m_pIMtrlInfo && m_pIMtrlInfo->IsMtrlLoaded(); }

// Before BuildUi only the pointers are kept, and ForwardMtrlAndSetting hands them over at the
// first Activate. A null material also leaves the fixed and history parts null.
int TLrnModeBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pIMtrlInfo = aMtrlInfo;
    m_pIMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pIMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    if (m_bUiBuilt) {
        DrawMtrl()->SetMtrl(aMtrlInfo);
        PlayMtrl()->SetMtrl(aMtrlInfo);
    }
    return 0;
}

// aDraw may be null even with a setting; before BuildUi both are only kept here.
int TLrnModeBase::KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw)
{
    m_pISetting = aSetting;
    m_pSettingDrawDilg = aDraw;
    if (m_bUiBuilt) {
        DrawMtrl()->SetSetting(aDraw);
        PlayMtrl()->SetSetting(aSetting);
    }
    return 0;
}

void TLrnModeBase::BuildToolPanel(int aMarkHeight, const QString (&aOrig)[2], const QString (&aTran)[2])
{
    m_pFrameTool = NewToolPanel(this);
    m_pFrameMark = new QFrame(m_pFrameTool);
    m_pFrameMark->setMinimumSize(96, aMarkHeight);
    m_pCheckShowOrig = NewShowCheck(m_pFrameMark, aOrig[0], aOrig[1]);
    m_pCheckShowTran = NewShowCheck(m_pFrameMark, aTran[0], aTran[1]);
}

void TLrnModeBase::FinishUi()
{
    m_bUiBuilt = true;
    m_pFrameTool->setEnabled(false);
    connect(m_pCheckShowOrig, &QCheckBox::clicked, this, &TLrnModeBase::mCheckShowOrig_clicked);
    connect(m_pCheckShowTran, &QCheckBox::clicked, this, &TLrnModeBase::mCheckShowTran_clicked);
}

// A part never given is skipped, so a frame activated before SetMtrl or SetSetting leaves that
// part of its panes unset.
void TLrnModeBase::ForwardMtrlAndSetting()
{
    if (m_pIMtrlInfo) {
        DrawMtrl()->SetMtrl(m_pIMtrlInfo);
        PlayMtrl()->SetMtrl(m_pIMtrlInfo);
    }
    if (m_pISetting) {
        DrawMtrl()->SetSetting(m_pSettingDrawDilg);
        PlayMtrl()->SetSetting(m_pISetting);
    }
}

// Order matters: the panes must exist and hold material and setting before the play frame is
// activated and the boxes are restored. Only then is the material opened, or both panes are left
// closed with the panel disabled.
int TLrnModeBase::Activate()
{
    CLrnModeLogScope log(DBG_FUNC_NAME);
    if (!m_bUiBuilt) {
        BuildUi();
        ForwardMtrlAndSetting();
    }
    PlayMtrl()->iActivate();
    LoadSettingUi();
    if (IsMtrlLoaded()) {
        OpenMtrl();
    } else {
        DrawMtrl()->MtrlClosed();
        PlayMtrl()->iCloseMtrl();
        m_pFrameTool->setEnabled(false);
    }
    return 0;
}

int TLrnModeBase::DeActivate()
{
    // The result of CloseMtrl is not passed on; this always returns 0.
    if (IsMtrlLoaded())
        CloseMtrl();
    return 0;
}

int TLrnModeBase::OpenMtrl()
{
    CLrnModeLogScope log(DBG_FUNC_NAME);
    // -1 when nothing is loaded or before the first Activate, since both panes are needed.
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    DrawMtrl()->MtrlOpened();
    // If the play frame fails to open, the panel keeps its earlier state, yet the script pane
    // still shows the position.
    if (PlayMtrl()->iOpenMtrl() == 0)
        m_pFrameTool->setEnabled(true);
    ShowPlayFramePos();
    return 0;
}

int TLrnModeBase::CloseMtrl()
{
    CLrnModeLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    const int state = PlayMtrl()->GetPlayState();
    // A playing or paused material is stopped first; any other state goes straight to closing.
    if (state == NmPlayMtrl::kPlayState_Playing || state == NmPlayMtrl::kPlayState_Paused)
        PlayMtrl()->CtrlStop();
    DrawMtrl()->MtrlClosed();
    if (PlayMtrl()->iCloseMtrl() == 0)
        m_pFrameTool->setEnabled(false);
    return 0;
}

int TLrnModeBase::CtrlStop()
{
    if (m_bUiBuilt)
        PlayMtrl()->CtrlStop();
    return 0;
}

bool TLrnModeBase::KeyPress(QKeyEvent* aEvent)
{
    // Before BuildUi no key is taken. The play hotkeys come first, so a key bound both there and
    // in the mode goes to the play frame.
    if (!m_bUiBuilt)
        return false;
    if (PlayMtrl()->HandleKey(aEvent))
        return true;
    return KeyPressMode(aEvent);
}

bool TLrnModeBase::KeyPressMode(QKeyEvent* aEvent) { return DrawMtrl()->KeyPress(aEvent); }

void TLrnModeBase::mCheckShowOrig_clicked()
{
    // Without a drawing setting the box toggles on screen only; nothing is stored or redrawn.
    if (!m_pSettingDrawDilg)
        return;
    m_pSettingDrawDilg->SetShowTarget(m_pCheckShowOrig->isChecked());
    DrawMtrl()->SettingChanged();
}

void TLrnModeBase::mCheckShowTran_clicked()
{
    if (!m_pSettingDrawDilg)
        return;
    m_pSettingDrawDilg->SetShowNative(m_pCheckShowTran->isChecked());
    DrawMtrl()->SettingChanged();
}

} // namespace NmLrnMode
