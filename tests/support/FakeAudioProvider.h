#pragma once
// A decoder over PCM held in memory, standing in for the audio engine's: seeks to whole frames
// and can deliver short reads of any byte count, to show how a reader copes with them.
#include "engines/api/AudioDllIntf.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ParlaTest {

class CFakeAudioProvider : public NmDll::NmAudioDll::IAudioProvider {
public:
    std::vector<uint8_t> mPcm;
    int mRate = 8000;
    int mChannels = 1;
    int mBits = 16;
    bool mOpens = true;
    // Above 0: no read delivers more than this many bytes.
    int mMaxRead = 0;
    int mReads = 0;

    // 16-bit frames: aChannel of each carries aAmplitude * sin(2 pi aHz t), the others silence.
    static std::vector<uint8_t> Sine16(int aRate, int aChannels, int aChannel, double aHz, int aAmplitude,
                                       double aSeconds)
    {
        const int frames = int(aRate * aSeconds);
        std::vector<uint8_t> pcm(size_t(frames) * aChannels * 2, 0);
        for (int f = 0; f < frames; ++f) {
            const int16_t v = int16_t(std::lround(aAmplitude * std::sin(2 * M_PI * aHz * f / aRate)));
            const size_t at = (size_t(f) * aChannels + aChannel) * 2;
            pcm[at] = uint8_t(uint16_t(v) & 0xFF);
            pcm[at + 1] = uint8_t(uint16_t(v) >> 8);
        }
        return pcm;
    }

    void Init() override {}
    void Uninit() override {}
    int OpenFile(const char*) override
    {
        m_Pos = 0;
        return mOpens ? 0 : -1;
    }
    void CloseFile() override {}
    void SetPosition(double aSec) override
    {
        const size_t frame = size_t(mChannels) * (mBits == 8 ? 1 : 2);
        m_Pos = std::min(size_t(std::max(aSec, 0.0) * mRate) * frame, mPcm.size());
    }
    int Read(void* aBuf, int aBytes) override
    {
        ++mReads;
        size_t n = std::min(size_t(std::max(aBytes, 0)), mPcm.size() - m_Pos);
        if (mMaxRead > 0)
            n = std::min(n, size_t(mMaxRead));
        if (n == 0)
            return 0;
        std::memcpy(aBuf, mPcm.data() + m_Pos, n);
        m_Pos += n;
        return int(n);
    }
    double GetDuration() override { return double(mPcm.size()) / (double(mRate) * mChannels * (mBits == 8 ? 1 : 2)); }
    int GetWaveFmt(int* aRate, int* aChannels, int* aBits) override
    {
        if (!mOpens) {
            // What a decoder may leave behind from a failed open: nothing to size a buffer by.
            *aRate = 0x7FFFFFFF;
            *aChannels = 0x7FFF;
            *aBits = 16;
            return 0;
        }
        *aRate = mRate;
        *aChannels = mChannels;
        *aBits = mBits;
        return 0;
    }
    // The waveform owns its decoder; the tests keep theirs, so release is a no-op.
    int Release(int) override { return 0; }

private:
    size_t m_Pos = 0;
};

} // namespace ParlaTest
