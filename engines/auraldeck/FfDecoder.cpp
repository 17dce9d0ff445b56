/*
 * Decodes one audio stream of a file into interleaved 16-bit PCM at the codec's own rate and
 * channel count. m_Pcm holds the converted samples of the latest decoded frame, m_PcmOffset marks
 * how far reads have consumed them, and m_Pos counts output frames from the first decoded frame's
 * timestamp. Seek either decodes through to the target, seeks in the container with a preroll and
 * a timestamp check, or rewinds to the start and decodes through. A decoding error is latched in
 * m_Error and returned by reads until a seek resets decoding.
 */
#include "engines/auraldeck/FfDecoder.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/auraldeck/EngineLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace NmAuralDeck {

namespace {

// Forward moves up to this many seconds decode through instead of asking the container.
const double kSkipThroughSec = 0.5;
// Audio decoded before the target after a container seek, so that overlapped transforms and bit
// reservoirs are primed exactly as in a straight decode.
const double kPrerollSec = 0.2;
// How much audio after a container seek may be decoded looking for two frames whose timestamps
// agree before the first frame's own is taken.
const double kAnchorSearchSec = 5.0;
// Durations at or above this many seconds do not fit in 32-bit milliseconds.
const double kMaxDurationSec = 2147483647 / 1000.0;

} // namespace

CFfDecoder::CFfDecoder() = default;

CFfDecoder::~CFfDecoder() { Close(); }

void CFfDecoder::Close()
{
    // The libav free functions null the pointers they are given, so Close can run repeatedly and
    // from Open.
    swr_free(&m_Swr);
    av_packet_free(&m_Packet);
    av_frame_free(&m_Frame);
    avcodec_free_context(&m_Codec);
    m_Input.Close();
    m_Stream = -1;
    m_Rate = m_Channels = 0;
    m_Duration = 0;
    m_OriginPts = 0;
    // Timestamps count as usable until a decoded frame without one proves otherwise. Container
    // seeks depend on this.
    m_HavePts = true;
    m_SwrInFormat = -1;
    m_SwrInRate = m_SwrInChannels = 0;
    m_Pcm.clear();
    m_PcmOffset = 0;
    m_Pos = 0;
    m_NeedPts = m_Ended = false;
    m_Pump.Reset();
    m_Error = 0;
}

