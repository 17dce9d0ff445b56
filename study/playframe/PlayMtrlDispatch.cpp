// The play frames' dispatch: how the controller's answers become seeks, plays and stops, and
// what happens at the end of a paragraph and of the material.
#include "study/playframe/PlayMtrlBase.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>

#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playsound/IPlaySoundLrnBase.h"

namespace NmPlayMtrl {

namespace {

// The question at a paragraph's end is translated under the dialogue frame's name in both modes.
const char kPrgpEndContext[] = "FPlayMtrlDilgBase";

} // namespace

// Carries out one controller answer and returns 0 once it has been dispatched, whatever the case
// did; it returns -1 without acting when no material is loaded or the play state is not open. The
// paragraph-end and material-end cases may stop the player and open a modal question before
// anything moves.
int FPlayMtrlBase::ProcPlayCtrl(int aSource, const SPlayOper& aOper)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    switch (aOper.mOper) {
    case SPlayOper::kOper_Seek:
    case SPlayOper::kOper_Continue:
        ProcPlayCtrlSeek(aSource, aOper);
        break;
    case SPlayOper::kOper_Stop:
        fCtrlStop();
        break;
    case SPlayOper::kOper_NoDilg:
        WarnNoScope();
        break;
    case SPlayOper::kOper_PrgpEnded:
        ProcPrgpFinished(aSource);
        break;
    case SPlayOper::kOper_MtrlEnded:
        ProcMtrlFinished(aSource);
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Invalid NxtOper: %d\n", aOper.mOper);
        break;
    }
    return 0;
}

int FPlayMtrlBase::ProcPlayCtrlSeek(int aSource, const SPlayOper& aOper)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    // Seek and Continue share one path; the only difference is that Continue later calls SetPos,
    // which keeps the position, instead of Play.
    const bool cont = aOper.mOper == SPlayOper::kOper_Continue;
    if (aOper.mOper != SPlayOper::kOper_Seek && !cont) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0, "Invalid NxtOper: %d\n", aOper.mOper);
        return -1;
    }
    // A seek from the bar skips ShowPos, so the bar is not set again while it already holds the
    // value the learner moved it to.
    if (aSource != kPlayCtrlSrc_Bar)
        ShowPos(aOper.mPos);
    // Only the learner's steps, the bar and a finished play tell the learning-mode frame the new
    // position; opening and other sources stay silent.
    if (aSource == kPlayCtrlSrc_User || aSource == kPlayCtrlSrc_Bar || aSource == kPlayCtrlSrc_PlayEnded)
        EmitPlayPos(aOper.mPos);
    ShowCurPrgp(aOper.mBeginMs, aOper.mEndMs);
    return PlayOrSeek(aSource, aOper.mBeginMs, aOper.mEndMs, cont);
}

// Plays when the source is SeekPlay or PlayEnded, or when any source but Open arrives while
// playing or paused; otherwise it only seeks and leaves the frame stopped. For example, a bar drag
// while paused plays from the new begin, and an Open while playing just seeks. A failed Play or
// SetPos leaves the frame stopped and returns -1.
int FPlayMtrlBase::PlayOrSeek(int aSource, int aBeginMs, int aEndMs, bool aContinue)
{
    const bool running = m_PlayState == kPlayState_Playing || m_PlayState == kPlayState_Paused;
    const bool play = aSource == kPlayCtrlSrc_SeekPlay || aSource == kPlayCtrlSrc_PlayEnded ||
                      (aSource != kPlayCtrlSrc_Open && running);
    if (play) {
        const int result =
            aContinue ? m_pIPlaySoundBase->SetPos(aBeginMs, aEndMs) : m_pIPlaySoundBase->Play(aBeginMs, aEndMs);
        if (result != 0) {
            SetStopped();
            RefreshCtrls();
            return -1;
        }
        m_PlayState = kPlayState_Playing;
    } else {
        // The player is stopped before the seek only if it was running.
        if (running)
            m_pIPlaySoundBase->Stop();
        m_pIPlaySoundBase->Seek(aBeginMs, aEndMs);
        SetStopped();
    }
    RefreshCtrls();
    return 0;
}

// The paragraph end is settled by the setting or by the learner's answer. Next dispatches the
// controller's next-paragraph answer through ProcPlayCtrl. Replay dispatches the paragraph-begin
// answer only when it is Seek, NoDilg or MtrlEnded; any other answer leaves the player as it is.
// It always returns 0.
int FPlayMtrlBase::ProcPrgpFinished(int aSource)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    // The dialogue frame's translation context is passed in both modes, so the question's buttons
    // share one set of translations.
    const int oper = DecidePrgpEnd(aSource, kPrgpEndContext, kName);
    switch (oper) {
    case NmSetting::kPrgpEndOper_Nxt:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: NextPrgp!\n");
        ProcPlayCtrl(aSource, CtrlFwdPrgp());
        break;
    case NmSetting::kPrgpEndOper_Stop:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Stop!\n");
        fCtrlStop();
        break;
    case NmSetting::kPrgpEndOper_Replay: {
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Replay!\n");
        const SPlayOper next = CtrlSeekToPrgpBegin();
        if (next.mOper == SPlayOper::kOper_Seek || next.mOper == SPlayOper::kOper_NoDilg ||
            next.mOper == SPlayOper::kOper_MtrlEnded)
            ProcPlayCtrl(aSource, next);
        break;
    }
    default:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: undefined!\n");
        break;
    }
    return 0;
}

