#include "study/lrnmode/LrnModeTimeBase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/setting/Setting.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/lrnmode/LrnModeLogScope.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayState.h"
#include "study/script/IDrawMtrlLrnTime.h"

namespace NmLrnMode {

namespace {

QString Tr(const char* aText) { return QCoreApplication::translate("TLrnMode", aText); }

} // namespace

TLrnModeTimeBase::TLrnModeTimeBase(QWidget* aParent)
    : QWidget(aParent), m_ModeId(kLrnMode_None), m_pIMtrlInfo(nullptr), m_pIMtrlInfoFixed(nullptr),
      m_pIMtrlInfoHist(nullptr), m_pISetting(nullptr), m_pSettingDrawDilg(nullptr), m_pIPlayMtrl(nullptr),
      m_pIDrawMtrl(nullptr), m_pLayoutMain(nullptr), m_pFrameTool(nullptr), m_pFrameMark(nullptr),
      m_pCheckShowOrig(nullptr), m_pCheckShowTran(nullptr), m_bUiBuilt(false)
{}

void TLrnModeTimeBase::BuildUi()
{
    if (m_bUiBuilt)
        return;
    m_pFrameTool = NewToolPanel(this);
    m_pFrameMark = new QFrame(m_pFrameTool);
    m_pFrameMark->setMinimumSize(96, 64);
    m_pCheckShowOrig = NewShowCheck(m_pFrameMark, Tr("Target"), Tr("Show the target language"));
    m_pCheckShowOrig->setGeometry(10, 10, 72, 17);
    m_pCheckShowTran = NewShowCheck(m_pFrameMark, Tr("Native"), Tr("Show the native language"));
    m_pCheckShowTran->setGeometry(10, 30, 72, 17);
    m_bUiBuilt = true;
    m_pFrameTool->setEnabled(false);
    connect(m_pCheckShowOrig, &QCheckBox::clicked, this, &TLrnModeTimeBase::mCheckShowOrig_clicked);
    connect(m_pCheckShowTran, &QCheckBox::clicked, this, &TLrnModeTimeBase::mCheckShowTran_clicked);
}

void TLrnModeTimeBase::LoadSettingUi()
{
    if (m_pSettingDrawDilg) {
        if (m_pSettingDrawDilg->GetShowTarget())
            m_pCheckShowOrig->setChecked(true);
        if (m_pSettingDrawDilg->GetShowNative())
            m_pCheckShowTran->setChecked(true);
    }
    m_pIDrawMtrl->LoadSetting();
}

bool TLrnModeTimeBase::IsMtrlLoaded() const { return m_pIMtrlInfo && m_pIMtrlInfo->IsMtrlLoaded(); }

int TLrnModeTimeBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pIMtrlInfo = aMtrlInfo;
    m_pIMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pIMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    if (m_bUiBuilt) {
        m_pIDrawMtrl->SetMtrl(aMtrlInfo);
        m_pIPlayMtrl->SetMtrl(aMtrlInfo);
    }
    return 0;
}

int TLrnModeTimeBase::KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw)
{
    m_pISetting = aSetting;
    m_pSettingDrawDilg = aDraw;
    if (m_bUiBuilt) {
        m_pIDrawMtrl->SetSetting(aDraw);
        m_pIPlayMtrl->SetSetting(aSetting);
    }
    return 0;
}

void TLrnModeTimeBase::ForwardMtrlAndSetting()
{
    if (m_pIMtrlInfo) {
        m_pIDrawMtrl->SetMtrl(m_pIMtrlInfo);
        m_pIPlayMtrl->SetMtrl(m_pIMtrlInfo);
    }
    if (m_pISetting) {
        m_pIDrawMtrl->SetSetting(m_pSettingDrawDilg);
        m_pIPlayMtrl->SetSetting(m_pISetting);
    }
}

int TLrnModeTimeBase::GetCurTimeMs()
{
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return 0;
    return m_pIPlayMtrl->GetCurPos();
}

