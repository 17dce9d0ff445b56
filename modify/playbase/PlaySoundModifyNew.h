#pragma once
// The player of the modification play frames: plays a range (or to the end of the audio) and
// reports the position on every 20 ms tick, so the waveform editors move their play cursor
// smoothly.
#include <QObject>

#include <mutex>
#include <string>

class IAudioPlayer;
class QTimer;

namespace NmPlaySound {

class TPlaySoundModifyNew : public QObject {
    Q_OBJECT
public:
    enum EnState { kState_Stopped = 0, kState_Playing = 1, kState_Paused = 2 };

    explicit TPlaySoundModifyNew(QObject* aParent = nullptr);
    ~TPlaySoundModifyNew() override;

    // -1 when the audio engine gives no player; every other operation then answers -1 or does
    // nothing.
    virtual int Initialize();
    virtual int Uninitialize();
    virtual int SetSoundVolume(int aVolume);
    virtual int GetSoundVolume();
    // UTF-8 path; an engine error is shown in the audio error box.
    virtual int OpenFile(std::string aPath);
    virtual int CloseFile();
    // aEndMs -1 plays to the end of the audio. Also repositions a running or paused play.
    virtual int Play(int aBeginMs, int aEndMs);
    virtual int Stop();
    virtual int Pause();
    virtual int Resume();

    int GetState() const { return m_State; }
    bool IsRangeActive() const { return m_RangeActive; }

    // The range being played, read by every poll. The play frames overwrite both when the
    // learner changes the times of the dialogue or delimiter being played, so that a running
    // play ends at the new end.
    int m_BeginMs = 0;
    int m_EndMs = 0; // -1: to the end of the audio

signals:
    void sigPlayEnded();
    void sigPosChanged(int aPosMS);

private slots:
    void m_TimerCheckDilgEnd_timeout();

private:
    // The engine stopped by itself at the end of the audio.
    void EndOfAudio();

    bool m_RangeActive = false;
    bool m_Initialized = false;
    bool m_FileOpen = false;
    IAudioPlayer* m_pPlayer = nullptr;
    // Recursive like the critical section it stands for: the error box shown inside Play runs
    // an event loop in which the user may start playing again on the same thread.
    std::recursive_mutex m_PlayLock;
    int m_State = kState_Stopped;
    QTimer* m_TimerCheckDilgEnd = nullptr;
};

} // namespace NmPlaySound
