#pragma once
// The conversion job: one audio stream of a media file to Ogg Vorbis on the job's own thread.
// The caller's thread owns the settings and the input; while the conversion thread runs, the
// caller only polls IsFinished and GetProgress or calls Stop (every other call stops it first).
#include "engines/api/ConverterDllIntf.h"
#include "engines/transcodekit/Engine.h"
#include "engines/transcodekit/MediaInput.h"
#include "engines/transcodekit/OggWriter.h"
#include "engines/transcodekit/StreamDecoder.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace NmTranscodeKit {

class CConvertJob final : public IConvertJob, public IEngineObject {
public:
    CConvertJob();

    void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* a_Callback) override;
    void SetSampleRate(int a_Hz) override;
    void SetChannels(int a_Channels) override;
    void SetQuality(double a_VorbisQuality) override;
    void Reset() override;
    int OpenInput(const char* a_MediaPath) override;
    int SetOutput(const char* a_OggPath) override;
    int SelectStream(int a_AudioStream) override;
    int Start() override;
    int IsFinished() override;
    double GetProgress() override;
    void Stop() override;
    int Release(int a_Flag) override;
    int GetResult() override;

    void Shutdown() override { Stop(); }

private:
    ~CConvertJob() override;

    void Run();
    int Convert();
    // Log text to the callback, or to the engine's log when there is none.
    void Report(int a_Level, const char* a_Format, ...) __attribute__((format(printf, 3, 4)));

    NmDll::NmFFmpeg::IFFmpegCallback* m_Callback = nullptr;
    int m_Rate = 0; // 0: the stream's own rate
    int m_Channels = 2;
    double m_Quality = -0.1;

    CMediaInput m_Input;
    CStreamDecoder m_Decoder;
    COggWriter m_Writer;
    std::string m_OutPath;

    std::thread m_Thread;
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<double> m_Progress{0};
    std::atomic<int> m_Result{-1};
    int m_OutRate = 0;
};

} // namespace NmTranscodeKit
