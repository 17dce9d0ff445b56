#include "engines/transcodekit/ConvertJob.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"
#include "engines/transcodekit/StatedEnd.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace NmTranscodeKit {

namespace {
const char* const kWhere = "CConvertJob";
// Progress reports through the callback at most every this fraction.
const double kProgressStep = 0.01;
// A result this much shorter than the stream's stated length (in seconds) is a failure.
const double kShortestGap = 1.0;

// Removes an output the job wrote, but never what is not a plain file (such as /dev/full).
void RemoveOutput(const std::string& a_Path)
{
    struct stat info {};
    if (::lstat(a_Path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        std::remove(a_Path.c_str());
}
} // namespace

CConvertJob::CConvertJob() { CEngine::Instance().Register(this); }

CConvertJob::~CConvertJob()
{
    CEngine::Instance().Unregister(this);
    Stop();
}

int CConvertJob::Release(int a_Flag)
{
    if (a_Flag != 1)
        return -1;
    delete this;
    return 0;
}

void CConvertJob::Report(int a_Level, const char* a_Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, a_Format);
    std::vsnprintf(text, sizeof text, a_Format, args);
    va_end(args);
    if (m_Callback)
        m_Callback->OnLog(a_Level, text);
    else
        TK_LOG(a_Level, kWhere, "%s", text);
}

void CConvertJob::SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* a_Callback)
{
    Stop(); // the thread may be using the old one
    m_Callback = a_Callback;
}

void CConvertJob::SetSampleRate(int a_Hz)
{
    // Vorbis encodes 1 to 200 kHz; anything else would only fail at Start.
    if (a_Hz >= 1000 && a_Hz <= 192000)
        m_Rate = a_Hz;
}

void CConvertJob::SetChannels(int a_Channels)
{
    if (a_Channels == 1 || a_Channels == 2)
        m_Channels = a_Channels;
}

void CConvertJob::SetQuality(double a_VorbisQuality)
{
    if (std::isfinite(a_VorbisQuality))
        m_Quality = std::clamp(a_VorbisQuality, -0.1, 1.0);
}

void CConvertJob::Reset()
{
    Stop();
    m_Decoder.Close();
    m_Input.Close();
    m_OutPath.clear();
    m_Result = -1;
    m_Progress = 0;
    m_Finished = false;
}

int CConvertJob::OpenInput(const char* a_MediaPath)
{
    Stop();
    m_Decoder.Close();
    const int ret = m_Input.Open(a_MediaPath, "CConvertJob::OpenInput");
    if (ret != 0)
        Report(kLog_Error, "cannot open input \"%s\" (0x%x)\n", a_MediaPath ? a_MediaPath : "", ret);
    else if (m_Input.AudioCount() == 0) {
        Report(kLog_Error, "no audio stream in \"%s\"\n", a_MediaPath);
        m_Input.Close();
        return kConvertErr_NoAudioTrack;
    }
    return ret;
}

int CConvertJob::SetOutput(const char* a_OggPath)
{
    Stop();
    m_OutPath = a_OggPath ? a_OggPath : "";
    if (m_OutPath.empty()) {
        Report(kLog_Error, "no output file\n");
        return kConvertErr_CreateFile;
    }
    if (!av_guess_format("ogg", nullptr, nullptr)) {
        Report(kLog_Error, "no Ogg muxer\n");
        return kConvertErr_NoOutputFormat;
    }
    if (!avcodec_find_encoder_by_name("libvorbis")) {
        Report(kLog_Error, "no libvorbis encoder\n");
        return kConvertErr_UnsupportedOutCodec;
    }
    return 0;
}

int CConvertJob::SelectStream(int a_AudioStream)
{
    Stop();
    if (!m_Input.IsOpen()) {
        Report(kLog_Error, "no input to select audio stream %d from\n", a_AudioStream);
        return kConvertErr_NoInputStream;
    }
    const int ret = m_Decoder.Open(m_Input, a_AudioStream, "CConvertJob::SelectStream");
    if (ret != 0)
        Report(kLog_Error, "cannot select audio stream %d (0x%x)\n", a_AudioStream, ret);
    return ret;
}

