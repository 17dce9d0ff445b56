#pragma once
// The decoder behind the stream pages' preview and probes: lists the audio streams of a file and
// decodes the chosen one to interleaved little-endian 16-bit PCM in the output format. Times are
// seconds from the file's start, as the conversion job's output has them. Every
// operation takes the object's lock, so SeekSec from the GUI thread may meet Read on a feeder.
#include "engines/api/ConverterDllIntf.h"
#include "engines/transcodekit/MediaInput.h"
#include "engines/transcodekit/StreamDecoder.h"

#include <cstdint>
#include <mutex>

namespace NmTranscodeKit {

class CAudioProvider final : public NmDll::NmFFmpeg::IAudioProvider {
public:
    void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* a_Callback) override;
    int OpenFile(const char* a_Path) override;
    void CloseFile() override;
    int GetStreamCount() override;
    int GetDecodableStreamCount() override;
    int SelectStream(int a_Stream) override;
    double GetDuration() override;
    void SetOutputFormat(int a_SampleRate, int a_Channels) override;
    int GetWaveFmt(int* a_SampleRate, int* a_Channels, int* a_BitsPerSample) override;
    int SeekSec(double a_Sec) override;
    int Read(void* a_Buf, int a_Bytes) override;
    int Release(int a_Flag) override;

private:
    ~CAudioProvider() override = default;

    int SelectLocked(int a_Stream);
    void Log(int a_Level, const char* a_Text);

    std::mutex m_Lock;
    NmDll::NmFFmpeg::IFFmpegCallback* m_Callback = nullptr;
    CMediaInput m_Input;
    CStreamDecoder m_Decoder;
    int m_Rate = 22050;
    int m_Channels = 2;
    double m_SkipToSec = -1; // after a seek: samples before this time are dropped
    // Frames of silence Read gives before the decoded ones: the stream starts after the position.
    int64_t m_SilenceFrames = 0;
    int m_Error = 0; // a decode error stays until the next seek or selection
};

} // namespace NmTranscodeKit
