#include "engines/auraldeck/FfDecoder.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/auraldeck/EngineLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace NmAuralDeck {

namespace {

// A decoder that refuses this many packets in a row has lost the stream.
const int kMaxBadPackets = 32;
// Forward moves up to this many seconds decode through instead of asking the container.
const double kSkipThroughSec = 0.5;
// Audio decoded before the target after a container seek, so that overlapped transforms and bit
// reservoirs are primed exactly as in a straight decode.
const double kPrerollSec = 0.2;
// Durations at or above this many seconds do not fit in 32-bit milliseconds.
const double kMaxDurationSec = 2147483647 / 1000.0;

// Demuxers that open further files or network resources named inside the input.
bool IsRefusedDemuxer(const char* a_Names)
{
    static const char* const kRefused[] = {"concat", "hls",  "applehttp", "dash",       "imf",
                                           "sdp",    "rtsp", "rtp",       "rtp_mpegts", "webm_dash_manifest"};
    std::string names = a_Names ? a_Names : "";
    size_t begin = 0;
    while (begin <= names.size()) {
        size_t end = names.find(',', begin);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(begin, end - begin);
        for (const char* refused : kRefused)
            if (name == refused)
                return true;
        begin = end + 1;
    }
    return false;
}

std::string ErrText(int a_Err)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(a_Err, text, sizeof text);
    return text;
}

} // namespace

CFfDecoder::CFfDecoder() = default;

CFfDecoder::~CFfDecoder() { Close(); }

void CFfDecoder::Close()
{
    swr_free(&m_Swr);
    av_packet_free(&m_Packet);
    av_frame_free(&m_Frame);
    avcodec_free_context(&m_Codec);
    if (m_Fmt)
        avformat_close_input(&m_Fmt);
    avio_closep(&m_Io); // our own context: avformat_close_input leaves it open
    m_Fmt = nullptr;
    m_Stream = -1;
    m_Rate = m_Channels = 0;
    m_Duration = 0;
    m_OriginPts = 0;
    m_HavePts = true;
    m_SwrInFormat = -1;
    m_SwrInRate = m_SwrInChannels = 0;
    m_Pcm.clear();
    m_PcmOffset = 0;
    m_Pos = 0;
    m_NeedPts = m_InputEnded = m_Ended = false;
    m_BadPackets = 0;
    m_Error = 0;
}

int CFfDecoder::OpenInput(const std::string& a_Url)
{
    // Only the file protocol: nothing named inside a file may reach the network or a device.
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    AVIOContext* io = nullptr;
    int ret = avio_open2(&io, a_Url.c_str(), AVIO_FLAG_READ, nullptr, &opts);
    av_dict_free(&opts);
    if (ret < 0) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "cannot open \"%s\": %s\n", a_Url.c_str(), ErrText(ret).c_str());
        return kAudioDllErr_FileNotFound;
    }
    m_Io = io;

    const AVInputFormat* format = nullptr;
    ret = av_probe_input_buffer2(m_Io, &format, a_Url.c_str(), nullptr, 0, 0);
    if (ret < 0 || !format) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "unknown format: \"%s\"\n", a_Url.c_str());
        return kAudioDllErr_UnsupportedFile;
    }
    if (IsRefusedDemuxer(format->name)) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "refused playlist or stream description (%s): \"%s\"\n", format->name,
               a_Url.c_str());
        return kAudioDllErr_UnsupportedFile;
    }

    m_Fmt = avformat_alloc_context();
    if (!m_Fmt)
        return kAudioDllErr_AllocMem;
    m_Fmt->pb = m_Io;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    ret = avformat_open_input(&m_Fmt, a_Url.c_str(), format, &opts);
    av_dict_free(&opts);
    if (ret < 0) { // m_Fmt is freed and cleared by avformat_open_input
        AD_LOG(kLog_Error, "CFfDecoder::Open", "cannot read \"%s\": %s\n", a_Url.c_str(), ErrText(ret).c_str());
        return kAudioDllErr_UnsupportedFile;
    }
    return 0;
}

