#include "study/playframe/PlayMtrlTimeBase.h"

#include <QVBoxLayout>

#include "foundation/app/HotKeyTable.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playctrl/IPlayCtrlTime.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playsound/IPlaySoundLrnBase.h"

using NmPlayCtrl::IPlayCtrlTime;
using NmPlayCtrl::SNxtOperTime;

namespace NmPlayMtrl {

namespace {

using SKeyRowPlayMtrlTimeBase = FPlayMtrlBase::SKeyRow;
const SKeyRowPlayMtrlTimeBase kKeyRowsPlayMtrlTimeBase[] = {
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

// The step buttons: the controller's step, whether it needs paragraph mode, and the answers
// that are not carried out (-1: none). The ends of material and paragraph have no step.
struct SStepPlayMtrlTimeBase {
    int mBttn;
    int (IPlayCtrlTime::*mAsk)(SNxtOperTime*);
    bool mPrgpOnly;
    int mSkip[2];
};
const SStepPlayMtrlTimeBase kStepsPlayMtrlTimeBase[] = {
    {kPlayBttn_Bwd5S, &IPlayCtrlTime::iSeekBwd5S, false, {-1, -1}},
    {kPlayBttn_Fwd5S, &IPlayCtrlTime::iSeekFwd5S, false, {-1, -1}},
    {kPlayBttn_BwdPrgp, &IPlayCtrlTime::iBwdPrgp, true, {SPlayOper::kOper_None, -1}},
    {kPlayBttn_FwdPrgp, &IPlayCtrlTime::iFwdPrgp, true, {SPlayOper::kOper_None, -1}},
    {kPlayBttn_TimeMtrlBegin, &IPlayCtrlTime::iSeekToMtrlBegin, false, {-1, -1}},
    {kPlayBttn_TimePrgpBegin, &IPlayCtrlTime::iSeekToPrgpBegin, true, {-1, -1}},
};

// The time controller's codes as the dispatch reads them. A new range always starts the
// player afresh: this frame never only moves the range of a running stretch.
SPlayOper OperPlayMtrlTimeBase(const SNxtOperTime& aOper)
{
    int oper = aOper.mNxtOper;
    switch (oper) {
    case SNxtOperTime::kNxtOper_Continue:
        oper = SPlayOper::kOper_Seek;
        break;
    case SNxtOperTime::kNxtOper_PrgpEnded:
        oper = SPlayOper::kOper_PrgpEnded;
        break;
    case SNxtOperTime::kNxtOper_MtrlEnded:
        oper = SPlayOper::kOper_MtrlEnded;
        break;
    default:
        break; // None, Seek and Stop have the same codes
    }
    return {oper, aOper.mBeginMs, aOper.mBeginMs, aOper.mEndMs};
}

} // namespace

FPlayMtrlTimeBase::FPlayMtrlTimeBase(QWidget* aParent)
    : FPlayMtrlBase(aParent), m_pSetting(nullptr), m_pSettingPlayCtrl(nullptr), m_pIPlayCtrl(nullptr),
      m_pIPlaySound(nullptr)
{
    m_pPlayBttn = new FPlayBttnTime(this);
    m_pThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnTime(this);
    LayoutFrame(m_pPlayBttn, m_pThumbnail);
    SetKeyRows(kKeyRowsPlayMtrlTimeBase);
    LayoutSettingColumn();

    connect(m_pPlayBttn, &FPlayBttnBase::sigPlayCtrlChanged, this, &FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged);
    connect(m_pTrackBarPlay, &UIBase::TZorSlider::valueChanged, this, &FPlayMtrlTimeBase::mTrackBarPlay_valueChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnTime::sigThumbnailPosMsClicked, this,
            &FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked);
}

void FPlayMtrlTimeBase::SetCtrlAndPlayer(IPlayCtrlTime* aCtrl, NmPlaySound::IPlaySoundTime* aPlayer)
{
    m_pIPlayCtrl = aCtrl;
    m_pIPlayCtrlBase = aCtrl;
    m_pIPlaySound = aPlayer;
    m_pIPlaySoundBase = aPlayer;
}

int FPlayMtrlTimeBase::GetCurPos() { return m_pIPlayCtrl->iGetCurPosMs(); }

int FPlayMtrlTimeBase::dOpenMtrl()
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (FPlayMtrlBase::dOpenMtrl() != 0)
        return -1;
    // The controller takes the stored position even when the audio failed to open (the
    // dispatch then refuses): closing stores the controller's position, and the start of the
    // material would overwrite the learner's place.
    m_pIPlayCtrl->iSeekToMs(LastPos(), nullptr);
    ProcPlayCtrl(kPlayCtrlSrc_Open, CtrlCurOper());
    return 0;
}

int FPlayMtrlTimeBase::BarMaximum() const { return m_pIMtrlInfoFixed->getMtrlDurationMs() / 1000; }

void FPlayMtrlTimeBase::ShowPos(int aMs)
{
    m_pTrackBarPlay->setValue(aMs / 1000);
    m_pThumbnail->SetCurPos(aMs);
}

SPlayOper FPlayMtrlTimeBase::Ask(int (IPlayCtrlTime::*aStep)(SNxtOperTime*))
{
    SNxtOperTime oper{};
    (m_pIPlayCtrl->*aStep)(&oper);
    return OperPlayMtrlTimeBase(oper);
}

SPlayOper FPlayMtrlTimeBase::CtrlCurOper() { return Ask(&IPlayCtrlTime::iGetNxtOper); }
SPlayOper FPlayMtrlTimeBase::CtrlPlayEnded() { return Ask(&IPlayCtrlTime::iPlayEnded); }
SPlayOper FPlayMtrlTimeBase::CtrlSeekToPrgpBegin() { return Ask(&IPlayCtrlTime::iSeekToPrgpBegin); }

SPlayOper FPlayMtrlTimeBase::CtrlFwdPrgp()
{
    SPlayOper oper = Ask(&IPlayCtrlTime::iFwdPrgp);
    // Only reached after a paragraph that is not the last one ended.
    if (oper.mOper != SPlayOper::kOper_Seek) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Oper type can only be Seek: cur %d!\n", oper.mOper);
        oper.mOper = SPlayOper::kOper_Stop;
    }
    return oper;
}

bool FPlayMtrlTimeBase::CtrlSeekToMtrlBegin(SPlayOper* aOper)
{
    m_pIPlayCtrl->iSeekToMs(0, nullptr);
    *aOper = CtrlCurOper();
    aOper->mPos = 0;
    return true;
}

int FPlayMtrlTimeBase::SeekToPosMs(int aSource, int aMs)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    m_pIPlayCtrl->iSeekToMs(aMs, nullptr);
    ProcPlayCtrl(aSource, CtrlCurOper());
    return 0;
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
    ProcPlayCtrl(kPlayCtrlSrc_Bar, CtrlCurOper());
}

void FPlayMtrlTimeBase::mTrackBarPlay_valueChanged(int aValue) { SeekByBar(aValue * 1000); }

void FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked(int a_PosMs) { SeekByBar(a_PosMs); }

void FPlayMtrlTimeBase::DoStepBttn(int aPlayBttn, bool aPrgpMode)
{
    DoStepByTable(kStepsPlayMtrlTimeBase, aPlayBttn, aPrgpMode, [this](auto aStep) { return Ask(aStep); });
}

} // namespace NmPlayMtrl
