/*
 * A range player that stands apart from the shared base. It owns its engine player and a repeating
 * timer. Play sets the engine's stop position, starts or resumes the engine, moves it to the begin
 * and arms the timer with a longer first tick. Each tick reports the position and decides whether
 * the range has ended. A range end leaves the player paused with no active range. The end of the
 * audio leaves it stopped. Both emit sigPlayEnded. Calls must go Initialize, then OpenFile, then
 * Play.
 */
#include "study/playsound/PlaySoundModifyNew.h"

#include <QFile>
#include <QTimer>

#include "engines/api/AudioDllIntf.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/widgets/ErrMsgBox.h"

namespace NmPlaySound {

namespace {
// These are passed to each log call as the name of the method that logs.
const char kInitializeName[] = "NmPlaySound::TPlaySoundModifyNew::Initialize";
const char kOpenFileName[] = "NmPlaySound::TPlaySoundModifyNew::OpenFile";
const char kPlayName[] = "NmPlaySound::TPlaySoundModifyNew::Play";
const char kStopName[] = "NmPlaySound::TPlaySoundModifyNew::Stop";
const char kPauseName[] = "NmPlaySound::TPlaySoundModifyNew::Pause";
const char kResumeName[] = "NmPlaySound::TPlaySoundModifyNew::Resume";
const int kTickMs = 20;
// The first tick after Play leaves the engine time to start from the new position.
const int kFirstTickMs = 100;
} // namespace

TPlaySoundModifyNew::TPlaySoundModifyNew(QObject* aParent) : QObject(aParent)
{
    // No single-shot is set, so the timer keeps ticking until a handler stops it.
    m_TimerCheckDilgEnd = new QTimer(this);
    m_TimerCheckDilgEnd->setInterval(kTickMs);
    connect(m_TimerCheckDilgEnd, &QTimer::timeout, this, &TPlaySoundModifyNew::m_TimerCheckDilgEnd_timeout);
}

TPlaySoundModifyNew::~TPlaySoundModifyNew()
{
    // This releases the engine player and closes any open file if that was not done already.
    if (m_Initialized)
        Uninitialize();
}

int TPlaySoundModifyNew::Initialize()
{
    if (!m_pPlayer)
        m_pPlayer = NmDll::NmAudioDll::CAudioDllWrapper::CreatePlayer();
    if (!m_pPlayer) {
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_PlaySound, 0, kInitializeName, "no audio engine player\n");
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
    // m_pPlayer is not null here, because m_Initialized is set only after a player exists.
    m_pPlayer->Uninit();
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
    // This needs Initialize. A failed open shows the error box and leaves m_FileOpen false.
    if (!m_Initialized)
        return -1;
    m_FileOpen = false;
    const int code = m_pPlayer->OpenFile(aPath.c_str());
    if (code != 0) {
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_PlaySound, 0, kOpenFileName, "open %s failed: 0x%x\n", aPath.c_str(), code);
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
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kPlayName, "++\n");
    if (!m_FileOpen)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_PlayLock);
    // The engine holds at the end by itself, to the sample; the poll then reports it.
    m_pPlayer->SetStopPosition(aEndMs < 0 ? -1.0 : aEndMs / 1000.0);
    // From stopped, the engine is positioned and started. A failure returns -1 with the player
    // still stopped and no timer.
    if (m_State == kState_Stopped) {
        m_pPlayer->SetPosition(aBeginMs / 1000.0);
        const int code = m_pPlayer->Play();
        if (code != 0) {
            g_DbgLogMain.Log(4, NmDbg::kDbgCat_PlaySound, 0, kPlayName, "engine Play failed: 0x%x\n", code);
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
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kPlayName, "Seek To:    %d - %d  CurPos: %d \n", aBeginMs, aEndMs,
                     int(m_pPlayer->GetPosition() * 1000));
    // The position is set again in every case, so a resumed or running engine also jumps to the
    // begin.
    m_pPlayer->SetPosition(aBeginMs / 1000.0);
    m_State = kState_Playing;
    // For example, the first tick comes at 100 ms, and the tick handler then drops the interval
    // back to 20 ms.
    m_TimerCheckDilgEnd->setInterval(kFirstTickMs);
    m_TimerCheckDilgEnd->start();
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kPlayName, "--\n");
    return 0;
}

int TPlaySoundModifyNew::Stop()
{
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kStopName, "++\n");
    if (!m_FileOpen)
        return -1;
    m_TimerCheckDilgEnd->stop();
    m_pPlayer->Stop();
    m_TimerCheckDilgEnd->stop();
    // Stop drops the range, so the first tick after a later Play reads the new one.
    m_RangeActive = false;
    m_State = kState_Stopped;
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kStopName, "--\n");
    return 0;
}

int TPlaySoundModifyNew::Pause()
{
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kPauseName, "++\n");
    if (!m_FileOpen)
        return -1;
    // Only a playing player pauses; from other states this returns 0 and does nothing.
    if (m_State == kState_Playing) {
        m_pPlayer->Pause();
        m_TimerCheckDilgEnd->stop();
        m_State = kState_Paused;
    }
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kPauseName, "--\n");
    return 0;
}

int TPlaySoundModifyNew::Resume()
{
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kResumeName, "++\n");
    if (!m_FileOpen)
        return -1;
    if (m_State == kState_Paused) {
        m_pPlayer->Resume();
        // The timer restarts with its current interval: 20 ms, or 100 ms if the pause came before
        // the first tick.
        m_TimerCheckDilgEnd->start();
        m_State = kState_Playing;
    }
    // A stopped player stays stopped: marked playing, the next Play would leave the engine
    // stopped and report the end at once.
    g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlaySound, 0, kResumeName, "--\n");
    return 0;
}

void TPlaySoundModifyNew::m_TimerCheckDilgEnd_timeout()
{
    if (!m_pPlayer)
        return;
    // With no active range the timer stops, yet this tick still reports and checks once.
    if (!m_RangeActive)
        m_TimerCheckDilgEnd->stop();
    m_TimerCheckDilgEnd->setInterval(kTickMs);
    const int pos = int(m_pPlayer->GetPosition() * 1000);
    emit sigPosChanged(pos);
    const bool enginePlaying = m_pPlayer->GetState() == kAudioPlayerState_Playing;
    // An end of -1 plays to the end of the audio, which only the engine stopping ends.
    if (m_EndMs == -1) {
        if (!enginePlaying)
            EndOfAudio();
    } else if (pos >= m_EndMs) {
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

// Marked stopped, so the next Play calls the engine's Play rather than Resume.
void TPlaySoundModifyNew::EndOfAudio()
{
    m_RangeActive = false;
    m_TimerCheckDilgEnd->stop();
    m_State = kState_Stopped;
    emit sigPlayEnded();
}

} // namespace NmPlaySound