int CConvertJob::Start()
{
    Stop();
    int ret = 0;
    if (!m_Input.IsOpen())
        ret = kConvertErr_NoInputStream;
    else if (!m_Decoder.IsOpen())
        ret = kConvertErr_NoInputForOutput;
    else if (m_OutPath.empty())
        ret = kConvertErr_CreateFile;
    if (ret != 0) {
        Report(kLog_Error, "nothing to convert (0x%x)\n", ret);
        return ret;
    }
    // A job run before starts again from the stream's beginning.
    if (m_Result != -1 || m_Finished) {
        const int ordinal = m_Decoder.Ordinal();
        const std::string path = m_Input.Path();
        ret = m_Input.Open(path.c_str(), "CConvertJob::Start");
        if (ret == 0)
            ret = m_Decoder.Open(m_Input, ordinal, "CConvertJob::Start");
        if (ret != 0)
            return ret;
    }
    const AVCodecParameters* par = m_Input.Fmt()->streams[m_Input.StreamIndex(m_Decoder.Ordinal())]->codecpar;
    m_OutRate = m_Rate > 0 ? m_Rate : par->sample_rate;
    ret = m_Decoder.SetOutput(m_OutRate, m_Channels, COggWriter::SampleFormat());
    if (ret == 0) {
        ret = m_Writer.Open(m_OutPath, m_OutRate, m_Channels, m_Quality);
        if (ret != 0 && m_Writer.CreatedFile())
            RemoveOutput(m_OutPath);
    }
    if (ret != 0) {
        Report(kLog_Error, "cannot start converting to \"%s\" (0x%x)\n", m_OutPath.c_str(), ret);
        return ret;
    }
    Report(kLog_Info, "converting audio stream %d of \"%s\" to \"%s\": %d Hz, %d channels, quality %.2f\n",
           m_Decoder.Ordinal(), m_Input.Path().c_str(), m_OutPath.c_str(), m_OutRate, m_Channels, m_Quality);
    m_StopRequested = false;
    m_Finished = false;
    m_Progress = 0;
    m_Result = -1;
    try {
        m_Thread = std::thread(&CConvertJob::Run, this);
    } catch (...) {
        m_Writer.Close();
        return kConvertErr_Internal;
    }
    return 0;
}

void CConvertJob::Run()
{
    int ret = Convert();
    const bool stopped = m_StopRequested;
    // The file gets its end also after Stop, so the part written so far stays playable.
    const int finish = m_Writer.Finish();
    if (ret == 0)
        ret = finish;
    // A damaged file may decode without an error and still end early: a result shorter than the
    // length the file states would leave the material's end silent. Lengths only estimated from
    // timestamps (a DVD's cells restart their clocks) or the bit rate say nothing here.
    // FFmpeg gives a WAV whose data is cut short the length of what is there: its header says
    // how much data there is, and for PCM how long it is. An Ogg file states no length, but a cut
    // one breaks off inside a page.
    const AVFormatContext* fmt = m_Input.Fmt();
    const bool stated = fmt->duration_estimation_method == AVFMT_DURATION_FROM_STREAM;
    const bool wav = std::strcmp(fmt->iformat->name, "wav") == 0, ogg = std::strcmp(fmt->iformat->name, "ogg") == 0;
    const bool checked = ret == 0 && !stopped;
    const SWavStated wavHeader = wav && checked ? WavStated(m_Input.Path()) : SWavStated();
    const double length = std::max(stated ? m_Decoder.EndSec() : 0, wavHeader.m_Sec);
    const double written = double(m_Writer.Written()) / m_OutRate;
    if (checked && length > 0 && written + kShortestGap < length) {
        // The length may be the whole file's, and the chosen stream simply end before another
        // (a movie's audio before its video): only a file whose every stream ends early is cut.
        const double fileEnd = fmt->nb_streams > 1 ? m_Input.PacketsEndSec(written - kShortestGap) : 0;
        if (fileEnd + kShortestGap >= length) {
            Report(kLog_Info, "the audio stream ends after %.1f s, the file's other streams at %.1f s\n", written,
                   fileEnd);
        } else {
            Report(kLog_Error, "the stream ends after %.1f s of %.1f s\n", written, length);
            ret = kConvertErr_Decoding;
        }
    }
    // Bytes are exact where a length is not: a compressed WAV's byte rate is only nominal, and a
    // PCM one's may fall short by less than the gap above.
    if (checked && ret == 0 && wavHeader.m_MissingBytes > 0) {
        Report(kLog_Error,
               "the WAV data stops after %.1f s, %lld bytes short of the size its header states: the "
               "file is cut short\n",
               written, wavHeader.m_MissingBytes);
        ret = kConvertErr_Decoding;
    }
    if (ogg && ret == 0 && !stopped) {
        switch (OggFileEnd(m_Input.Path())) {
        case EnOggEnd::kClosed:
            break;
        case EnOggEnd::kOpen:
            Report(kLog_Info, "the Ogg file's last page is whole but ends no stream: the file is taken as whole\n");
            break;
        case EnOggEnd::kCut:
            Report(kLog_Error, "the Ogg stream stops after %.1f s without its last page: the file is cut short\n",
                   written);
            ret = kConvertErr_Decoding;
            break;
        }
    }
    m_Writer.Close();
    if (stopped && ret == 0) {
        Report(kLog_Info, "converting stopped\n");
        m_Result = -1;
    } else if (ret != 0) {
        // The file is unusable: remove it rather than leave a part of the audio behind.
        RemoveOutput(m_OutPath);
        Report(kLog_Error, "converting failed (0x%x)\n", ret);
        if (m_Callback)
            m_Callback->OnValue(ret);
        m_Result = ret;
    } else {
        Report(kLog_Info, "converting finished\n");
        m_Result = 0;
    }
    m_Finished = true;
}

