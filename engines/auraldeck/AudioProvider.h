#pragma once
// Decoded PCM of a file for the waveform display, the duration check and the MP3 export: Read
// works like reading a file of interleaved little-endian 16-bit PCM, byte counts need not be
// whole frames, and SetPosition puts the next byte read at the first byte of the frame at t.
#include "engines/api/AudioDllIntf.h"
#include "engines/auraldeck/FfDecoder.h"

#include <cstdint>
#include <vector>

namespace NmAuralDeck {

class CAudioProvider final : public NmDll::NmAudioDll::IAudioProvider {
public:
    void Init() override {}
    void Uninit() override { CloseFile(); }
    int OpenFile(const char* a_Path) override;
    void CloseFile() override;
    void SetPosition(double a_Sec) override;
    int Read(void* a_Buf, int a_Bytes) override;
    double GetDuration() override;
    int GetWaveFmt(int* a_SampleRate, int* a_Channels, int* a_BitsPerSample) override;
    int Release(int a_Flag) override;

private:
    ~CAudioProvider() override = default;

    CFfDecoder m_Decoder;
    std::vector<uint8_t> m_Split; // one frame, of which a read took only the first bytes
    size_t m_SplitOffset = 0;     // bytes of m_Split already given out
};

} // namespace NmAuralDeck