int CFfDecoder::Open(const char* a_Path)
{
    Close();
    if (!a_Path || !*a_Path)
        return kAudioDllErr_FileNotFound;
    // A folder or a pipe is no audio file (and opening a pipe would block).
    struct stat info {};
    if (stat(a_Path, &info) != 0 || !S_ISREG(info.st_mode)) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "no such file: \"%s\"\n", a_Path);
        return kAudioDllErr_FileNotFound;
    }
    // The explicit protocol keeps a ':' in a relative name from being read as a protocol.
    int ret = OpenInput(std::string("file:") + a_Path);
    if (ret != 0) {
        Close();
        return ret;
    }

    auto fail = [this](int a_Code, const char* a_What) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "%s\n", a_What);
        Close();
        return a_Code;
    };

    if (avformat_find_stream_info(m_Fmt, nullptr) < 0)
        return fail(kAudioDllErr_UnsupportedFile, "no stream information");
    const AVCodec* codec = nullptr;
    m_Stream = av_find_best_stream(m_Fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_Stream < 0 || !codec)
        return fail(kAudioDllErr_UnsupportedFile, "no decodable audio stream");
    for (unsigned i = 0; i < m_Fmt->nb_streams; ++i)
        if (int(i) != m_Stream)
            m_Fmt->streams[i]->discard = AVDISCARD_ALL;
    AVStream* stream = m_Fmt->streams[m_Stream];

    m_Codec = avcodec_alloc_context3(codec);
    m_Frame = av_frame_alloc();
    m_Packet = av_packet_alloc();
    if (!m_Codec || !m_Frame || !m_Packet)
        return fail(kAudioDllErr_AllocMem, "out of memory");
    if (avcodec_parameters_to_context(m_Codec, stream->codecpar) < 0)
        return fail(kAudioDllErr_UnsupportedFile, "bad codec parameters");
    m_Codec->pkt_timebase = stream->time_base;
    if (avcodec_open2(m_Codec, codec, nullptr) < 0)
        return fail(kAudioDllErr_UnsupportedFile, "cannot open the decoder");
    m_Rate = m_Codec->sample_rate;
    m_Channels = m_Codec->ch_layout.nb_channels;
    if (m_Rate <= 0 || m_Channels <= 0)
        return fail(kAudioDllErr_UnsupportedFile, "no sample rate or channels");

    if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        m_Duration = stream->duration * av_q2d(stream->time_base);
    else if (m_Fmt->duration > 0)
        m_Duration = m_Fmt->duration / double(AV_TIME_BASE);
    // A damaged header can claim years (a frame count of 0xFFFFFFFF); callers keep durations as
    // 32-bit milliseconds, where such a value would wrap. Unknown is the honest answer.
    if (!(m_Duration >= 0 && m_Duration < kMaxDurationSec)) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "implausible duration %g s taken as unknown: \"%s\"\n", m_Duration,
               a_Path);
        m_Duration = 0;
    }

    // The first decoded frame fixes the origin of the frame numbering; it stays buffered.
    m_Pos = 0;
    ret = DecodeNext();
    if (ret < 0)
        return fail(kAudioDllErr_UnsupportedFile, "the audio stream does not decode");
    if (ret > 0 && m_LastPts != AV_NOPTS_VALUE) {
        m_OriginPts = m_LastPts;
    } else {
        m_OriginPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        m_HavePts = ret == 0;
    }
    return 0;
}

