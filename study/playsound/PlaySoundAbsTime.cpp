/*
 * Time player that follows the engine by polling. A single-shot timer fires every 50 ms and is
 * re-armed after each tick while the engine plays. Moves larger than 200 ms are reported as
 * position signals. When the range end is reached, the player pauses and signals the end, and an
 * engine that stops by itself is marked stopped and also signals the end. Pause and Resume switch
 * the engine and the timer only between playing and paused.
 */
#include "study/playsound/PlaySoundAbsTime.h"

#include <QTimer>

#include <cstdlib>

#include "engines/api/AudioDllIntf.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmPlaySound {

namespace {
const int kPollMs = 50;
// Moves of the position up to this are not worth a report.
const int kReportStepMs = 200;

// This value is held at file scope, so one last-reported position is shared by every instance;
// LastReportedPosMs returns it.
int s_LastPosMs = 0;
} // namespace

TPlaySoundAbsTime::TPlaySoundAbsTime(QObject* aParent) : TPlaySoundBaseV2(aParent)
{
    mTimerCtrl = new QTimer(this);
    mTimerCtrl->setSingleShot(true);
    mTimerCtrl->setInterval(kPollMs);
    connect(mTimerCtrl, &QTimer::timeout, this, &TPlaySoundAbsTime::mTimerCtrl_timeout);
}

TPlaySoundAbsTime::~TPlaySoundAbsTime()
{
    // The player is uninitialized only when it was initialized.
    if (m_Initialized)
        Uninitialize();
}

int TPlaySoundAbsTime::SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting)
{
    m_pSetting = aSetting;
    return 0;
}

int TPlaySoundAbsTime::LastReportedPosMs() { return s_LastPosMs; }

void TPlaySoundAbsTime::StartTimer() { mTimerCtrl->start(); }

void TPlaySoundAbsTime::StopTimer() { mTimerCtrl->stop(); }

void TPlaySoundAbsTime::mTimerCtrl_timeout()
{
    if (!m_pPlayer)
        return;
    if (!m_RangeActive)
        mTimerCtrl->stop();
    mTimerCtrl->setInterval(kPollMs);
    const int pos = EnginePosMs();
    // For example, with a last report of 1000, a pos of 1150 stays silent, while 1250 is reported
    // and becomes the new last value.
    if (std::abs(pos - s_LastPosMs) > kReportStepMs) {
        s_LastPosMs = pos;
        emit sigPlayPosChanged(pos);
    }
    // An end of -1 means no range end, so play runs on until the audio stops.
    if (m_EndMs != -1 && pos >= m_EndMs) {
        m_pPlayer->Pause();
        m_State = kState_Paused;
        m_RangeActive = false;
        emit sigPlayEnded();
    } else if (!EngineNotPlaying()) {
        mTimerCtrl->start();
    } else {
        // Stopped by itself at the end of the audio.
        m_RangeActive = false;
        m_State = kState_Stopped;
        emit sigPlayEnded();
    }
}

int TPlaySoundAbsTime::Pause()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    // Without an open file it returns -1; when not playing it returns 0 and changes nothing.
    if (!m_FileOpen)
        return -1;
    if (m_State == kState_Playing) {
        m_pPlayer->Pause();
        StopTimer();
        m_State = kState_Paused;
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

int TPlaySoundAbsTime::Resume()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    // Without an open file it returns -1; only a paused player is resumed and has its timer
    // restarted.
    if (!m_FileOpen)
        return -1;
    if (m_State == kState_Paused) {
        m_pPlayer->Resume();
        StartTimer();
        m_State = kState_Playing;
    }
    // A stopped player stays stopped: marked playing, the next Play would leave the engine
    // stopped and report the end at once.
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

} // namespace NmPlaySound
