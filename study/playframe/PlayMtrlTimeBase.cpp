#include "study/playframe/PlayMtrlTimeBase.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <iterator>

#include "foundation/app/HotKeyTable.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "foundation/widgets/SoundVolume.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playctrl/IPlayCtrlTime.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playsound/IPlaySoundLrnBase.h"

using NmPlayCtrl::SNxtOperTime;

namespace NmPlayMtrl {

namespace {

using SKeyRow = FPlayMtrlBase::SKeyRow;
const SKeyRow kKeyRows[] = {
    {kPlayBttn_Bwd5S, {kHotKey_Backward, -1, -1}},
    {kPlayBttn_Fwd5S, {kHotKey_Forward, -1, -1}},
    {kPlayBttn_Play, {kHotKey_Play, -1, -1}},
    {kPlayBttn_Stop, {kHotKey_Stop, -1, -1}},
    {kPlayBttn_Pause, {kHotKey_Pause, kHotKey_PauseSpace, -1}},
    {kPlayBttn_BwdPrgp, {kHotKey_PrevPrgp, -1, -1}},
    {kPlayBttn_FwdPrgp, {kHotKey_NextPrgp, -1, -1}},
    {kPlayBttn_TimeMtrlBegin, {kHotKey_SeekBegin, -1, -1}},
    {kPlayBttn_TimeMtrlEnd, {kHotKey_SeekEnd, -1, -1}},
    {kPlayBttn_TimePrgpBegin, {kHotKey_PrgpBegin, -1, -1}},
    {kPlayBttn_TimePrgpEnd, {kHotKey_PrgpEnd, -1, -1}},
    {kPlayBttn_Spare17, {kHotKey_Spare20, kHotKey_Spare18, kHotKey_Spare19}},
};

} // namespace

FPlayMtrlTimeBase::FPlayMtrlTimeBase(QWidget* aParent)
    : FPlayMtrlBase(aParent), m_pSetting(nullptr), m_pSettingPlayCtrl(nullptr), m_pIPlayCtrl(nullptr),
      m_pIPlaySound(nullptr)
{
    m_pPlayBttn = new FPlayBttnTime(this);
    m_pPlayBttnBase = m_pPlayBttn;
    m_pTrackBarPlay = new UIBase::TZorSlider(this);
    m_pTrackBarPlay->setOrientation(Qt::Horizontal);
    m_pThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnTime(this);
    LayoutFrame(m_pTrackBarPlay, m_pThumbnail);

    auto* column = new QVBoxLayout(m_pFrameSetting);
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_pGroupPrgp);

    connect(m_pPlayBttn, &FPlayBttnBase::sigPlayCtrlChanged, this, &FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged);
    connect(m_pTrackBarPlay, &UIBase::TZorSlider::valueChanged, this, &FPlayMtrlTimeBase::mTrackBarPlay_valueChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnTime::sigThumbnailPosMsClicked, this,
            &FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked);
}

void FPlayMtrlTimeBase::SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlTime* aCtrl, NmPlaySound::IPlaySoundTime* aPlayer)
{
    m_pIPlayCtrl = aCtrl;
    m_pIPlayCtrlBase = aCtrl;
    m_pIPlaySound = aPlayer;
    m_pIPlaySoundBase = aPlayer;
}

int FPlayMtrlTimeBase::SetSetting(NmSetting::ISetting*) { return 0; }

int FPlayMtrlTimeBase::GetCurPos() { return m_pIPlayCtrl->iGetCurPosMs(); }

int FPlayMtrlTimeBase::dOpenMtrl()
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (FPlayMtrlBase::dOpenMtrl() != 0)
        return -1;
    m_pTrackBarPlay->setMaximum(m_pIMtrlInfoFixed->getMtrlDurationMs() / 1000);
    m_pThumbnail->MtrlOpened();
    m_pIPlayCtrl->iOpenMtrl();
    // The controller takes the stored position even when the audio failed to open (the
    // dispatch then refuses): closing stores the controller's position, and the start of the
    // material would overwrite the learner's place.
    m_pIPlayCtrl->iSeekToMs(LastPos(), nullptr);
    ProcPlayCtrl(kPlayCtrlSrc_Open, nullptr);
    return 0;
}

int FPlayMtrlTimeBase::ProcPlayCtrl(int aSource, const SNxtOperTime* aNxtOper)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    SNxtOperTime oper{};
    if (aNxtOper)
        oper = *aNxtOper;
    else
        m_pIPlayCtrl->iGetNxtOper(&oper);
    switch (oper.mNxtOper) {
    case SNxtOperTime::kNxtOper_Seek:
    case SNxtOperTime::kNxtOper_Continue:
        ProcPlayCtrlSeek(aSource, oper);
        break;
    case SNxtOperTime::kNxtOper_Stop:
        fCtrlStop();
        break;
    case SNxtOperTime::kNxtOper_PrgpEnded:
        ProcPrgpFinished(aSource);
        break;
    case SNxtOperTime::kNxtOper_MtrlEnded:
        ProcMtrlFinished(aSource);
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Invalid NxtOper: %d\n", int(oper.mNxtOper));
        break;
    }
    return 0;
}

int FPlayMtrlTimeBase::ProcPlayCtrlSeek(int aSource, const SNxtOperTime& aNxtOper)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    const int pos = aNxtOper.mBeginMs;
    if (aSource != kPlayCtrlSrc_Bar) {
        m_pTrackBarPlay->setValue(pos / 1000);
        m_pThumbnail->SetCurPos(pos);
    }
    if (aSource == kPlayCtrlSrc_User || aSource == kPlayCtrlSrc_Bar || aSource == kPlayCtrlSrc_PlayEnded)
        emit sigPlayPosMs(pos);
    ShowCurPrgp(aNxtOper.mBeginMs, aNxtOper.mEndMs);
    return PlayOrSeek(aSource, aNxtOper.mBeginMs, aNxtOper.mEndMs, false);
}

