#pragma once
// One MP3 stream of the LAME library for one export run: 16-bit interleaved stereo in,
// MPEG frames out. The library must be loaded (LoadLameDll) for the stream's whole life.
#include <cstdint>

#include "study/exportmp3/LameDll.h"

namespace NmSoundExportMp3 {

// The encoder's settings, as the export always uses them.
struct SLameEncConfig {
    int32_t mInSampleRate = 0;
    int32_t mResampleRate = 0; // 0: the encoder decides
    int32_t mMode = JOINT_STEREO;
    int32_t mBitrate = 128; // kbit/s, constant
    int32_t mPrivate = 1;   // frame header bits
    int32_t mCopyright = 1;
    int32_t mOriginal = 1;
    int32_t mCrc = 0;
    int32_t mEmphasis = 0;
    int32_t mWriteVbrTag = 0;
    int32_t mEnableVbr = 0;
    int32_t mNoBitReservoir = 1;
    int32_t mStrictIso = 0;
};

class CLameEncStream {
public:
    CLameEncStream() = default;
    ~CLameEncStream();
    CLameEncStream(const CLameEncStream&) = delete;
    CLameEncStream& operator=(const CLameEncStream&) = delete;

    // 0, or -1 when the library is not loaded or refuses the settings.
    int Init(int aBitrate, int aSampleRate, int aResampleRate);
    // aFrames stereo frames of aPcm; *aBytes MP3 bytes placed in aMp3. 0 or -1.
    int Encode(const int16_t* aPcm, int aFrames, unsigned char* aMp3, int aMp3Size, int* aBytes);
    // The last frames. 0 or -1.
    int Flush(unsigned char* aMp3, int aMp3Size, int* aBytes);
    void Close();

    const SLameEncConfig& GetConfig() const { return m_Config; }

private:
    SLameEncConfig m_Config;
    const SLameDll* m_pLame = nullptr;
    lame_global_flags* m_Handle = nullptr;
};

} // namespace NmSoundExportMp3
