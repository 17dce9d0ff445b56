#include "study/playframe/PlayMtrlDilgBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <iterator>

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "foundation/widgets/SoundVolume.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playctrl/IPlayCtrlDilg.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playsound/IPlaySoundLrnBase.h"

using NmPlayCtrl::SNxtOperDilg;

namespace NmPlayMtrl {

namespace {

const char kContext[] = "FPlayMtrlDilgBase";
const char kNoScopeAtOpen[] =
    QT_TRANSLATE_NOOP("FPlayMtrlDilgBase", "No dialogue exist for the chosen learning scope.\nPlease change the "
                                           "learning scope (compare note, compare number)");
const char kNoScopeExists[] =
    QT_TRANSLATE_NOOP("TLrnModeBaseV3", "No dialogue exists for the chosen learning scope.\nPlease change the learning "
                                        "scope (compare note, compare number)");

QString Tr(const char* aText) { return QCoreApplication::translate(kContext, aText); }

// The play hotkeys in the order they are compared, with the button each stands for.
using SKeyRow = FPlayMtrlBase::SKeyRow;
const SKeyRow kKeyRows[] = {
    {kPlayBttn_BwdDilg, {kHotKey_Backward, -1, -1}},
    {kPlayBttn_FwdDilg, {kHotKey_Forward, -1, -1}},
    {kPlayBttn_Play, {kHotKey_Play, -1, -1}},
    {kPlayBttn_Stop, {kHotKey_Stop, -1, -1}},
    {kPlayBttn_Pause, {kHotKey_Pause, kHotKey_PauseSpace, -1}},
    {kPlayBttn_BwdPrgp, {kHotKey_PrevPrgp, -1, -1}},
    {kPlayBttn_FwdPrgp, {kHotKey_NextPrgp, -1, -1}},
    {kPlayBttn_DilgMtrlBegin, {kHotKey_SeekBegin, -1, -1}},
    {kPlayBttn_DilgMtrlEnd, {kHotKey_SeekEnd, -1, -1}},
    {kPlayBttn_DilgPrgpBegin, {kHotKey_PrgpBegin, -1, -1}},
    {kPlayBttn_DilgPrgpEnd, {kHotKey_PrgpEnd, -1, -1}},
    {kPlayBttn_Spare17, {kHotKey_Spare20, kHotKey_Spare18, kHotKey_Spare19}},
};

QComboBox* NewCombo(QWidget* aParent, const QString& aTip)
{
    auto* combo = new QComboBox(aParent);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setToolTip(aTip);
    return combo;
}

QHBoxLayout* Row(std::initializer_list<std::pair<QWidget*, int>> aItems)
{
    auto* row = new QHBoxLayout();
    for (const auto& item : aItems) {
        if (item.first)
            row->addWidget(item.first);
        else
            row->addSpacing(item.second);
    }
    return row;
}

} // namespace

FPlayMtrlDilgBase::FPlayMtrlDilgBase(QWidget* aParent)
    : FPlayMtrlBase(aParent), m_pSetting(nullptr), m_pSettingPlayCtrl(nullptr), m_pIPlayCtrl(nullptr),
      m_pIPlaySound(nullptr), m_bSuppressScopeWarning(true)
{
    m_pPlayBttn = new FPlayBttnDilg(this);
    m_pPlayBttnBase = m_pPlayBttn;
    m_pTrackBarPlay = new UIBase::TZorSlider(this);
    m_pTrackBarPlay->setOrientation(Qt::Horizontal);
    m_pThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnDilg(this);
    LayoutFrame(m_pTrackBarPlay, m_pThumbnail);

    const QString scopeTip = Tr("Select learning range according to difficult level");
    m_pComboCmprRltn = NewCombo(m_pFrameSetting, scopeTip);
    m_pComboCmprRltn->addItems({">=", ">", "=", "<=", "<"});
    m_pComboCmprNumber = NewCombo(m_pFrameSetting, scopeTip);
    for (int i = 0; i < g_DiffLevelCount; ++i)
        m_pComboCmprNumber->addItem(QString::asprintf("%d", i));
    m_pComboRepeatTime = NewCombo(m_pFrameSetting, Tr("Set repeat times"));
    for (int i = 1; i <= 5; ++i)
        m_pComboRepeatTime->addItem(QString::asprintf("%d", i));
    m_pComboInterval = NewCombo(m_pFrameSetting, Tr("Set the interval between sentences"));
    m_pComboInterval->addItem(Tr("None"));
    for (int i = 1; i <= 4; ++i)
        m_pComboInterval->addItem(QString::asprintf("%d", i) + Tr("Sec"));

    auto* column = new QVBoxLayout(m_pFrameSetting);
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_pGroupPrgp);
    column->addSpacing(6);
    auto* line = new QFrame(m_pFrameSetting);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    column->addSpacing(4);
    auto* block = new QVBoxLayout();
    block->setSpacing(2);
    block->setContentsMargins(1, 1, 1, 1);
    auto* labelRange = new QLabel(Tr("Select Range"), m_pFrameSetting);
    labelRange->setBuddy(m_pComboCmprRltn);
    block->addWidget(labelRange);
    block->addLayout(Row({{m_pComboCmprRltn, 0}, {nullptr, 6}, {m_pComboCmprNumber, 0}, {nullptr, 2}}));
    block->addSpacing(4);
    block->addWidget(new QLabel(Tr("RepeatTimes"), m_pFrameSetting));
    block->addLayout(Row({{m_pComboRepeatTime, 0}, {nullptr, 8}}));
    block->addWidget(new QLabel(Tr("Interval"), m_pFrameSetting));
    block->addLayout(Row({{m_pComboInterval, 0}, {nullptr, 8}}));
    column->addLayout(block);