int TLrnModeTimeBase::Activate()
{
    CLrnModeLogScope log("NmLrnMode::TLrnModeTimeBase::Activate");
    if (!m_bUiBuilt) {
        BuildUi();
        ForwardMtrlAndSetting();
    }
    m_pIPlayMtrl->iActivate();
    LoadSettingUi();
    if (IsMtrlLoaded()) {
        OpenMtrl();
    } else {
        m_pIDrawMtrl->MtrlClosed();
        m_pIPlayMtrl->iCloseMtrl();
        m_pFrameTool->setEnabled(false);
    }
    return 0;
}

int TLrnModeTimeBase::DeActivate()
{
    if (IsMtrlLoaded())
        CloseMtrl();
    return 0;
}

void TLrnModeTimeBase::ShowPlayPosMs(int aMs)
{
    SDilgPos pos{};
    CalcDilgPosByMs(aMs, m_pIMtrlInfoFixed, &pos);
    m_pIDrawMtrl->SetPlayPos(pos.mType, pos.mDilgIndx, pos.mMs);
}

int TLrnModeTimeBase::OpenMtrl()
{
    CLrnModeLogScope log("NmLrnMode::TLrnModeTimeBase::OpenMtrl");
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    m_pIDrawMtrl->MtrlOpened();
    if (m_pIPlayMtrl->iOpenMtrl() == 0)
        m_pFrameTool->setEnabled(true);
    ShowPlayPosMs(m_pIPlayMtrl->GetCurPos());
    return 0;
}

int TLrnModeTimeBase::CloseMtrl()
{
    CLrnModeLogScope log("NmLrnMode::TLrnModeTimeBase::CloseMtrl");
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    const int state = m_pIPlayMtrl->GetPlayState();
    if (state == NmPlayMtrl::kPlayState_Playing || state == NmPlayMtrl::kPlayState_Paused)
        m_pIPlayMtrl->CtrlStop();
    m_pIDrawMtrl->MtrlClosed();
    if (m_pIPlayMtrl->iCloseMtrl() == 0)
        m_pFrameTool->setEnabled(false);
    return 0;
}

int TLrnModeTimeBase::CtrlStop()
{
    if (m_bUiBuilt)
        m_pIPlayMtrl->CtrlStop();
    return 0;
}

bool TLrnModeTimeBase::KeyPress(QKeyEvent* aEvent)
{
    if (!m_bUiBuilt)
        return false;
    if (m_pIPlayMtrl->HandleKey(aEvent))
        return true;
    return m_pIDrawMtrl->KeyPress(aEvent);
}

void TLrnModeTimeBase::mDrawDilg_sigSynchSeek(int seekSentIndx)
{
    if (!NmPlayMtrl::IsOpenPlayState(m_pIPlayMtrl->GetPlayState()))
        return;
    if (seekSentIndx < 0 || seekSentIndx >= m_pIMtrlInfoFixed->getDilgCount())
        return;
    m_pIPlayMtrl->SeekTo(m_pIMtrlInfoFixed->getDilgBeginMs(seekSentIndx), true);
    SDilgPos pos{};
    CalcDilgPosByIndx(seekSentIndx, m_pIMtrlInfoFixed, &pos);
    m_pIDrawMtrl->SetPlayPos(pos.mType, pos.mDilgIndx, pos.mMs);
}

void TLrnModeTimeBase::mPlayMtrl_sigPlayPosMs(int a_PosMs)
{
    if (IsMtrlLoaded())
        ShowPlayPosMs(a_PosMs);
}

void TLrnModeTimeBase::mCheckShowOrig_clicked()
{
    if (!m_pSettingDrawDilg)
        return;
    m_pSettingDrawDilg->SetShowTarget(m_pCheckShowOrig->isChecked());
    m_pIDrawMtrl->SettingChanged();
}

void TLrnModeTimeBase::mCheckShowTran_clicked()
{
    if (!m_pSettingDrawDilg)
        return;
    m_pSettingDrawDilg->SetShowNative(m_pCheckShowTran->isChecked());
    m_pIDrawMtrl->SettingChanged();
}

} // namespace NmLrnMode
