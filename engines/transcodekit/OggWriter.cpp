/*
 * Builds an Ogg muxer with the libvorbis encoder, encodes fixed-size frames taken from an audio
 * FIFO, and ends the file with a trailer. Open must succeed before Write and Finish, which refuse
 * work while the header flag is unset. Finish clears that flag, so a second Finish or a later
 * Write returns kConvertErr_Internal. Send is the shared encode loop: it hands one frame, or null
 * to drain, to the encoder and writes every packet the encoder returns. Close frees all of this
 * and runs at the start of Open and on each of its failures.
 */
#include "engines/transcodekit/OggWriter.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"
#include "engines/transcodekit/MediaInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
}

#include <algorithm>

namespace NmTranscodeKit {

// This is the same planar float format Open sets on the encoder, and the FIFO handed to Write must
// hold samples in it.
int COggWriter::SampleFormat() { return AV_SAMPLE_FMT_FLTP; }

void COggWriter::Close()
{
    if (m_Fmt) {
        // avformat_free_context does not close the I/O context, so pb is closed first.
        avio_closep(&m_Fmt->pb);
        avformat_free_context(m_Fmt);
        m_Fmt = nullptr;
    }
    avcodec_free_context(&m_Enc);
    av_frame_free(&m_Frame);
    av_packet_free(&m_Packet);
    m_Stream = nullptr;
    m_FrameSize = 0;
    m_Written = 0;
    // m_CreatedFile is kept as it was, so a caller can still see after Close whether a failed Open
    // left a file behind.
    m_HeaderWritten = false;
}

int COggWriter::Open(const std::string& a_Path, int a_Rate, int a_Channels, double a_Quality)
{
    Close();
    m_CreatedFile = false;
    const char* where = "COggWriter::Open";
    const AVOutputFormat* format = av_guess_format("ogg", nullptr, nullptr);
    if (!format || avformat_alloc_output_context2(&m_Fmt, format, nullptr, nullptr) < 0 || !m_Fmt) {
        TK_LOG(kLog_Error, where, "no Ogg muxer\n");
        return kConvertErr_NoOutputFormat;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
    if (!codec) {
        TK_LOG(kLog_Error, where, "no libvorbis encoder\n");
        Close();
        return kConvertErr_UnsupportedOutCodec;
    }
    m_Stream = avformat_new_stream(m_Fmt, nullptr);
    m_Enc = avcodec_alloc_context3(codec);
    m_Frame = av_frame_alloc();
    m_Packet = av_packet_alloc();
    if (!m_Stream || !m_Enc || !m_Frame || !m_Packet) {
        Close();
        return kConvertErr_Internal;
    }
    m_Enc->sample_rate = a_Rate;
    m_Enc->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&m_Enc->ch_layout, a_Channels);
    // With one tick per sample, a frame's pts is simply the count of samples written before it.
    m_Enc->time_base = AVRational{1, a_Rate};
    // FFmpeg's libvorbis wrapper takes the quality on the command line's -q:a scale, ten times
    // Vorbis quality.
    m_Enc->flags |= AV_CODEC_FLAG_QSCALE;
    // For example, quality 0.4 gives 0.4*10*FF_QP2LAMBDA plus 0.5, which is 472. Quality -0.1
    // gives -118.5, truncated to -118. The +/-0.5 rounds the value to the nearest integer, and
    // values outside -0.1..1.0 are clamped.
    m_Enc->global_quality = int(std::clamp(a_Quality, -0.1, 1.0) * 10.0 * FF_QP2LAMBDA + (a_Quality < 0 ? -0.5 : 0.5));
    // When the muxer sets AVFMT_GLOBALHEADER, it wants the codec headers as extradata rather than
    // in the packets.
    if (m_Fmt->oformat->flags & AVFMT_GLOBALHEADER)
        m_Enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int ret = avcodec_open2(m_Enc, codec, nullptr);
    if (ret < 0) {
        TK_LOG(kLog_Error, where, "cannot open the Vorbis encoder (%d Hz, %d channels): %s\n", a_Rate, a_Channels,
               AvErrText(ret).c_str());
        Close();
        return kConvertErr_OpenOutCodec;
    }
    // An encoder with a variable frame size, or one that reports none, is fed 1024 samples per
    // frame.
    m_FrameSize =
        (m_Enc->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) ? m_Enc->frame_size : 1024;
    if (avcodec_parameters_from_context(m_Stream->codecpar, m_Enc) < 0) {
        Close();
        return kConvertErr_Internal;
    }
    m_Stream->time_base = m_Enc->time_base;

    AVDictionary* opts = nullptr;
    // Only the file protocol is allowed and the path is prefixed with "file:". A path containing
    // ':' is therefore opened as a local file name, not as a URL.
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    ret = avio_open2(&m_Fmt->pb, ("file:" + a_Path).c_str(), AVIO_FLAG_WRITE, nullptr, &opts);
    av_dict_free(&opts);
    if (ret < 0) {
        TK_LOG(kLog_Error, where, "cannot create \"%s\": %s\n", a_Path.c_str(), AvErrText(ret).c_str());
        Close();
        return kConvertErr_CreateFile;
    }
    // This is set as soon as the file exists, so a later failure to write the header still reports
    // that a file was created.
    m_CreatedFile = true;
    ret = avformat_write_header(m_Fmt, nullptr);
    if (ret < 0) {
        TK_LOG(kLog_Error, where, "cannot write to \"%s\": %s\n", a_Path.c_str(), AvErrText(ret).c_str());
        Close();
        return kConvertErr_WriteFile;
    }
    m_HeaderWritten = true;
    return 0;
}

int COggWriter::Send(AVFrame* a_Frame)
{
    // A null frame starts draining. AVERROR_EOF here means draining had already begun, which is
    // not treated as an error.
    int ret = avcodec_send_frame(m_Enc, a_Frame);
    if (ret < 0 && ret != AVERROR_EOF) {
        TK_LOG(kLog_Error, "COggWriter::Write", "encode error: %s\n", AvErrText(ret).c_str());
        return kConvertErr_WriteFile;
    }
    // The loop runs until the encoder wants more input (EAGAIN) or has given out everything (EOF).
    for (;;) {
        ret = avcodec_receive_packet(m_Enc, m_Packet);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return kConvertErr_WriteFile;
        // avformat_write_header may change the stream's time base, so packets are rescaled from
        // the encoder's time base.
        av_packet_rescale_ts(m_Packet, m_Enc->time_base, m_Stream->time_base);
        m_Packet->stream_index = m_Stream->index;
        ret = av_write_frame(m_Fmt, m_Packet);
        av_packet_unref(m_Packet);
        // A write can return success while the buffered I/O has already recorded an error, so
        // pb->error is checked too.
        if (ret < 0 || (m_Fmt->pb && m_Fmt->pb->error < 0)) {
            TK_LOG(kLog_Error, "COggWriter::Write", "write error: %s\n",
                   AvErrText(ret < 0 ? ret : m_Fmt->pb->error).c_str());
            return kConvertErr_WriteFile;
        }
    }
}

int COggWriter::Write(AVAudioFifo* a_Fifo, bool a_All)
{
    if (!m_HeaderWritten)
        return kConvertErr_Internal;
    // For example, 2500 samples with a frame size of 1024 give two frames and leave 452 in the
    // FIFO. With a_All, those 452 go out as a short third frame.
    while (av_audio_fifo_size(a_Fifo) >= m_FrameSize || (a_All && av_audio_fifo_size(a_Fifo) > 0)) {
        const int count = std::min(av_audio_fifo_size(a_Fifo), m_FrameSize);
        // A fresh buffer is taken for each frame, so a buffer the encoder may still reference is
        // not written over.
        av_frame_unref(m_Frame);
        m_Frame->nb_samples = count;
        m_Frame->format = m_Enc->sample_fmt;
        m_Frame->sample_rate = m_Enc->sample_rate;
        av_channel_layout_copy(&m_Frame->ch_layout, &m_Enc->ch_layout);
        if (av_frame_get_buffer(m_Frame, 0) < 0)
            return kConvertErr_Internal;
        if (av_audio_fifo_read(a_Fifo, reinterpret_cast<void**>(m_Frame->data), count) < count)
            return kConvertErr_Internal;
        // The pts counts samples from 0 in the encoder's 1/rate time base.
        m_Frame->pts = m_Written;
        m_Written += count;
        const int ret = Send(m_Frame);
        if (ret != 0)
            return ret;
    }
    return 0;
}

int COggWriter::Finish()
{
    if (!m_HeaderWritten)
        return kConvertErr_Internal;
    // The encoder is drained before the trailer, so its last packets land in the file.
    int ret = Send(nullptr);
    if (ret != 0)
        return ret;
    // The flag is cleared before the trailer, so a later Write or Finish is refused even when the
    // trailer fails.
    m_HeaderWritten = false;
    const int err = av_write_trailer(m_Fmt);
    // The flush pushes buffered bytes to the file before pb->error is read.
    avio_flush(m_Fmt->pb);
    if (err < 0 || m_Fmt->pb->error < 0) {
        TK_LOG(kLog_Error, "COggWriter::Finish", "write error at the end of the file\n");
        return kConvertErr_WriteFile;
    }
    return 0;
}

} // namespace NmTranscodeKit