    connect(m_pTrackBarPlay, &UIBase::TZorSlider::valueChanged, this, &FPlayMtrlDilgBase::mTrackBarPlay_valueChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnDilg::sigThumbnailDilgIndxClicked, this,
            &FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked);
    connect(m_pComboCmprRltn, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged);
    connect(m_pComboCmprNumber, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged);
    connect(m_pComboRepeatTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged);
    connect(m_pComboInterval, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboInterval_currentIndexChanged);
}

void FPlayMtrlDilgBase::SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlDilg* aCtrl, NmPlaySound::IPlaySoundDilg* aPlayer)
{
    m_pIPlayCtrl = aCtrl;
    m_pIPlayCtrlBase = aCtrl;
    m_pIPlaySound = aPlayer;
    m_pIPlaySoundBase = aPlayer;
}

int FPlayMtrlDilgBase::SetSetting(NmSetting::ISetting*) { return 0; }

int FPlayMtrlDilgBase::GetCurPos() { return m_pIPlayCtrl->iGetCurDilgIndx(); }

int FPlayMtrlDilgBase::dActivate()
{
    CPlayLogScope log(DBG_FUNC_NAME);
    FPlayMtrlBase::dActivate();
    m_pPlayBttn->UpdateNxtOperLabel();
    if (m_pSettingPlayCtrl) {
        m_pComboCmprRltn->setCurrentIndex(m_pSettingPlayCtrl->GetCmpRltn());
        m_pComboCmprNumber->setCurrentIndex(m_pSettingPlayCtrl->GetCmpNum());
        m_pComboRepeatTime->setCurrentIndex(m_pSettingPlayCtrl->GetRepeatTimes() - 1);
        m_pComboInterval->setCurrentIndex(m_pSettingPlayCtrl->GetIntervalBtwnDilgs());
    }
    m_bSuppressScopeWarning = false;
    return 0;
}

int FPlayMtrlDilgBase::dOpenMtrl()
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    if (FPlayMtrlBase::dOpenMtrl() != 0)
        return -1;
    m_pTrackBarPlay->setMaximum(m_pIMtrlInfoFixed->getDilgCount());
    m_pThumbnail->MtrlOpened();
    m_pIPlayCtrl->iOpenMtrl();
    if (m_pIPlayCtrl->iGetScopeDilgCount() < 1)
        WarnNoScopeDilg(kNoScopeAtOpen, kContext);
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iSeekToDilgIndx(LastPos(), false, &oper);
    if (oper.mNxtOper == SNxtOperDilg::kNxtOper_Seek)
        ProcPlayCtrl(kPlayCtrlSrc_Open, oper);
    else
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0,
                "m_pIPlayCtrl->iSeekToDilgIndx return type is %d. Must be kNxtOper_Seek or "
                "kNxtOper_MtrlEnded\n",
                int(oper.mNxtOper));
    return 0;
}

