/*
 * Decodes the best audio stream of a file to interleaved 16-bit PCM and returns only the byte
 * count, discarding the samples. FFmpeg's demuxer feeds packets to the decoder, each decoded frame
 * is converted by swresample into a reused buffer, and an optional millisecond window limits what
 * is counted.
 */
#include "benchmarks/BareDecode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <vector>

namespace ParlaBench {

int64_t BareDecode(const std::string& aPath, std::optional<int> aBeginMs, std::optional<int> aSpanMs)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, aPath.c_str(), nullptr, nullptr) < 0)
        return -1;
    AVCodecContext* codecCtx = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwrContext* swr = nullptr;
    std::vector<uint8_t> pcm;
    int64_t bytes = -1;
    const AVCodec* codec = nullptr;
    int stream = -1;
    // The conditions short-circuit: if any step fails, bytes stays -1 and control falls through to
    // the shared cleanup.
    if (packet && frame && avformat_find_stream_info(fmt, nullptr) >= 0 &&
        (stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)) >= 0 &&
        (codecCtx = avcodec_alloc_context3(codec)) != nullptr &&
        avcodec_parameters_to_context(codecCtx, fmt->streams[stream]->codecpar) >= 0) {
        codecCtx->thread_count = 1;
        const AVRational tb = fmt->streams[stream]->time_base;
        codecCtx->pkt_timebase = tb;
        // Milliseconds are converted to stream ticks; with a time base of 1/44100, a begin of 1500
        // ms becomes 66150.
        const int64_t beginTs = av_rescale_q(aBeginMs.value_or(0), AVRational{1, 1000}, tb);
        const int64_t endTs =
            av_rescale_q(int64_t(aBeginMs.value_or(0)) + aSpanMs.value_or(0), AVRational{1, 1000}, tb);
        if (avcodec_open2(codecCtx, codec, nullptr) >= 0 &&
            (!aBeginMs || av_seek_frame(fmt, stream, beginTs, AVSEEK_FLAG_BACKWARD) >= 0) &&
            swr_alloc_set_opts2(&swr, &codecCtx->ch_layout, AV_SAMPLE_FMT_S16, codecCtx->sample_rate,
                                &codecCtx->ch_layout, codecCtx->sample_fmt, codecCtx->sample_rate, 0, nullptr) >= 0 &&
            swr_init(swr) >= 0) {
            // Zero is set only once decoder, seek and resampler have all succeeded, so -1 means
            // setup failed.
            bytes = 0;
            // Two bytes per S16 sample per channel, so for stereo a 1024-sample frame counts 4096
            // bytes.
            const int frameBytes = 2 * codecCtx->ch_layout.nb_channels;
            bool done = false;
            auto drain = [&] {
                while (avcodec_receive_frame(codecCtx, frame) == 0) {
                    // The buffer is resized to the resampler's upper bound for this frame, so
                    // swr_convert cannot overrun it.
                    pcm.resize(size_t(swr_get_out_samples(swr, frame->nb_samples)) * frameBytes);
                    uint8_t* out = pcm.data();
                    const int made = swr_convert(swr, &out, frame->nb_samples,
                                                 const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                    // What the seek lands on before the begin is decoded but not asked for.
                    if (!aBeginMs || frame->pts >= beginTs)
                        bytes += int64_t(std::max(made, 0)) * frameBytes;
                    // A frame without a timestamp never ends the span.
                    done = done || (aSpanMs && frame->pts != AV_NOPTS_VALUE && frame->pts >= endTs);
                    av_frame_unref(frame);
                }
            };
            while (!done && av_read_frame(fmt, packet) >= 0) {
                if (packet->stream_index == stream && avcodec_send_packet(codecCtx, packet) >= 0)
                    drain();
                av_packet_unref(packet);
            }
            // A null packet flushes the decoder's buffered frames; this is skipped when the span
            // already ended the read.
            if (!done) {
                avcodec_send_packet(codecCtx, nullptr);
                drain();
            }
        }
    }
    swr_free(&swr);
    avcodec_free_context(&codecCtx);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&fmt);
    return bytes;
}

} // namespace ParlaBench
