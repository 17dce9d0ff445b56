/*
 * Plays one range several times using two single-shot timers. After Play, the start poll waits
 * until the engine has reached the begin and reports that position once. The end poll checks every
 * 50 ms whether the position has passed m_EndMs or the engine has stopped. At the end of a pass, a
 * configured interval pauses the engine and sets the waiting state until the same timer fires
 * again. PassEnd then rewinds for another pass, or emits sigPlayEnded after the configured number
 * of passes.
 */
#include "study/playsound/PlaySoundDilg.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engines/api/AudioDllIntf.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"

namespace NmPlaySound {

namespace {
const int kEndPollMs = 50;
const int kStartPollMs = 20;
const int kFirstPollOfPassMs = 20;
// This caps the start poll's wait, so a distant begin is still checked at least every 200 ms.
const int kMaxStartPollMs = 200;
} // namespace

TPlaySoundDilg::TPlaySoundDilg(QObject* aParent) : TPlaySoundBaseV2(aParent)
{
    mTimerCtrl = new QTimer(this);
    // Single-shot: each timeout decides itself whether to re-arm.
    mTimerCtrl->setSingleShot(true);
    mTimerCtrl->setInterval(kEndPollMs);
    connect(mTimerCtrl, &QTimer::timeout, this, &TPlaySoundDilg::mTimerCtrl_Timeout);
    mTimerCheckSentStart = new QTimer(this);
    mTimerCheckSentStart->setSingleShot(true);
    mTimerCheckSentStart->setInterval(kStartPollMs);
    connect(mTimerCheckSentStart, &QTimer::timeout, this, &TPlaySoundDilg::mTimerCheckSentStart_Timeout);
}

TPlaySoundDilg::~TPlaySoundDilg()
{
    if (m_Initialized)
        Uninitialize();
}

int TPlaySoundDilg::SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting)
{
    // Any other kind of setting gives null, which means one pass and no interval.
    m_pSetting = dynamic_cast<NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg*>(aSetting);
    return 0;
}

void TPlaySoundDilg::StartTimer()
{
    // Cleared so that the new run can report its end again.
    m_EndReached = false;
    mTimerCtrl->setInterval(kEndPollMs);
    mTimerCtrl->start();
    mTimerCheckSentStart->start();
}

void TPlaySoundDilg::StopTimer()
{
    mTimerCtrl->stop();
    mTimerCheckSentStart->stop();
}

void TPlaySoundDilg::mTimerCheckSentStart_Timeout()
{
    if (!m_pPlayer)
        return;
    const int pos = EnginePosMs();
    if (pos >= m_BeginMs) {
        emit sigPlayPosChanged(pos);
        return;
    }
    // For example, begin 1000 and pos 940 gives a 70 ms wait; begin 5000 and pos 0 is capped at
    // 200 ms.
    mTimerCheckSentStart->setInterval(std::min(m_BeginMs - pos + 10, kMaxStartPollMs));
    mTimerCheckSentStart->start();
}

void TPlaySoundDilg::mTimerCtrl_Timeout()
{
    // The interval between passes is over, so the pass ends now.
    if (m_State == kState_Waiting) {
        m_pPlayer->Resume();
        m_State = kState_Playing;
        PassEnd();
        return;
    }
    if (m_State != kState_Playing)
        return;
    const int pos = EnginePosMs();
    // An engine that stopped by itself has reached the end of the audio: a range that runs past
    // it ends there, short of its end.
    if (pos < m_EndMs && !EngineNotPlaying()) {
        mTimerCtrl->setInterval(kEndPollMs);
        mTimerCtrl->start();
        return;
    }
    // An end already handled in this pass is not handled again.
    if (m_EndReached)
        return;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, -1, "SentenceEnd reach:    %d  CurPos: %d \n", m_EndMs,
            pos);
    m_EndReached = true;
    // The interval is in seconds: 2 gives a 2000 ms wait with the engine paused.
    const int interval = m_pSetting ? m_pSetting->GetIntervalBtwnDilgs() : 0;
    if (interval > 0) {
        m_pPlayer->Pause();
        mTimerCtrl->setInterval(interval * 1000);
        mTimerCtrl->start();
        m_State = kState_Waiting;
        return;
    }
    PassEnd();
}

void TPlaySoundDilg::PassEnd()
{
    if (m_State != kState_Playing)
        return;
    ++m_PassCount;
    if (!m_pSetting)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlaySound, 0, "no setting: one pass\n");
    // For example, with 3 repeats, counts 1 and 2 rewind to the begin and count 3 emits the end.
    const int passes = m_pSetting ? m_pSetting->GetRepeatTimes() : 1;
    if (m_PassCount >= passes) {
        // The engine plays on past the range until the frame decides what comes next.
        emit sigPlayEnded();
        return;
    }
    m_pPlayer->SetPosition(m_BeginMs / 1000.0);
    // Gives the engine a moment to take the new position before the next poll reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_EndReached = false;
    // The first poll of a new pass comes after 20 ms, not 50.
    mTimerCtrl->setInterval(kFirstPollOfPassMs);
    mTimerCtrl->start();
}

int TPlaySoundDilg::Pause()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    if (m_State == kState_Playing) {
        m_pPlayer->Pause();
        StopTimer();
        m_State = kState_Paused;
    } else if (m_State == kState_Waiting) {
        // The engine is already paused here. Only the interval timer stops, and the state stays
        // waiting so that Resume or SetPos can finish the pass.
        StopTimer();
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

int TPlaySoundDilg::Resume()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    // Only the paused and waiting states react; from stopped or playing this returns 0 and does
    // nothing.
    if (m_State == kState_Paused) {
        m_pPlayer->Resume();
        StartTimer();
        m_State = kState_Playing;
    } else if (m_State == kState_Waiting) {
        // A resume cuts the pause between two passes short.
        mTimerCtrl->stop();
        m_pPlayer->Resume();
        m_State = kState_Playing;
        PassEnd();
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

} // namespace NmPlaySound