int FPlayMtrlDilgBase::ProcPlayCtrl(int aSource, const SNxtOperDilg& aNxtOper)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    switch (aNxtOper.mNxtOper) {
    case SNxtOperDilg::kNxtOper_Seek:
    case SNxtOperDilg::kNxtOper_Continue:
        ProcPlayCtrlSeek(aSource, aNxtOper);
        break;
    case SNxtOperDilg::kNxtOper_Stop:
        fCtrlStop();
        break;
    case SNxtOperDilg::kNxtOper_NoDilg:
        WarnNoScopeDilg(kNoScopeExists, "TLrnModeBaseV3");
        break;
    case SNxtOperDilg::kNxtOper_PrgpEnded:
        ProcPrgpFinished(aSource);
        break;
    case SNxtOperDilg::kNxtOper_MtrlEnded:
        ProcMtrlFinished(aSource);
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Invalid NxtOper: %d\n", int(aNxtOper.mNxtOper));
        break;
    }
    return 0;
}

int FPlayMtrlDilgBase::ProcPlayCtrlSeek(int aSource, const SNxtOperDilg& aNxtOper)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    const bool cont = aNxtOper.mNxtOper == SNxtOperDilg::kNxtOper_Continue;
    if (aNxtOper.mNxtOper != SNxtOperDilg::kNxtOper_Seek && !cont) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Invalid NxtOper: %d\n", int(aNxtOper.mNxtOper));
        return -1;
    }
    if (aSource != kPlayCtrlSrc_Bar) {
        m_pTrackBarPlay->setValue(aNxtOper.mDilgIndx);
        m_pThumbnail->SetCurPos(aNxtOper.mDilgIndx);
    }
    if (aSource == kPlayCtrlSrc_User || aSource == kPlayCtrlSrc_Bar || aSource == kPlayCtrlSrc_PlayEnded)
        emit sigPlayDilgIndx(aNxtOper.mDilgIndx);
    ShowCurPrgp(aNxtOper.mBeginMs, aNxtOper.mEndMs);
    return PlayOrSeek(aSource, aNxtOper.mBeginMs, aNxtOper.mEndMs, cont);
}

int FPlayMtrlDilgBase::ProcPrgpFinished(int aSource)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    const int oper = DecidePrgpEnd(aSource, kContext, kName);
    SNxtOperDilg next{};
    switch (oper) {
    case NmSetting::kPrgpEndOper_Nxt:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: NextPrgp!\n");
        m_pIPlayCtrl->iFwdPrgp(&next);
        ProcPlayCtrl(aSource, next);
        break;
    case NmSetting::kPrgpEndOper_Stop:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Stop!\n");
        fCtrlStop();
        break;
    case NmSetting::kPrgpEndOper_Replay:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Replay!\n");
        m_pIPlayCtrl->iSeekToPrgpBegin(&next);
        if (next.mNxtOper == SNxtOperDilg::kNxtOper_Seek || next.mNxtOper == SNxtOperDilg::kNxtOper_NoDilg ||
            next.mNxtOper == SNxtOperDilg::kNxtOper_MtrlEnded)
            ProcPlayCtrl(aSource, next);
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: undefined!\n");
        break;
    }
    return 0;
}

int FPlayMtrlDilgBase::ProcMtrlFinished(int aSource)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    return SeekToMtrlBeginWhenMtrlFinished(DecideMtrlEndStop(aSource, kName));
}

int FPlayMtrlDilgBase::SeekToMtrlBeginWhenMtrlFinished(bool aStop)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    m_pIPlaySound->Stop();
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iSeekToMtrlBegin(&oper);
    if (oper.mNxtOper == SNxtOperDilg::kNxtOper_NoDilg) {
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0,
                "No dialogue exist for the chosen learning scope. \n");
        // The player has just been stopped: the frame must not go on showing "playing".
        SetStopped();
        RefreshCtrls();
        WarnNoScopeDilg(kNoScopeAtOpen, kContext);
        return -1;
    }
    m_pTrackBarPlay->setValue(oper.mDilgIndx);
    m_pThumbnail->SetCurPos(oper.mDilgIndx);
    emit sigPlayDilgIndx(oper.mDilgIndx);
    if (aStop) {
        m_pIPlaySound->Stop();
        SetStopped();
        RefreshCtrls();
        return 0;
    }
    return StartPlay(m_pIMtrlInfoFixed->getDilgBeginMs(oper.mDilgIndx),
                     m_pIMtrlInfoFixed->getDilgEndMs(oper.mDilgIndx));
}

int FPlayMtrlDilgBase::SeekToDilgIndx(int aSource, int aDilgIndx)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    if (aDilgIndx == -1)
        aDilgIndx = m_pIMtrlInfoFixed->getDilgCount() - 1;
    m_pIPlayCtrl->iSeekToDilgIndx(aDilgIndx, false, nullptr);
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iGetNxtOper(&oper);
    if (oper.mNxtOper != SNxtOperDilg::kNxtOper_Seek)
        return -1;
    ProcPlayCtrl(aSource, oper);
    return 0;
}

