/*
 * Decodes one chosen audio stream of a CMediaInput and converts its frames with swresample into a
 * FIFO of the requested rate, channel count and sample format. Open picks the stream and stops the
 * others being demuxed. SetOutput makes the FIFO and sets the target format. Each Decode call
 * pulls one frame through the shared pump, resamples it and appends it to the FIFO, from which the
 * caller takes samples. The resampler is rebuilt whenever an incoming frame's format, rate or
 * channel count differs from the one it was built for. Seek moves the input and clears the
 * decoder, resampler and FIFO state.
 */
#include "engines/transcodekit/StreamDecoder.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"
#include "engines/transcodekit/MediaInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace NmTranscodeKit {

CStreamDecoder::CStreamDecoder() = default;

CStreamDecoder::~CStreamDecoder()
{
    Close();
    // The FIFO survives Close because SetOutput, not Open, makes it, so only the destructor frees
    // it.
    av_audio_fifo_free(m_Fifo);
}

void CStreamDecoder::Close()
{
    swr_free(&m_Swr);
    av_packet_free(&m_Packet);
    av_frame_free(&m_Frame);
    avcodec_free_context(&m_Codec);
    // The FIFO is only emptied here, so the target format set by SetOutput is kept.
    if (m_Fifo)
        av_audio_fifo_reset(m_Fifo);
    // These values force a new resampler to be built for the next frame.
    m_SwrInFmt = -1;
    m_SwrInRate = m_SwrInChannels = 0;
    m_Input = nullptr;
    m_Ordinal = m_Stream = -1;
    m_Ended = false;
    m_Pump.Reset();
    m_LastSec = m_LastEndSec = 0;
}

int CStreamDecoder::Open(CMediaInput& a_Input, int a_Ordinal, const char* a_Where)
{
    Close();
    const int index = a_Input.StreamIndex(a_Ordinal);
    if (index < 0) {
        TK_LOG(kLog_Error, a_Where, "no audio stream %d\n", a_Ordinal);
        return kConvertErr_NoAudioTrack;
    }
    AVFormatContext* fmt = a_Input.Fmt();
    AVStream* stream = fmt->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        TK_LOG(kLog_Error, a_Where, "no decoder for audio stream %d (%s)\n", a_Ordinal,
               avcodec_get_name(stream->codecpar->codec_id));
        return kConvertErr_NoDecoder;
    }
    m_Codec = avcodec_alloc_context3(codec);
    m_Frame = av_frame_alloc();
    m_Packet = av_packet_alloc();
    if (!m_Codec || !m_Frame || !m_Packet) {
        Close();
        return kConvertErr_Internal;
    }
    // A decoder that still reports no rate or no channels after opening counts as failed, because
    // resampling needs both.
    bool opened = avcodec_parameters_to_context(m_Codec, stream->codecpar) >= 0;
    if (opened) {
        // pkt_timebase tells the decoder which time base the packet timestamps use.
        m_Codec->pkt_timebase = stream->time_base;
        opened = avcodec_open2(m_Codec, codec, nullptr) >= 0 && m_Codec->sample_rate > 0 &&
                 m_Codec->ch_layout.nb_channels > 0;
    }
    if (!opened) {
        TK_LOG(kLog_Error, a_Where, "cannot open the decoder of audio stream %d\n", a_Ordinal);
        Close();
        return kConvertErr_OpenDecoder;
    }
    // Only the chosen stream is demuxed.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        fmt->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    // These are set only on success. EndSec, Decode and Seek all read through m_Input.
    m_Input = &a_Input;
    m_Ordinal = a_Ordinal;
    m_Stream = index;
    return 0;
}

