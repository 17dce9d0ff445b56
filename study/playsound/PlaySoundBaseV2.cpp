/*
 * The shared base of the learning players. It gets an engine player from the audio library wrapper
 * and tracks the initialised, file-open and play-state flags. It implements open, close, play,
 * seek, set-range and stop over a range from m_BeginMs to m_EndMs. Play, Seek and SetPos first
 * stop the derived player's timers, then set the range and pass its end to the engine as a stop
 * position. Play and SetPos then restart the timers through the derived StartTimer. Calls must go
 * Initialize, then OpenFile, then the play operations, each of which answers -1 without an open
 * file.
 */
#include "study/playsound/PlaySoundBaseV2.h"

#include <QFile>

#include "engines/api/AudioDllIntf.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/ErrMsgBox.h"

namespace NmPlaySound {

namespace {} // namespace

TPlaySoundBaseV2::TPlaySoundBaseV2(QObject* aParent) : QObject(aParent) {}

// Only the engine player is released here: StopTimer is pure virtual, and by the time this
// destructor runs the derived part holding the timers is already gone.
TPlaySoundBaseV2::~TPlaySoundBaseV2() { ReleaseEnginePlayer(); }

void TPlaySoundBaseV2::ReleaseEnginePlayer()
{
    // The file is closed before Uninit and Release(1), and the pointer is cleared so a second call
    // finds nothing to release.
    if (m_pPlayer) {
        if (m_FileOpen)
            m_pPlayer->CloseFile();
        m_pPlayer->Uninit();
        m_pPlayer->Release(1);
        m_pPlayer = nullptr;
    }
    // The flags are reset even when there was no player, so the object afterwards reads as
    // uninitialised, stopped and without a file.
    m_State = kState_Stopped;
    m_Initialized = false;
    m_FileOpen = false;
}

void TPlaySoundBaseV2::SetRangeEnd(int aEndMs)
{
    // m_EndMs is stored even without an engine player; for example, 2500 ms becomes a stop at 2.5
    // s, and any negative end becomes -1.0.
    m_EndMs = aEndMs;
    // The engine holds at the end by itself, to the sample; the poll then reports it.
    if (m_pPlayer)
        m_pPlayer->SetStopPosition(aEndMs < 0 ? -1.0 : aEndMs / 1000.0);
}

// The engine works in seconds; 1.2345 s truncates to 1234 ms.
int TPlaySoundBaseV2::EnginePosMs() const { return m_pPlayer ? int(m_pPlayer->GetPosition() * 1000) : 0; }

bool TPlaySoundBaseV2::EngineNotPlaying() const
{
    // A paused engine also counts: any state other than playing gives true.
    return !m_pPlayer || m_pPlayer->GetState() != kAudioPlayerState_Playing;
}

int TPlaySoundBaseV2::Initialize()
{
    // A player kept from an earlier Initialize is reused; only a missing one is created.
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

int TPlaySoundBaseV2::Uninitialize()
{
    // A second call, or a call before Initialize, returns -1 and does nothing.
    if (!m_Initialized)
        return -1;
    // CloseFile stops playback and the derived timers before the engine player is released.
    if (m_FileOpen)
        CloseFile();
    ReleaseEnginePlayer();
    return 0;
}

int TPlaySoundBaseV2::SetSoundVolume(int aVolume)
{
    if (m_pPlayer)
        m_pPlayer->SetVolume(aVolume);
    return 0;
}

// -1 means there is no engine player.
int TPlaySoundBaseV2::GetSoundVolume() { return m_pPlayer ? m_pPlayer->GetVolume() : -1; }

int TPlaySoundBaseV2::OpenFile(const char* aPath)
{
    if (!m_Initialized)
        return -1;
    // This is cleared before the attempt, so after a failed open the player reports no open file.
    m_FileOpen = false;
    const int code = m_pPlayer->OpenFile(aPath ? aPath : "");
    if (code != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlaySound, 0, "open %s failed: 0x%x\n", aPath ? aPath : "", code);
        ShowAudioErrMsgBox(code, QFile::decodeName(aPath ? aPath : ""));
        return -1;
    }
    // A newly opened file starts stopped, with no active range.
    m_RangeActive = false;
    m_State = kState_Stopped;
    m_FileOpen = true;
    return 0;
}

int TPlaySoundBaseV2::CloseFile()
{
    if (!m_FileOpen)
        return -1;
    // Stop also stops the derived timers, so no poll reads the engine after its file is closed.
    if (m_State != kState_Stopped)
        Stop();
    m_pPlayer->CloseFile();
    m_State = kState_Stopped;
    m_FileOpen = false;
    return 0;
}

int TPlaySoundBaseV2::Play(int aBeginMs, int aEndMs)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    // Held for the whole range setup and engine start; of these operations only Play and Seek take
    // it.
    std::lock_guard<std::recursive_mutex> lock(m_PlayLock);
    // The timers are stopped first so that no poll compares a half-set range.
    StopTimer();
    m_BeginMs = aBeginMs;
    SetRangeEnd(aEndMs);
    m_RangeActive = true;
    // Each Play counts repeats from zero again.
    m_PassCount = 0;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "Play:   %d - %d  CurPos: %d \n", aBeginMs, aEndMs,
            EnginePosMs());
    m_pPlayer->SetPosition(aBeginMs / 1000.0);
    // From stopped the engine is started. From paused or waiting it is resumed. If already
    // playing, it just continues from the new position.
    if (m_State == kState_Stopped) {
        const int code = m_pPlayer->Play();
        if (code != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlaySound, 0, "engine Play failed: 0x%x\n", code);
            ShowAudioErrMsgBox(code, QString());
            // On failure the state is unchanged and the timers stay stopped.
            return -1;
        }
    } else if (m_State == kState_Paused || m_State == kState_Waiting) {
        m_pPlayer->Resume();
    }
    m_State = kState_Playing;
    StartTimer();
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