void FPlayMtrlDilgBase::mPlaySound_sigPlayEnded()
{
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iPlayEnded(&oper);
    ProcPlayCtrl(kPlayCtrlSrc_PlayEnded, oper);
}

void FPlayMtrlDilgBase::SeekByBar(int aDilgIndx)
{
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return;
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iSeekToDilgIndx(aDilgIndx, false, &oper);
    switch (oper.mNxtOper) {
    case SNxtOperDilg::kNxtOper_Seek:
    case SNxtOperDilg::kNxtOper_NoDilg:
    case SNxtOperDilg::kNxtOper_PrgpEnded:
    case SNxtOperDilg::kNxtOper_MtrlEnded:
        ProcPlayCtrl(kPlayCtrlSrc_Bar, oper);
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0,
                "m_pIPlayCtrl->iSeekToDilgIndx return type is %d. Must be kNxtOper_Seek or "
                "kNxtOper_MtrlEnded\n",
                int(oper.mNxtOper));
        break;
    }
}

void FPlayMtrlDilgBase::mTrackBarPlay_valueChanged(int aValue) { SeekByBar(aValue); }

void FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx) { SeekByBar(a_DilgIndx); }

void FPlayMtrlDilgBase::WarnNoScopeDilg(const char* aText, const char* aContext)
{
    QMessageBox::warning(this, QCoreApplication::translate("QtAppBase", "Error"),
                         QCoreApplication::translate(aContext, aText), QMessageBox::Ok);
}

void FPlayMtrlDilgBase::WarnScopeAfterChange()
{
    if (!m_bSuppressScopeWarning && m_pIPlayCtrl->iGetScopeDilgCount() < 1)
        WarnNoScopeDilg(kNoScopeAtOpen, kContext);
}

void FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl == nullptr || aIndex < 0)
        return;
    m_pSettingPlayCtrl->SetCmpRltn(NmSetting::EnCmpRltn(aIndex));
    WarnScopeAfterChange();
}

void FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl == nullptr || aIndex < 0)
        return;
    m_pSettingPlayCtrl->SetCmpNum(aIndex);
    WarnScopeAfterChange();
}

void FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl && aIndex >= 0)
        m_pSettingPlayCtrl->SetRepeatTimes(aIndex + 1);
}

void FPlayMtrlDilgBase::mComboInterval_currentIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl && aIndex >= 0)
        m_pSettingPlayCtrl->SetIntervalBtwnDilgs(aIndex);
}

const FPlayMtrlBase::SKeyRow* FPlayMtrlDilgBase::KeyRows(int* aCount) const
{
    *aCount = int(std::size(kKeyRows));
    return kKeyRows;
}

void FPlayMtrlDilgBase::GetNxtOperMs(int* aBeginMs, int* aEndMs)
{
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iGetNxtOper(&oper);
    *aBeginMs = oper.mBeginMs;
    *aEndMs = oper.mEndMs;
}

void FPlayMtrlDilgBase::DoStepBttn(int aPlayBttn, bool aPrgpMode)
{
    SNxtOperDilg oper{};
    switch (aPlayBttn) {
    case kPlayBttn_BwdDilg:
        m_pIPlayCtrl->iBwdDilg(&oper);
        if (oper.mNxtOper != SNxtOperDilg::kNxtOper_MtrlEnded)
            ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_FwdDilg:
        m_pIPlayCtrl->iFwdDilg(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_BwdPrgp:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iBwdPrgp(&oper);
        if (oper.mNxtOper != SNxtOperDilg::kNxtOper_None && oper.mNxtOper != SNxtOperDilg::kNxtOper_MtrlEnded)
            ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_FwdPrgp:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iFwdPrgp(&oper);
        if (oper.mNxtOper != SNxtOperDilg::kNxtOper_None)
            ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_DilgMtrlBegin:
        m_pIPlayCtrl->iSeekToMtrlBegin(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_DilgMtrlEnd:
        m_pIPlayCtrl->iSeekToMtrlEnd(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_DilgPrgpBegin:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iSeekToPrgpBegin(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    case kPlayBttn_DilgPrgpEnd:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iSeekToPrgpEnd(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, oper);
        break;
    default:
        // The time bar's ids and the spare ones.
        break;
    }
}

} // namespace NmPlayMtrl
