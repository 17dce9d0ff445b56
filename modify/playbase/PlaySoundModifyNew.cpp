/*
 * Wraps the audio engine's player for the modification frames. Initialize creates the player,
 * OpenFile and CloseFile load the audio, and Play, Stop, Pause and Resume drive it while m_State
 * mirrors what was asked. Play hands the range's end to the engine as its stop position and starts
 * a timer. On each tick the timer emits the position and decides whether the range has ended,
 * either by reaching m_EndMs or because the engine stopped, and then emits sigPlayEnded.
 * Uninitialize, which the destructor also runs, closes any open file and releases the player.
 */
#include "modify/playbase/PlaySoundModifyNew.h"

#include <QFile>
#include <QTimer>

#include "engines/api/AudioDllIntf.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/ErrMsgBox.h"

namespace NmPlaySound {

namespace {
// The poll period after the first tick: at 20 ms the waveform gets about fifty position reports a
// second.
const int kTickMs = 20;
// The first tick after Play leaves the engine time to start from the new position.
const int kFirstTickMs = 100;
} // namespace

TPlaySoundModifyNew::TPlaySoundModifyNew(QObject* aParent) : QObject(aParent)
{
    m_TimerCheckDilgEnd = new QTimer(this);
    m_TimerCheckDilgEnd->setInterval(kTickMs);
    connect(m_TimerCheckDilgEnd, &QTimer::timeout, this, &TPlaySoundModifyNew::m_TimerCheckDilgEnd_timeout);
}

TPlaySoundModifyNew::~TPlaySoundModifyNew()
{
    if (m_Initialized)
        Uninitialize();
}

int TPlaySoundModifyNew::Initialize()
{
    if (!m_pPlayer)
        m_pPlayer = NmDll::NmAudioDll::CAudioDllWrapper::CreatePlayer();
    if (!m_pPlayer) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlaySound, 0, "no audio engine player\n");
        return -1;
    }
    m_Initialized = true;
    m_FileOpen = false;
    return 0;
}

int TPlaySoundModifyNew::Uninitialize()
{
    if (!m_Initialized)
        return -1;
    if (m_FileOpen)
        CloseFile();
    m_pPlayer->Uninit();
    // The player is released and the pointer cleared, so the next Initialize asks the engine for a
    // new one.
    m_pPlayer->Release(1);
    m_pPlayer = nullptr;
    m_Initialized = false;
    m_FileOpen = false;
    return 0;
}

int TPlaySoundModifyNew::SetSoundVolume(int aVolume)
{
    if (m_pPlayer)
        m_pPlayer->SetVolume(aVolume);
    return 0;
}

int TPlaySoundModifyNew::GetSoundVolume() { return m_pPlayer ? m_pPlayer->GetVolume() : -1; }

int TPlaySoundModifyNew::OpenFile(std::string aPath)
{
    if (!m_Initialized)
        return -1;
    // The flag drops before the engine call, so a failed open leaves no file counted as open, even
    // if one was open before.
    m_FileOpen = false;
    const int code = m_pPlayer->OpenFile(aPath.c_str());
    if (code != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlaySound, 0, "open %s failed: 0x%x\n", aPath.c_str(), code);
        ShowAudioErrMsgBox(code, QFile::decodeName(aPath.c_str()));
        return -1;
    }
    m_RangeActive = false;
    m_State = kState_Stopped;
    m_FileOpen = true;
    return 0;
}

int TPlaySoundModifyNew::CloseFile()
{
    if (!m_FileOpen)
        return -1;
    if (m_State != kState_Stopped)
        Stop();
    m_pPlayer->CloseFile();
    m_State = kState_Stopped;
    m_FileOpen = false;
    return 0;
}