double CStreamDecoder::EndSec() const
{
    if (!m_Input)
        return 0;
    const AVStream* stream = m_Input->Fmt()->streams[m_Stream];
    // The stream's duration is counted from where the stream starts after the container's start.
    // For example, a stream starting at 2 s in a container starting at 0.5 s, lasting 60 s, gives
    // 1.5 + 60 = 61.5.
    if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE) {
        double start = 0;
        if (stream->start_time != AV_NOPTS_VALUE)
            start = std::max(0.0, stream->start_time * av_q2d(stream->time_base) - m_Input->StartSec());
        return start + stream->duration * av_q2d(stream->time_base);
    }
    // Matroska keeps where a stream ends only as a tag, "HH:MM:SS.nnnnnnnnn" on the file's clock.
    if (const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0)) {
        int hours = 0, minutes = 0;
        double seconds = 0;
        // For example, "00:01:30.500000000" gives 90.5 s, less the container's start, and never
        // below 0.
        if (std::sscanf(tag->value, "%d:%d:%lf", &hours, &minutes, &seconds) == 3 && hours >= 0 && minutes >= 0 &&
            seconds >= 0)
            return std::max(0.0, hours * 3600.0 + minutes * 60.0 + seconds - m_Input->StartSec());
    }
    // As a last resort this falls back to the container's length, which is 0 when unknown.
    return m_Input->DurationSec();
}

int CStreamDecoder::SetOutput(int a_Rate, int a_Channels, int a_SampleFmt)
{
    // Any resampler built for the previous target is dropped, and the next frame builds a new one.
    swr_free(&m_Swr);
    m_SwrInFmt = -1;
    av_audio_fifo_free(m_Fifo);
    // The FIFO starts with room for 4096 samples and grows as samples are written. Allocation
    // failure is reported as kConvertErr_InitResample.
    m_Fifo = av_audio_fifo_alloc(AVSampleFormat(a_SampleFmt), a_Channels, 4096);
    m_OutRate = a_Rate;
    m_OutChannels = a_Channels;
    m_OutFmt = a_SampleFmt;
    return m_Fifo ? 0 : kConvertErr_InitResample;
}

int CStreamDecoder::Resample(const AVFrame* a_Frame)
{
    // A null frame never rebuilds the resampler; it only flushes the current one.
    if (a_Frame && (!m_Swr || a_Frame->format != m_SwrInFmt || a_Frame->sample_rate != m_SwrInRate ||
                    a_Frame->ch_layout.nb_channels != m_SwrInChannels)) {
        // The format changed mid-stream: what the old resampler still holds is given out first.
        if (m_Swr && Resample(nullptr) != 0)
            return kConvertErr_ConvertSampleFmt;
        // The recursive flush call passes null, so it never enters this block and cannot loop.
        swr_free(&m_Swr);
        AVChannelLayout outLayout{};
        av_channel_layout_default(&outLayout, m_OutChannels);
        AVChannelLayout inLayout{};
        // Input with an unspecified channel order is given the default layout for its channel
        // count, so that swresample has a layout to remix from.
        if (a_Frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&inLayout, a_Frame->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&inLayout, &a_Frame->ch_layout);
        const int ret = swr_alloc_set_opts2(&m_Swr, &outLayout, AVSampleFormat(m_OutFmt), m_OutRate, &inLayout,
                                            AVSampleFormat(a_Frame->format), a_Frame->sample_rate, 0, nullptr);
        // The resampler holds its own copies of the layouts, so the local layouts are released on
        // every path.
        av_channel_layout_uninit(&outLayout);
        av_channel_layout_uninit(&inLayout);
        if (ret < 0 || swr_init(m_Swr) < 0) {
            swr_free(&m_Swr);
            TK_LOG(kLog_Error, "CStreamDecoder::Resample", "cannot convert %d Hz %d channels to %d Hz %d channels\n",
                   a_Frame->sample_rate, a_Frame->ch_layout.nb_channels, m_OutRate, m_OutChannels);
            return kConvertErr_InitResample;
        }
        // These record what the resampler was built for, so the next frame can be compared against
        // them.
        m_SwrInFmt = a_Frame->format;
        m_SwrInRate = a_Frame->sample_rate;
        m_SwrInChannels = a_Frame->ch_layout.nb_channels;
    }
    // A flush with no resampler, because nothing was decoded yet, has nothing to give out.
    if (!m_Swr)
        return 0;
    const int inCount = a_Frame ? a_Frame->nb_samples : 0;
    // This is an upper bound on output for this input plus what the resampler still buffers. With
    // null input it is the flush amount.
    const int room = swr_get_out_samples(m_Swr, inCount);
    if (room < 0)
        return kConvertErr_ConvertSampleFmt;
    if (room == 0)
        return 0;
    uint8_t** planes = nullptr;
    // The planes are freed below on every path after this allocation.
    if (av_samples_alloc_array_and_samples(&planes, nullptr, m_OutChannels, room, AVSampleFormat(m_OutFmt), 0) < 0)
        return kConvertErr_Internal;
    const int made = swr_convert(m_Swr, planes, room,
                                 a_Frame ? const_cast<const uint8_t**>(a_Frame->extended_data) : nullptr, inCount);
    int ret = 0;
    if (made < 0)
        ret = kConvertErr_ConvertSampleFmt;
    else if (made > 0 && av_audio_fifo_write(m_Fifo, reinterpret_cast<void**>(planes), made) < made)
        ret = kConvertErr_Internal;
    av_freep(&planes[0]);
    av_freep(&planes);
    return ret;
}