int CFfDecoder::Open(const char* a_Path)
{
    Close();
    switch (m_Input.Open(a_Path, "CFfDecoder::Open")) {
    case NmEngineCommon::kFfOpen_Done:
        break;
    case NmEngineCommon::kFfOpen_NoFile:
        return kAudioDllErr_FileNotFound;
    case NmEngineCommon::kFfOpen_Unsupported:
        return kAudioDllErr_UnsupportedFile;
    case NmEngineCommon::kFfOpen_NoMemory:
        return kAudioDllErr_AllocMem;
    }
    AVFormatContext* fmt = m_Input.Fmt();

    // Every failure path closes everything, so a failed Open leaves the decoder closed.
    auto fail = [this](int a_Code, const char* a_What) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "%s\n", a_What);
        Close();
        return a_Code;
    };

    if (avformat_find_stream_info(fmt, nullptr) < 0)
        return fail(kAudioDllErr_UnsupportedFile, "no stream information");
    const AVCodec* codec = nullptr;
    m_Stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_Stream < 0 || !codec)
        return fail(kAudioDllErr_UnsupportedFile, "no decodable audio stream");
    // Discarding the other streams keeps the demuxer from handing their packets to the pump.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        if (int(i) != m_Stream)
            fmt->streams[i]->discard = AVDISCARD_ALL;
    AVStream* stream = fmt->streams[m_Stream];

    m_Codec = avcodec_alloc_context3(codec);
    m_Frame = av_frame_alloc();
    m_Packet = av_packet_alloc();
    if (!m_Codec || !m_Frame || !m_Packet)
        return fail(kAudioDllErr_AllocMem, "out of memory");
    if (avcodec_parameters_to_context(m_Codec, stream->codecpar) < 0)
        return fail(kAudioDllErr_UnsupportedFile, "bad codec parameters");
    // The decoder then stamps frames in the stream's time base, which FrameIndexOf assumes.
    m_Codec->pkt_timebase = stream->time_base;
    if (avcodec_open2(m_Codec, codec, nullptr) < 0)
        return fail(kAudioDllErr_UnsupportedFile, "cannot open the decoder");
    m_Rate = m_Codec->sample_rate;
    m_Channels = m_Codec->ch_layout.nb_channels;
    if (m_Rate <= 0 || m_Channels <= 0)
        return fail(kAudioDllErr_UnsupportedFile, "no sample rate or channels");

    if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        m_Duration = stream->duration * av_q2d(stream->time_base);
    else if (fmt->duration > 0)
        m_Duration = fmt->duration / double(AV_TIME_BASE);
    // A damaged header can claim years (a frame count of 0xFFFFFFFF); callers keep durations as
    // 32-bit milliseconds, where such a value would wrap. Unknown is the honest answer.
    if (!(m_Duration >= 0 && m_Duration < kMaxDurationSec)) {
        AD_LOG(kLog_Error, "CFfDecoder::Open", "implausible duration %g s taken as unknown: \"%s\"\n", m_Duration,
               a_Path);
        m_Duration = 0;
    }

    // The first decoded frame fixes the origin of the frame numbering; it stays buffered.
    m_Pos = 0;
    // m_NeedPts is false here, so m_Pos stays 0. The decoded frame stays in m_Pcm and is what the
    // first ReadFrames returns.
    const int ret = DecodeNext();
    if (ret < 0)
        return fail(kAudioDllErr_UnsupportedFile, "the audio stream does not decode");
    // With a timestamp, the first frame becomes frame 0. A first frame without one clears
    // m_HavePts, which turns off container seeks. An empty stream (ret 0) keeps it set.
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
    const AVRational tb = m_Input.Fmt()->streams[m_Stream]->time_base;
    // For example, a time base of 1/1000, rate 44100 and pts 1500 past the origin give frame
    // 66150. PASS_MINMAX leaves INT64_MIN and INT64_MAX unscaled.
    return av_rescale_q_rnd(a_Pts - m_OriginPts, tb, AVRational{1, m_Rate},
                            AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

int CFfDecoder::Convert(AVFrame* a_Frame)
{
    const int inChannels = a_Frame->ch_layout.nb_channels;
    const int count = a_Frame->nb_samples;
    if (count <= 0)
        return 0;
    // Packed S16 with matching rate and channels is already the output layout, so it is copied
    // without the resampler.
    if (a_Frame->format == AV_SAMPLE_FMT_S16 && inChannels == m_Channels && a_Frame->sample_rate == m_Rate) {
        const size_t samples = size_t(count) * m_Channels;
        m_Pcm.resize(m_Pcm.size() + samples);
        std::memcpy(m_Pcm.data() + m_Pcm.size() - samples, a_Frame->data[0], samples * 2);
        return count;
    }
    // The resampler is rebuilt whenever the input format, rate or channel count changes. Frames of
    // a different channel count are mixed to the default layout of m_Channels.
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
    // room is an upper bound. m_Pcm grows by that much and is cut back to what swr_convert
    // actually produced.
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
    // This is the count of output frames appended, which differs from the input count when
    // resampling.
    return made;
}

int CFfDecoder::FlushResampler()
{
    if (!m_Swr)
        return 0;
    // At the end of the stream this drains samples the resampler still holds. A conversion error
    // counts as nothing left.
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
    // Returns 1 once m_Pcm holds at least one frame, 0 at the end (m_Ended set), or a negative
    // error. Frames that yield no samples are skipped.
    m_Pcm.clear();
    m_PcmOffset = 0;
    for (;;) {
        int err = 0;
        switch (m_Pump.Next(m_Input.Fmt(), m_Stream, m_Codec, m_Packet, m_Frame, &err)) {
        case NmEngineCommon::kFfPump_Frame: {
            m_LastPts = m_Frame->pts != AV_NOPTS_VALUE ? m_Frame->pts : m_Frame->best_effort_timestamp;
            const int made = Convert(m_Frame);
            av_frame_unref(m_Frame);
            if (made < 0)
                return made;
            // Set only by RewindToStart. The first frame after the rewind re-bases m_Pos on its
            // timestamp, and a missing timestamp turns off container seeks.
            if (m_NeedPts) {
                m_NeedPts = false;
                if (m_LastPts != AV_NOPTS_VALUE)
                    m_Pos = FrameIndexOf(m_LastPts);
                else
                    m_HavePts = false;
            }
            if (made > 0)
                return 1;
            break;
        }
        case NmEngineCommon::kFfPump_End:
            // Samples left in the resampler come out as one last block before the end is reported.
            if (FlushResampler() > 0)
                return 1;
            m_Ended = true;
            return 0;
        case NmEngineCommon::kFfPump_Drained:
            m_Ended = true;
            return 0;
        case NmEngineCommon::kFfPump_DecodeError:
        case NmEngineCommon::kFfPump_ReadError:
            return err;
        }
    }
}

int CFfDecoder::ReadFrames(void* a_Out, int a_MaxFrames)
{
    if (!IsOpen() || !a_Out || a_MaxFrames < 0)
        return -1;
    // After an error, every call returns it until a seek calls ResetDecoding.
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
                // Frames already copied are returned first, and the saved error surfaces on the
                // next call.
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
        // The low byte goes first, so the output is little-endian on either byte order.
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
    // m_Pos is left to the caller. With m_SwrInFormat at -1 the next converted frame rebuilds the
    // resampler.
    avcodec_flush_buffers(m_Codec);
    swr_free(&m_Swr);
    m_SwrInFormat = -1;
    m_Pcm.clear();
    m_PcmOffset = 0;
    m_Ended = false;
    m_Pump.Reset();
    m_Error = 0;
}

int CFfDecoder::SkipTo(int64_t a_Target)
{
    // Discards decoded frames until m_Pos reaches the target. If the stream ends first, m_Pos
    // stays short and later reads return 0 frames.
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
    // Fallbacks in turn: the stream's origin timestamp, the first timestamp over all streams, then
    // byte 0.
    int ret = av_seek_frame(m_Input.Fmt(), m_Stream, m_OriginPts, AVSEEK_FLAG_BACKWARD);
    if (ret < 0)
        ret = avformat_seek_file(m_Input.Fmt(), -1, INT64_MIN, 0, 0, 0);
    if (ret < 0)
        ret = av_seek_frame(m_Input.Fmt(), -1, 0, AVSEEK_FLAG_BYTE);
    // Decoding is reset even when every seek fails, and the error is then latched.
    ResetDecoding();
    if (ret < 0) {
        AD_LOG(kLog_Error, "CFfDecoder::Seek", "cannot go back to the start: %s\n",
               NmEngineCommon::AvErrText(ret).c_str());
        m_Error = ret;
        return ret;
    }
    m_Pos = 0;
    // If the first frame carries a timestamp, it re-bases m_Pos. Otherwise counting starts at 0.
    m_NeedPts = m_HavePts;
    ret = DecodeNext();
    m_NeedPts = false;
    if (ret < 0)
        m_Error = ret;
    // A decoded block (1) maps to success (0).
    return std::min(ret, 0);
}

// Timestamps right after a container seek are not to be trusted: Ogg times the page it lands on
// without knowing the block before it (448 frames off at 44.1 kHz after a long block), and its
// last page only from the seek's estimate. The position comes from a frame of a later packet
// (a later page in Ogg) whose timestamp the next frame confirms, counting back what came before.
int CFfDecoder::DecodeAfterContainerSeek()
{
    m_Pcm.clear();
    m_PcmOffset = 0;
    const AVRational tb = m_Input.Fmt()->streams[m_Stream]->time_base;
    const double perTick = av_q2d(tb) * m_Rate;
    // slack is the frames one time-base tick spans, rounded up. For example, 1/1000 at 44100 Hz
    // gives 45. A time base of exactly 1/rate requires exact agreement.
    const int64_t slack = perTick == 1.0 ? 0 : int64_t(std::ceil(perTick));
    // At 44100 Hz the search gives up after 220500 frames.
    const int64_t cap = int64_t(kAnchorSearchSec * m_Rate);

    bool first = true;
    int64_t firstPkt = -1, firstPts = AV_NOPTS_VALUE;
    bool haveCand = false;
    int64_t candPts = 0, candBefore = 0, candCount = 0;
    int64_t made = 0; // frames in m_Pcm
    for (;;) {
        int err = 0;
        switch (m_Pump.Next(m_Input.Fmt(), m_Stream, m_Codec, m_Packet, m_Frame, &err)) {
        case NmEngineCommon::kFfPump_Frame: {
            const int64_t pts = m_Frame->pts != AV_NOPTS_VALUE ? m_Frame->pts : m_Frame->best_effort_timestamp;
            const int64_t pkt = m_Frame->pkt_pos;
            const int count = m_Frame->nb_samples;
            const int got = Convert(m_Frame);
            av_frame_unref(m_Frame);
            if (got < 0)
                return got;
            // Frames without samples neither anchor nor count.
            if (count <= 0)
                break;
            m_LastPts = pts;
            if (pts == AV_NOPTS_VALUE) {
                m_HavePts = false;
                return kAfterSeek_Untrusted;
            }
            // The candidate is confirmed when this frame starts within slack of where the
            // candidate's samples end. m_Pos is then the index of the first buffered frame.
            // Example: a candidate at index 50000 with 1152 frames decoded before it, followed by
            // a frame at 51152, gives m_Pos 48848.
            if (haveCand && std::abs(FrameIndexOf(pts) - FrameIndexOf(candPts) - candCount) <= slack) {
                m_Pos = FrameIndexOf(candPts) - candBefore;
                return kAfterSeek_Placed;
            }
            // Neither the first frame nor another frame from the first frame's packet can anchor.
            // An unknown packet position allows it.
            haveCand = !first && (pkt < 0 || pkt != firstPkt);
            candPts = pts;
            candBefore = made;
            candCount = count;
            if (first) {
                first = false;
                firstPkt = pkt;
                firstPts = pts;
            }
            // m_Pcm keeps everything since the seek, and SkipTo later discards up to the target.
            made += got;
            if (made > cap) { // no agreeing timestamps this far on: take the first as it is
                m_Pos = FrameIndexOf(firstPts);
                return kAfterSeek_Placed;
            }
            break;
        }
        case NmEngineCommon::kFfPump_End:
        case NmEngineCommon::kFfPump_Drained:
            // The last page of an Ogg stream reached by a seek has only estimated timestamps.
            return made > 0 ? kAfterSeek_Untrusted : kAfterSeek_End;
        case NmEngineCommon::kFfPump_DecodeError:
        case NmEngineCommon::kFfPump_ReadError:
            return err;
        }
    }
}

int CFfDecoder::SeekFromContainer(int64_t a_Target)
{
    AVStream* stream = m_Input.Fmt()->streams[m_Stream];
    // The preroll is at least kPrerollSec or the codec's own seek preroll. It grows fourfold per
    // attempt, e.g. 8820, 35280, 141120 and 564480 frames at 44100 Hz.
    int64_t preroll = std::max<int64_t>(int64_t(kPrerollSec * m_Rate), stream->codecpar->seek_preroll);
    for (int attempt = 0; attempt < 4 && m_HavePts; ++attempt, preroll *= 4) {
        const int64_t start = a_Target - preroll;
        // A target within the preroll of the start is reached by rewinding instead.
        if (start <= 0)
            break;
        const int64_t ts = m_OriginPts + av_rescale_q(start, AVRational{1, m_Rate}, stream->time_base);
        if (av_seek_frame(m_Input.Fmt(), m_Stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
            break;
        ResetDecoding();
        const int ret = DecodeAfterContainerSeek();
        if (ret < 0) {
            m_Error = ret;
            return ret;
        }
        // Marking the end with m_Pos at the target makes reads return nothing.
        if (ret == kAfterSeek_End) { // nothing after the seek point: the target lies past the end
            m_Pcm.clear();
            m_PcmOffset = 0;
            m_Ended = true;
            m_Pos = a_Target;
            return 0;
        }
        if (!m_HavePts)
            break;
        // The landing is accepted only if the whole preroll lies before the target.
        if (ret == kAfterSeek_Placed && m_Pos <= start)
            return SkipTo(a_Target);
        // The container landed too late for a full preroll, or where its times cannot be
        // trusted: go further back.
    }
    // When the container seeks fail or are not trusted, decoding from the start always reaches the
    // exact frame.
    const int ret = RewindToStart();
    if (ret < 0)
        return ret;
    return SkipTo(a_Target);
}

int CFfDecoder::Seek(int64_t a_Frame)
{
    if (!IsOpen())
        return -1;
    // Negative targets clamp to frame 0. Staying put is a no-op unless an error is latched, in
    // which case a real seek runs and clears it.
    const int64_t target = std::max<int64_t>(a_Frame, 0);
    if (target == m_Pos && m_Error == 0)
        return 0;
    // Forward moves of up to half a second (24000 frames at 48 kHz) decode through. Backward and
    // longer moves go through the container.
    if (target > m_Pos && m_Error == 0 && target - m_Pos <= int64_t(kSkipThroughSec * m_Rate))
        return SkipTo(target);
    return SeekFromContainer(target);
}

} // namespace NmAuralDeck