int CConvertJob::Convert()
{
    // The output's time runs from the container's start to the stream's end.
    const double length = m_Decoder.EndSec();
    AVAudioFifo* fifo = m_Decoder.Fifo();
    bool first = true;
    double reported = 0;
    while (!m_StopRequested) {
        const int ret = m_Decoder.Decode();
        if (ret == 0)
            break;
        if (ret != 1)
            return ret;
        if (first) {
            first = false;
            // Time 0 of the output is the container's start, so that a stream starting later
            // keeps its place against the subtitles.
            const double lead = m_Decoder.LastFrameSec();
            if (std::isfinite(lead) && lead > 0.5 / m_OutRate) {
                const int64_t silence = int64_t(std::llround(lead * m_OutRate));
                Report(kLog_Info, "the audio stream starts %.3f s after the file: %lld samples of silence\n", lead,
                       static_cast<long long>(silence));
                // The samples of the first frame go after the silence.
                const int buffered = av_audio_fifo_size(fifo);
                std::vector<std::vector<float>> planes(static_cast<size_t>(m_Channels),
                                                       std::vector<float>(static_cast<size_t>(buffered)));
                std::vector<void*> ptrs;
                for (auto& plane : planes)
                    ptrs.push_back(plane.data());
                if (av_audio_fifo_read(fifo, ptrs.data(), buffered) < buffered)
                    return kConvertErr_Internal;
                const int64_t chunk = 8192;
                std::vector<std::vector<float>> zeros(static_cast<size_t>(m_Channels),
                                                      std::vector<float>(static_cast<size_t>(chunk), 0.0f));
                std::vector<void*> zeroPtrs;
                for (auto& plane : zeros)
                    zeroPtrs.push_back(plane.data());
                for (int64_t left = silence; left > 0 && !m_StopRequested; left -= chunk) {
                    const int n = int(std::min(left, chunk));
                    if (av_audio_fifo_write(fifo, zeroPtrs.data(), n) < n)
                        return kConvertErr_Internal;
                    const int code = m_Writer.Write(fifo, false);
                    if (code != 0)
                        return code;
                }
                if (av_audio_fifo_write(fifo, ptrs.data(), buffered) < buffered)
                    return kConvertErr_Internal;
            }
        }
        const int code = m_Writer.Write(fifo, false);
        if (code != 0)
            return code;
        if (length > 0) {
            const double progress = m_Decoder.LastFrameEndSec() / length;
            m_Progress = progress;
            if (m_Callback && progress - reported >= kProgressStep) {
                reported = progress;
                m_Callback->OnProgress(progress);
            }
        }
    }
    return m_Writer.Write(fifo, true);
}

int CConvertJob::IsFinished() { return m_Finished ? 1 : 0; }

double CConvertJob::GetProgress() { return m_Progress; }

int CConvertJob::GetResult() { return m_Finished ? m_Result.load() : -1; }

void CConvertJob::Stop()
{
    if (!m_Thread.joinable())
        return;
    m_StopRequested = true;
    m_Thread.join();
}

} // namespace NmTranscodeKit
