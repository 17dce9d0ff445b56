#pragma once
// What the learning players share: the engine player, the open file, the current range and the
// operations that do not depend on how a player watches the position.
#include <QObject>

#include <mutex>

class IAudioPlayer;

namespace NmPlaySound {

class TPlaySoundBaseV2 : public QObject {
    Q_OBJECT
public:
    enum EnState { kState_Stopped = 0, kState_Playing = 1, kState_Paused = 2, kState_Waiting = 3 };

    explicit TPlaySoundBaseV2(QObject* aParent = nullptr);
    // Gives the engine player back. A derived player uninitialises in its own destructor, while
    // its timers still exist.
    ~TPlaySoundBaseV2() override;

    // -1 when the audio engine gives no player; the player then stays uninitialised and every
    // other operation answers -1 or does nothing.
    virtual int Initialize();
    virtual int Uninitialize();
    virtual int SetSoundVolume(int aVolume);
    virtual int GetSoundVolume();
    // UTF-8 path; an engine error is shown in the audio error box.
    virtual int OpenFile(const char* aPath);
    virtual int CloseFile();
    virtual int Play(int aBeginMs, int aEndMs);
    virtual int Seek(int aBeginMs, int aEndMs);
    virtual int SetPos(int aBeginMs, int aEndMs);
    virtual int Stop();
    virtual int Pause();
    virtual int Resume();
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;

    int GetState() const { return m_State; }
    bool IsRangeActive() const { return m_RangeActive; }

signals:
    void sigPlayPosChanged(int a_PosMs);
    void sigPlayEnded();

protected:
    // The engine's position in ms (0 without an engine player).
    int EnginePosMs() const;
    // m_EndMs, and the engine's stop at it (-1: none, to the end of the audio).
    void SetRangeEnd(int aEndMs);
    // The engine has stopped by itself (the end of the audio) or is paused.
    bool EngineNotPlaying() const;
    // Releases the engine player without touching the timers of a derived player.
    void ReleaseEnginePlayer();

    int m_BeginMs = 0;
    int m_EndMs = 0;
    bool m_RangeActive = false;
    bool m_Initialized = false;
    bool m_FileOpen = false;
    IAudioPlayer* m_pPlayer = nullptr;
    // Recursive like the critical section it stands for: the error box shown inside Play runs
    // an event loop in which the user may start playing again on the same thread.
    std::recursive_mutex m_PlayLock;
    int m_PassCount = 0;
    int m_State = kState_Stopped;
};

} // namespace NmPlaySound
