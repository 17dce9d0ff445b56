#pragma once
// Plays an audio file from any position. Three threads meet here:
// - the caller's (GUI) thread drives it and polls GetState/GetPosition (cheap, lock-free);
// - the decoder thread decodes ahead into a ring of PCM blocks;
// - SDL's audio thread copies blocks out in its callback, which never blocks or allocates.
// A seek bumps a generation number: the decoder tags each block with the generation it was
// decoded for, and the callback drops blocks of older generations, so a seek while playing
// takes effect as soon as the decoder has the first new block ready.
#include "engines/api/AudioDllIntf.h"
#include "engines/auraldeck/BlockRing.h"
#include "engines/auraldeck/Engine.h"
#include "engines/auraldeck/FfDecoder.h"
#include "engines/auraldeck/SdlOutput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace NmAuralDeck {

// GetState values besides kAudioPlayerState_Playing.
enum EnPlayerState {
    kPlayerState_NoFile = 0,
    kPlayerState_Stopped = 1, // also after playing ran into the end of the file
    kPlayerState_Paused = 2,
};

const int kMaxVolume = 255;

class CAudioPlayer final : public IAudioPlayer, public IEngineObject {
public:
    CAudioPlayer();
    ~CAudioPlayer() override;

    void Init() override;
    void Uninit() override;
    int OpenFile(const char* a_Path) override;
    void CloseFile() override;
    int Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    int GetState() override;
    void SetPosition(double a_Sec) override;
    double GetPosition() override;
    void SetVolume(int a_Volume) override;
    int GetVolume() override;
    int Release(int a_Flag) override;
    void SetStopPosition(double a_Sec) override;

    void Shutdown() override { CloseFile(); }

private:
    // Internal state: the end of the file reached while playing, reported as stopped.
    static const int kState_Ended = 4;

    // What the callback last handed to the device, published through a sequence lock.
    struct SClock {
        uint32_t m_Serial = 0; // m_PlaySerial when it was taken
        uint32_t m_Gen = 0;    // generation of the frames handed over
        int64_t m_First = 0;   // first frame handed over in that callback
        int64_t m_End = 0;     // frame after the last one handed over
        int64_t m_TimeNs = 0;  // steady clock at the callback
    };

    void DecoderLoop();
    void StopThread();
    void RequestSeek(int64_t a_Frame);
    void Wake();
    int64_t HeardFrame();

    static void FillThunk(void* a_Context, uint8_t* a_Out, int a_Bytes);
    void Fill(uint8_t* a_Out, int a_Bytes);
    void PublishClock(const SClock& a_Clock);
    void ReadClock(SClock& a_Clock) const;

    CFfDecoder m_Decoder; // the decoder thread's own once it runs
    int m_Rate = 0;
    int m_Channels = 0;
    CBlockRing m_Ring;
    CSdlOutput m_Out;

    std::thread m_Thread;
    std::mutex m_Mutex; // guards the seek request and m_Quit; never taken by the callback
    std::condition_variable m_WakeCond;
    bool m_Quit = false;
    bool m_SeekPending = false;
    int64_t m_SeekFrame = 0;
    uint32_t m_SeekGen = 0;

    std::atomic<int> m_State{kPlayerState_NoFile};
    std::atomic<int> m_Volume{kMaxVolume};
    std::atomic<uint32_t> m_TargetGen{0};  // generation the callback plays
    std::atomic<uint32_t> m_EndGen{0};     // generation whose decoding reached the end
    std::atomic<uint32_t> m_PlaySerial{0}; // bumped whenever playing (re)starts
    std::atomic<int64_t> m_StopFrame{-1};  // the callback hands over nothing from here on

    // Caller's thread only.
    uint32_t m_GenCounter = 0;
    int64_t m_Floor = 0; // position while not playing, and the least one while playing

    // Callback only (reset while no device is open).
    int m_ReadOffset = 0;
    uint32_t m_CbGen = 0;
    int64_t m_CbPos = 0;
    int m_IdleAtEnd = 0; // callbacks in a row with nothing left to play

    std::atomic<uint32_t> m_ClockSeq{0};
    std::atomic<uint32_t> m_ClockSerial{0}, m_ClockGen{0};
    std::atomic<int64_t> m_ClockFirst{0}, m_ClockEnd{0}, m_ClockTime{0};
};

} // namespace NmAuralDeck