int FPlayMtrlTimeBase::ProcPrgpFinished(int aSource)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    const int oper = DecidePrgpEnd(aSource, "FPlayMtrlDilgBase", kName);
    SNxtOperTime next{};
    switch (oper) {
    case NmSetting::kPrgpEndOper_Nxt:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: NextPrgp!\n");
        m_pIPlayCtrl->iFwdPrgp(&next);
        if (next.mNxtOper != SNxtOperTime::kNxtOper_Seek) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Oper type can only be Seek: cur %d!\n",
                    int(next.mNxtOper));
            fCtrlStop();
        } else {
            ProcPlayCtrl(aSource, nullptr);
        }
        break;
    case NmSetting::kPrgpEndOper_Stop:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Stop!\n");
        fCtrlStop();
        break;
    case NmSetting::kPrgpEndOper_Replay:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Replay!\n");
        m_pIPlayCtrl->iSeekToPrgpBegin(&next);
        if (next.mNxtOper == SNxtOperTime::kNxtOper_Seek || next.mNxtOper == SNxtOperTime::kNxtOper_MtrlEnded)
            ProcPlayCtrl(aSource, nullptr);
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: undefined!\n");
        break;
    }
    return 0;
}

int FPlayMtrlTimeBase::ProcMtrlFinished(int aSource)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    return SeekToMtrlBeginWhenMtrlFinished(DecideMtrlEndStop(aSource, DBG_FUNC_NAME));
}

int FPlayMtrlTimeBase::SeekToMtrlBeginWhenMtrlFinished(bool aStop)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    m_pIPlaySound->Stop();
    m_pIPlayCtrl->iSeekToMs(0, nullptr);
    m_pTrackBarPlay->setValue(0);
    m_pThumbnail->SetCurPos(0);
    emit sigPlayPosMs(0);
    if (aStop) {
        m_pIPlaySound->Stop();
        SetStopped();
        RefreshCtrls();
        return 0;
    }
    SNxtOperTime oper{};
    m_pIPlayCtrl->iGetNxtOper(&oper);
    return StartPlay(oper.mBeginMs, oper.mEndMs);
}

int FPlayMtrlTimeBase::SeekToPosMs(int aSource, int aMs)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    m_pIPlayCtrl->iSeekToMs(aMs, nullptr);
    ProcPlayCtrl(aSource, nullptr);
    return 0;
}

void FPlayMtrlTimeBase::mPlaySound_sigPlayEnded()
{
    m_pIPlayCtrl->iPlayEnded(nullptr);
    ProcPlayCtrl(kPlayCtrlSrc_PlayEnded, nullptr);
}

void FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged()
{
    // Paragraph mode switched while a stretch runs: its end moves, the position does not.
    SNxtOperTime oper{};
    if (m_pIPlayCtrl->iSettingChanged(&oper) && IsOpenPlayState(m_PlayState))
        m_pIPlaySound->SetPos(oper.mBeginMs, oper.mEndMs);
}

void FPlayMtrlTimeBase::SeekByBar(int aMs)
{
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return;
    m_pIPlayCtrl->iSeekToMs(aMs, nullptr);
    ProcPlayCtrl(kPlayCtrlSrc_Bar, nullptr);
}

void FPlayMtrlTimeBase::mTrackBarPlay_valueChanged(int aValue) { SeekByBar(aValue * 1000); }

void FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked(int a_PosMs) { SeekByBar(a_PosMs); }

const FPlayMtrlBase::SKeyRow* FPlayMtrlTimeBase::KeyRows(int* aCount) const
{
    *aCount = int(std::size(kKeyRows));
    return kKeyRows;
}

void FPlayMtrlTimeBase::GetNxtOperMs(int* aBeginMs, int* aEndMs)
{
    SNxtOperTime oper{};
    m_pIPlayCtrl->iGetNxtOper(&oper);
    *aBeginMs = oper.mBeginMs;
    *aEndMs = oper.mEndMs;
}

void FPlayMtrlTimeBase::DoStepBttn(int aPlayBttn, bool aPrgpMode)
{
    SNxtOperTime oper{};
    switch (aPlayBttn) {
    case kPlayBttn_Bwd5S:
        m_pIPlayCtrl->iSeekBwd5S(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, nullptr);
        break;
    case kPlayBttn_Fwd5S:
        m_pIPlayCtrl->iSeekFwd5S(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, nullptr);
        break;
    case kPlayBttn_BwdPrgp:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iBwdPrgp(&oper);
        if (oper.mNxtOper != SNxtOperTime::kNxtOper_None)
            ProcPlayCtrl(kPlayCtrlSrc_User, nullptr);
        break;
    case kPlayBttn_FwdPrgp:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iFwdPrgp(&oper);
        if (oper.mNxtOper != SNxtOperTime::kNxtOper_None)
            ProcPlayCtrl(kPlayCtrlSrc_User, nullptr);
        break;
    case kPlayBttn_TimeMtrlBegin:
        m_pIPlayCtrl->iSeekToMtrlBegin(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, nullptr);
        break;
    case kPlayBttn_TimePrgpBegin:
        if (!aPrgpMode)
            break;
        m_pIPlayCtrl->iSeekToPrgpBegin(&oper);
        ProcPlayCtrl(kPlayCtrlSrc_User, nullptr);
        break;
    default:
        // The ends of material and paragraph, the dialogue bar's ids and the spare ones.
        break;
    }
}

} // namespace NmPlayMtrl