int TPlaySoundModifyNew::Play(int aBeginMs, int aEndMs)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_PlayLock);
    // The engine holds at the end by itself, to the sample; the poll then reports it.
    m_pPlayer->SetStopPosition(aEndMs < 0 ? -1.0 : aEndMs / 1000.0);
    // From Stopped the engine is started at the range's begin. From Paused it resumes, and from
    // Playing it keeps running; in both of those cases the SetPosition below moves it. Example:
    // Play(1500, 3000) while paused resumes the engine, then jumps to 1.5 s with the stop position
    // at 3.0 s.
    if (m_State == kState_Stopped) {
        m_pPlayer->SetPosition(aBeginMs / 1000.0);
        const int code = m_pPlayer->Play();
        if (code != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlaySound, 0, "engine Play failed: 0x%x\n", code);
            ShowAudioErrMsgBox(code, QString());
            return -1;
        }
        m_State = kState_Playing;
    } else if (m_State == kState_Paused) {
        m_pPlayer->Resume();
    }
    m_TimerCheckDilgEnd->stop();
    m_BeginMs = aBeginMs;
    m_EndMs = aEndMs;
    m_RangeActive = true;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "Seek To:    %d - %d  CurPos: %d \n", aBeginMs,
            aEndMs, int(m_pPlayer->GetPosition() * 1000));
    m_pPlayer->SetPosition(aBeginMs / 1000.0);
    m_State = kState_Playing;
    // Only the first tick waits 100 ms; the tick handler sets the interval back to 20 ms.
    m_TimerCheckDilgEnd->setInterval(kFirstTickMs);
    m_TimerCheckDilgEnd->start();
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

int TPlaySoundModifyNew::Stop()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    m_TimerCheckDilgEnd->stop();
    m_pPlayer->Stop();
    m_TimerCheckDilgEnd->stop();
    m_RangeActive = false;
    m_State = kState_Stopped;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

int TPlaySoundModifyNew::Pause()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    if (m_State == kState_Playing) {
        // Only a playing player pauses; on a paused or stopped one this changes nothing and still
        // answers 0.
        m_pPlayer->Pause();
        m_TimerCheckDilgEnd->stop();
        m_State = kState_Paused;
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

int TPlaySoundModifyNew::Resume()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    if (m_State == kState_Paused) {
        m_pPlayer->Resume();
        m_TimerCheckDilgEnd->start();
        m_State = kState_Playing;
    }
    // A stopped player stays stopped: marked playing, the next Play would leave the engine
    // stopped and report the end at once.
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

void TPlaySoundModifyNew::m_TimerCheckDilgEnd_timeout()
{
    if (!m_pPlayer)
        return;
    // Without a range the timer stops, but this tick still reports the position and runs the end
    // checks below.
    if (!m_RangeActive)
        m_TimerCheckDilgEnd->stop();
    m_TimerCheckDilgEnd->setInterval(kTickMs);
    const int pos = int(m_pPlayer->GetPosition() * 1000);
    emit sigPosChanged(pos);
    const bool enginePlaying = m_pPlayer->GetState() == kAudioPlayerState_Playing;
    if (m_EndMs == -1) {
        if (!enginePlaying)
            EndOfAudio();
    } else if (pos >= m_EndMs) {
        // Reaching the range's end pauses rather than stops, so a later Resume or Play continues
        // from the engine's position. Example: with m_EndMs 3000, a tick that reads 3012 ms pauses
        // and reports the end.
        m_pPlayer->Pause();
        m_TimerCheckDilgEnd->stop();
        m_State = kState_Paused;
        m_RangeActive = false;
        emit sigPlayEnded();
    } else if (!enginePlaying && m_State == kState_Playing) {
        // The range runs past the end of the audio: it ends where the engine stopped.
        EndOfAudio();
    }
}

void TPlaySoundModifyNew::EndOfAudio()
{
    // Unlike the range's end, the audio's end leaves the player Stopped, so the next Play starts
    // the engine again.
    m_RangeActive = false;
    m_TimerCheckDilgEnd->stop();
    m_State = kState_Stopped;
    emit sigPlayEnded();
}

} // namespace NmPlaySound