// A true result from DecideMtrlEndStop stops at the material's start, and false plays again from
// there.
int FPlayMtrlBase::ProcMtrlFinished(int aSource)
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    return SeekToMtrlBeginWhenMtrlFinished(DecideMtrlEndStop(aSource, kName));
}

int FPlayMtrlBase::SeekToMtrlBeginWhenMtrlFinished(bool aStop)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    // The player is stopped before the controller moves. In both branches the start position is
    // shown and emitted before the stop-or-play choice.
    m_pIPlaySoundBase->Stop();
    SPlayOper oper{};
    // It gives up with -1 when the controller cannot move to the material's start; the time
    // frame's version always succeeds.
    if (!CtrlSeekToMtrlBegin(&oper))
        return -1;
    ShowPos(oper.mPos);
    EmitPlayPos(oper.mPos);
    if (aStop) {
        m_pIPlaySoundBase->Stop();
        SetStopped();
        RefreshCtrls();
        return 0;
    }
    return StartPlay(oper.mBeginMs, oper.mEndMs);
}

// Modal question with three buttons: Enter picks Next and Escape picks Stop. Any close that clicks
// neither Next nor Replay yields Stop.
int FPlayMtrlBase::AskPrgpEnd(const char* aContext)
{
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("This paragraph is finished."),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("Do you want to?"));
    QPushButton* next = box.addButton(QCoreApplication::translate(aContext, "Next Paragraph"), QMessageBox::AcceptRole);
    QPushButton* replay = box.addButton(QCoreApplication::translate(aContext, "Replay"), QMessageBox::ActionRole);
    QPushButton* stop = box.addButton(QCoreApplication::translate(aContext, "Stop"), QMessageBox::RejectRole);
    box.setDefaultButton(next);
    box.setEscapeButton(stop);
    box.exec();
    if (box.clickedButton() == next)
        return NmSetting::kPrgpEndOper_Nxt;
    if (box.clickedButton() == replay)
        return NmSetting::kPrgpEndOper_Replay;
    return NmSetting::kPrgpEndOper_Stop;
}

// Yes is the default; any answer but Yes, including closing the box, returns false.
bool FPlayMtrlBase::AskMtrlEnd()
{
    return QMessageBox::question(
               this, QCoreApplication::translate("QtAppBase", "Question"),
               QCoreApplication::translate("FPlayMtrlBase", "Reach the end. Play from the beginning?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// Without a setting the choice falls back to asking. The question appears whenever the setting is
// Dilg or the end was not reached by the player running out. For example, setting Nxt with source
// PlayEnded goes on without a question, while setting Nxt with source User asks. The player is
// stopped before the box opens.
int FPlayMtrlBase::DecidePrgpEnd(int aSource, const char* aContext, const char* aFuncName)
{
    int oper = m_pSettingPlayCtrlBase ? m_pSettingPlayCtrlBase->GetPrgpEndOper() : NmSetting::kPrgpEndOper_Dilg;
    // A paragraph end reached by a step of the learner is always asked about.
    if (oper == NmSetting::kPrgpEndOper_Dilg || aSource != kPlayCtrlSrc_PlayEnded) {
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Prgp end reached: Dialog!\n");
        m_pIPlaySoundBase->Stop();
        oper = AskPrgpEnd(aContext);
    }
    return oper;
}

// Returns true to stop and false to play again from the start. It asks when the setting is Dilg or
// when the source is PlayEnded; otherwise the setting alone decides. Single and Lib both return
// false, while Stop and any unknown value return true.
bool FPlayMtrlBase::DecideMtrlEndStop(int aSource, const char* aFuncName)
{
    const int end = m_pSettingPlayCtrlBase ? m_pSettingPlayCtrlBase->GetMtrlEnd() : NmSetting::kMtrlEnd_Dilg;
    if (end == NmSetting::kMtrlEnd_Dilg || aSource == kPlayCtrlSrc_PlayEnded) {
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Mtrl end reached: Dialog!\n");
        m_pIPlaySoundBase->Stop();
        const bool again = AskMtrlEnd();
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0,
                   again ? "Mtrl end reached: SnglLoop!\n" : "Mtrl end reached: Stop!\n");
        return !again;
    }
    switch (end) {
    case NmSetting::kMtrlEnd_Single:
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Mtrl end reached: SnglLoop!\n");
        return false;
    case NmSetting::kMtrlEnd_Lib:
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Mtrl end reached: LibLoop!\n");
        return false;
    case NmSetting::kMtrlEnd_Stop:
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Mtrl end reached: Stop!\n");
        return true;
    default:
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "Mtrl end reached: undefined!\n");
        return true;
    }
}

} // namespace NmPlayMtrl