int CStreamDecoder::Decode()
{
    if (!m_Codec || !m_Fifo)
        return kConvertErr_Internal;
    if (m_Ended)
        return 0;
    int err = 0;
    // The pump reads packets of m_Stream and returns either one decoded frame, the end of the
    // stream, or an error.
    switch (m_Pump.Next(m_Input->Fmt(), m_Stream, m_Codec, m_Packet, m_Frame, &err)) {
    case NmEngineCommon::kFfPump_Frame: {
        const AVStream* stream = m_Input->Fmt()->streams[m_Stream];
        const int64_t pts = m_Frame->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE) {
            // The timestamp is in seconds from the container's start. NaN marks a frame that has
            // none.
            m_LastSec = pts * av_q2d(stream->time_base) - m_Input->StartSec();
        } else {
            m_LastSec = std::nan("");
        }
        const double frameSec = m_Frame->sample_rate > 0 ? double(m_Frame->nb_samples) / m_Frame->sample_rate : 0;
        // A frame without a timestamp extends the previous end by its own length. For example,
        // 1024 samples at 48000 Hz add about 0.0213 s.
        m_LastEndSec = std::isnan(m_LastSec) ? m_LastEndSec + frameSec : m_LastSec + frameSec;
        const int code = Resample(m_Frame);
        av_frame_unref(m_Frame);
        // A return of 1 means samples were added and more may follow. A return of 0 means the
        // stream has ended.
        return code != 0 ? code : 1;
    }
    case NmEngineCommon::kFfPump_End:
    case NmEngineCommon::kFfPump_Drained: {
        // End and drained both flush the resampler's tail once. After that, m_Ended makes later
        // calls return 0 at once.
        m_Ended = true;
        const int code = Resample(nullptr);
        return code != 0 ? code : 0;
    }
    case NmEngineCommon::kFfPump_DecodeError:
        return kConvertErr_DecodeAudio;
    case NmEngineCommon::kFfPump_ReadError:
        break;
    }
    return kConvertErr_Decoding;
}

int CStreamDecoder::Seek(double a_Sec)
{
    if (!m_Codec)
        return kConvertErr_Internal;
    const AVStream* stream = m_Input->Fmt()->streams[m_Stream];
    // For example, 10 s on a container starting at 0 with a 1/1000 time base gives tick 10000.
    // Flooring keeps a backward seek at or before the target.
    const double sec = std::max(0.0, a_Sec) + m_Input->StartSec();
    const int64_t ts = int64_t(std::floor(sec / av_q2d(stream->time_base)));
    int ret = av_seek_frame(m_Input->Fmt(), m_Stream, ts, AVSEEK_FLAG_BACKWARD);
    if (ret < 0)
        ret = av_seek_frame(m_Input->Fmt(), m_Stream, ts, AVSEEK_FLAG_ANY | AVSEEK_FLAG_BACKWARD);
    // State is cleared whether or not the seek succeeded, so output from before the seek is never
    // mixed with what follows.
    avcodec_flush_buffers(m_Codec);
    swr_free(&m_Swr);
    m_SwrInFmt = -1;
    if (m_Fifo)
        av_audio_fifo_reset(m_Fifo);
    m_Ended = false;
    m_Pump.Reset();
    if (ret < 0) {
        TK_LOG(kLog_Error, "CStreamDecoder::Seek", "cannot seek to %.3f s: %s\n", a_Sec, AvErrText(ret).c_str());
        return kConvertErr_Decoding;
    }
    return 0;
}

} // namespace NmTranscodeKit
