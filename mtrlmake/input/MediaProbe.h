#pragma once
// A conversion-engine decoder with its log-only callback, made on first use and given back on
// destruction: what the media-file widgets and the audio-track page open files with.
#include "engines/api/ConverterDllIntf.h"

namespace NmDll::NmFFmpeg {
class CFFmpegCallback_SysLogOnly;
}

namespace NmMtrlMake {
namespace NmCommon {

class CMediaProbe {
public:
    CMediaProbe() = default;
    ~CMediaProbe();
    CMediaProbe(const CMediaProbe&) = delete;
    CMediaProbe& operator=(const CMediaProbe&) = delete;

    // Makes the decoder when there is none yet (logging aFuncName at aIndent); false while the
    // engine gives none, so the next call tries again.
    bool Ensure(const char* aFuncName, int aIndent);
    NmDll::NmFFmpeg::IAudioProvider* Get() const { return m_IAudioProvider; }

private:
    NmDll::NmFFmpeg::IAudioProvider* m_IAudioProvider = nullptr;
    NmDll::NmFFmpeg::CFFmpegCallback_SysLogOnly* m_pFFmpegCallback = nullptr;
};

} // namespace NmCommon
} // namespace NmMtrlMake