int TPlaySoundBaseV2::Seek(int aBeginMs, int aEndMs)
{
    if (!m_FileOpen)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_PlayLock);
    StopTimer();
    m_BeginMs = aBeginMs;
    SetRangeEnd(aEndMs);
    m_RangeActive = true;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "Seek To:    %d - %d\tCurPos: %d \n", aBeginMs,
            aEndMs, EnginePosMs());
    m_pPlayer->SetPosition(aBeginMs / 1000.0);
    m_PassCount = 0;
    StopTimer();
    // The engine is left stopped at the begin, with the range still active; the next Play starts
    // the engine again.
    m_pPlayer->Stop();
    m_State = kState_Stopped;
    return 0;
}

int TPlaySoundBaseV2::SetPos(int aBeginMs, int aEndMs)
{
    if (!m_FileOpen)
        return -1;
    // If stopped, nothing changes, not even the range.
    if (m_State == kState_Stopped)
        return 0;
    StopTimer();
    m_BeginMs = aBeginMs;
    SetRangeEnd(aEndMs);
    m_RangeActive = true;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "Set Range:    %d - %d  CurPos: %d \n", aBeginMs,
            aEndMs, EnginePosMs());
    m_PassCount = 0;
    // Only the range the polls compare against changes; the engine position is not moved. A
    // waiting player resumes at once, while a paused one stays paused without timers.
    if (m_State == kState_Waiting) {
        m_pPlayer->Resume();
        m_State = kState_Playing;
    }
    if (m_State == kState_Playing)
        StartTimer();
    return 0;
}

int TPlaySoundBaseV2::Stop()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "++\n");
    if (!m_FileOpen)
        return -1;
    StopTimer();
    m_pPlayer->Stop();
    m_State = kState_Stopped;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlaySound, 0, "--\n");
    return 0;
}

// The base does nothing here and reports success.
int TPlaySoundBaseV2::Pause() { return 0; }

int TPlaySoundBaseV2::Resume() { return 0; }

} // namespace NmPlaySound
