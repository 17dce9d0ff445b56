#pragma once
// Plays PCM pushed by the caller. A feeder thread may call GetFreeBytes and Write while the
// caller's thread opens, closes, sets the start time and asks for the played time; SDL's audio
// thread drains the queue in its callback without locking.
#include "engines/api/AudioDllIntf.h"
#include "engines/auraldeck/ByteRing.h"
#include "engines/auraldeck/Engine.h"
#include "engines/auraldeck/SdlOutput.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace NmAuralDeck {

class CAudioOut final : public IAudioOut, public IEngineObject {
public:
    CAudioOut();
    ~CAudioOut() override;

    void Init() override {}
    void Uninit() override { Close(); }
    // a_Param1: length of the queue in ms (200 when not positive). a_Param2 is not used.
    int Open(int a_SampleRate, int a_Channels, int a_BitsPerSample, int a_Param1, int a_Param2) override;
    void Close() override;
    void SetStartMs(int a_Ms) override;
    int GetFreeBytes() override;
    int Write(const void* a_Buf, int a_Bytes) override;
    int GetPlayedMs() override;
    int Release(int a_Flag) override;

    void Shutdown() override { Close(); }

private:
    static void FillThunk(void* a_Context, uint8_t* a_Out, int a_Bytes);
    void Fill(uint8_t* a_Out, int a_Bytes);

    std::mutex m_Lock; // open/close against the feeder; never taken by the callback
    CByteRing m_Ring;
    CSdlOutput m_Out;
    int m_Rate = 0;
    int m_FrameBytes = 0;
    uint8_t m_Silence = 0;
    std::atomic<int64_t> m_Played{0}; // frames handed to the device since Open
    std::atomic<int64_t> m_BaseFrames{0};
    std::atomic<int> m_StartMs{0};
};

} // namespace NmAuralDeck