int64_t CFfDecoder::FrameIndexOf(int64_t a_Pts) const
{
    const AVRational tb = m_Fmt->streams[m_Stream]->time_base;
    return av_rescale_q_rnd(a_Pts - m_OriginPts, tb, AVRational{1, m_Rate},
                            AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

int CFfDecoder::Convert(AVFrame* a_Frame)
{
    const int inChannels = a_Frame->ch_layout.nb_channels;
    const int count = a_Frame->nb_samples;
    if (count <= 0)
        return 0;
    if (a_Frame->format == AV_SAMPLE_FMT_S16 && inChannels == m_Channels && a_Frame->sample_rate == m_Rate) {
        const size_t samples = size_t(count) * m_Channels;
        m_Pcm.resize(m_Pcm.size() + samples);
        std::memcpy(m_Pcm.data() + m_Pcm.size() - samples, a_Frame->data[0], samples * 2);
        return count;
    }
    if (!m_Swr || a_Frame->format != m_SwrInFormat || a_Frame->sample_rate != m_SwrInRate ||
        inChannels != m_SwrInChannels) {
        swr_free(&m_Swr);
        AVChannelLayout outLayout{};
        if (inChannels == m_Channels)
            av_channel_layout_copy(&outLayout, &a_Frame->ch_layout);
        else
            av_channel_layout_default(&outLayout, m_Channels);
        const int ret = swr_alloc_set_opts2(&m_Swr, &outLayout, AV_SAMPLE_FMT_S16, m_Rate, &a_Frame->ch_layout,
                                            AVSampleFormat(a_Frame->format), a_Frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&outLayout);
        if (ret < 0 || swr_init(m_Swr) < 0) {
            swr_free(&m_Swr);
            return AVERROR(EINVAL);
        }
        m_SwrInFormat = a_Frame->format;
        m_SwrInRate = a_Frame->sample_rate;
        m_SwrInChannels = inChannels;
    }
    const int room = swr_get_out_samples(m_Swr, count);
    if (room < 0)
        return room;
    const size_t used = m_Pcm.size();
    m_Pcm.resize(used + size_t(room) * m_Channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_Pcm.data() + used);
    const int made = swr_convert(m_Swr, &out, room, const_cast<const uint8_t**>(a_Frame->extended_data), count);
    if (made < 0) {
        m_Pcm.resize(used);
        return made;
    }
    m_Pcm.resize(used + size_t(made) * m_Channels);
    return made;
}

int CFfDecoder::FlushResampler()
{
    if (!m_Swr)
        return 0;
    const int room = swr_get_out_samples(m_Swr, 0);
    if (room <= 0)
        return 0;
    const size_t used = m_Pcm.size();
    m_Pcm.resize(used + size_t(room) * m_Channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_Pcm.data() + used);
    const int made = swr_convert(m_Swr, &out, room, nullptr, 0);
    m_Pcm.resize(used + size_t(std::max(made, 0)) * m_Channels);
    return std::max(made, 0);
}

int CFfDecoder::DecodeNext()
{
    m_Pcm.clear();
    m_PcmOffset = 0;
    for (;;) {
        int ret = avcodec_receive_frame(m_Codec, m_Frame);
        if (ret == 0) {
            m_BadPackets = 0;
            m_LastPts = m_Frame->pts != AV_NOPTS_VALUE ? m_Frame->pts : m_Frame->best_effort_timestamp;
            const int made = Convert(m_Frame);
            av_frame_unref(m_Frame);
            if (made < 0)
                return made;
            if (m_NeedPts) {
                m_NeedPts = false;
                if (m_LastPts != AV_NOPTS_VALUE)
                    m_Pos = FrameIndexOf(m_LastPts);
                else
                    m_HavePts = false;
            }
            if (made > 0)
                return 1;
            continue;
        }
        if (ret == AVERROR_EOF) {
            if (FlushResampler() > 0)
                return 1;
            m_Ended = true;
            return 0;
        }
        if (ret == AVERROR_INVALIDDATA) {
            if (++m_BadPackets > kMaxBadPackets)
                return ret;
            continue;
        }
        if (ret != AVERROR(EAGAIN))
            return ret;
        if (m_InputEnded) { // drained without EOF: nothing more will come
            m_Ended = true;
            return 0;
        }

        ret = av_read_frame(m_Fmt, m_Packet);
        if (ret < 0) {
            if (ret == AVERROR_EOF || avio_feof(m_Fmt->pb)) {
                avcodec_send_packet(m_Codec, nullptr);
                m_InputEnded = true;
                continue;
            }
            if (ret == AVERROR(EAGAIN))
                continue;
            AD_LOG(kLog_Error, "CFfDecoder::DecodeNext", "read error: %s\n", ErrText(ret).c_str());
            return ret;
        }
        if (m_Packet->stream_index != m_Stream) {
            av_packet_unref(m_Packet);
            continue;
        }
        ret = avcodec_send_packet(m_Codec, m_Packet);
        av_packet_unref(m_Packet);
        if (ret == AVERROR_INVALIDDATA) {
            // A damaged packet is skipped, as a straight decode by the command line does.
            if (++m_BadPackets > kMaxBadPackets) {
                AD_LOG(kLog_Error, "CFfDecoder::DecodeNext", "too many undecodable packets\n");
                return ret;
            }
            continue;
        }
        if (ret < 0 && ret != AVERROR(EAGAIN)) {
            AD_LOG(kLog_Error, "CFfDecoder::DecodeNext", "decode error: %s\n", ErrText(ret).c_str());
            return ret;
        }
    }
}

int CFfDecoder::ReadFrames(void* a_Out, int a_MaxFrames)
{
    if (!IsOpen() || !a_Out || a_MaxFrames < 0)
        return -1;
    if (m_Error < 0)
        return m_Error;
    uint8_t* out = static_cast<uint8_t*>(a_Out);
    int done = 0;
    while (done < a_MaxFrames) {
        const size_t avail = (m_Pcm.size() - m_PcmOffset) / size_t(m_Channels);
        if (avail == 0) {
            if (m_Ended)
                break;
            const int ret = DecodeNext();
            if (ret < 0) {
                m_Error = ret;
                return done > 0 ? done : ret;
            }
            if (ret == 0)
                break;
            continue;
        }
        const int n = int(std::min<size_t>(avail, size_t(a_MaxFrames - done)));
        const size_t samples = size_t(n) * m_Channels;
        const int16_t* src = m_Pcm.data() + m_PcmOffset;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        for (size_t i = 0; i < samples; ++i) {
            const uint16_t v = uint16_t(src[i]);
            out[2 * i] = uint8_t(v);
            out[2 * i + 1] = uint8_t(v >> 8);
        }
#else
        std::memcpy(out, src, samples * 2);
#endif
        out += samples * 2;
        m_PcmOffset += samples;
        m_Pos += n;
        done += n;
    }
    return done;
}

void CFfDecoder::ResetDecoding()
{
    avcodec_flush_buffers(m_Codec);
    swr_free(&m_Swr);
    m_SwrInFormat = -1;
    m_Pcm.clear();
    m_PcmOffset = 0;
    m_InputEnded = m_Ended = false;
    m_BadPackets = 0;
    m_Error = 0;
}

int CFfDecoder::SkipTo(int64_t a_Target)
{
    while (m_Pos < a_Target) {
        const size_t avail = (m_Pcm.size() - m_PcmOffset) / size_t(m_Channels);
        if (avail == 0) {
            if (m_Ended)
                return 0;
            const int ret = DecodeNext();
            if (ret < 0) {
                m_Error = ret;
                return ret;
            }
            if (ret == 0)
                return 0; // the target lies past the end
            continue;
        }
        const int64_t n = std::min<int64_t>(int64_t(avail), a_Target - m_Pos);
        m_PcmOffset += size_t(n) * m_Channels;
        m_Pos += n;
    }
    return 0;
}

int CFfDecoder::RewindToStart()
{
    int ret = av_seek_frame(m_Fmt, m_Stream, m_OriginPts, AVSEEK_FLAG_BACKWARD);
    if (ret < 0)
        ret = avformat_seek_file(m_Fmt, -1, INT64_MIN, 0, 0, 0);
    if (ret < 0)
        ret = av_seek_frame(m_Fmt, -1, 0, AVSEEK_FLAG_BYTE);
    ResetDecoding();
    if (ret < 0) {
        AD_LOG(kLog_Error, "CFfDecoder::Seek", "cannot go back to the start: %s\n", ErrText(ret).c_str());
        m_Error = ret;
        return ret;
    }
    m_Pos = 0;
    m_NeedPts = m_HavePts;
    ret = DecodeNext();
    m_NeedPts = false;
    if (ret < 0)
        m_Error = ret;
    return std::min(ret, 0);
}

int CFfDecoder::SeekFromContainer(int64_t a_Target)
{
    AVStream* stream = m_Fmt->streams[m_Stream];
    int64_t preroll = std::max<int64_t>(int64_t(kPrerollSec * m_Rate), stream->codecpar->seek_preroll);
    for (int attempt = 0; attempt < 4 && m_HavePts; ++attempt, preroll *= 4) {
        const int64_t start = a_Target - preroll;
        if (start <= 0)
            break;
        const int64_t ts = m_OriginPts + av_rescale_q(start, AVRational{1, m_Rate}, stream->time_base);
        if (av_seek_frame(m_Fmt, m_Stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
            break;
        ResetDecoding();
        m_NeedPts = true;
        const int ret = DecodeNext();
        m_NeedPts = false;
        if (ret < 0) {
            m_Error = ret;
            return ret;
        }
        if (ret == 0) { // nothing after the seek point: the target lies past the end
            m_Pos = a_Target;
            return 0;
        }
        if (!m_HavePts)
            break;
        if (m_Pos <= start)
            return SkipTo(a_Target);
        // The container landed too late for a full preroll: go further back.
    }
    const int ret = RewindToStart();
    if (ret < 0)
        return ret;
    return SkipTo(a_Target);
}

int CFfDecoder::Seek(int64_t a_Frame)
{
    if (!IsOpen())
        return -1;
    const int64_t target = std::max<int64_t>(a_Frame, 0);
    if (target == m_Pos && m_Error == 0)
        return 0;
    if (target > m_Pos && m_Error == 0 && target - m_Pos <= int64_t(kSkipThroughSec * m_Rate))
        return SkipTo(target);
    return SeekFromContainer(target);
}

} // namespace NmAuralDeck
