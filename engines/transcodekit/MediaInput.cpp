/*
 * Opens a media file through the common FFmpeg input, reads its stream information and records the
 * container indexes of its audio streams in file order, so the decoder and the job address audio
 * streams by ordinal. Close clears that list and the path, so a repeated or failed Open leaves no
 * stale streams behind. PacketsEndSec re-reads packets to find where the data really ends, and
 * leaves the input at its end.
 */
#include "engines/transcodekit/MediaInput.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace NmTranscodeKit {

void CMediaInput::Close()
{
    m_Input.Close();
    m_Audio.clear();
    m_Path.clear();
}

int CMediaInput::Open(const char* a_Path, const char* a_Where)
{
    Close();
    switch (m_Input.Open(a_Path, a_Where)) {
    case NmEngineCommon::kFfOpen_Done:
        break;
    case NmEngineCommon::kFfOpen_NoFile:
        return kConvertErr_OpenInput;
    case NmEngineCommon::kFfOpen_Unsupported:
        return kConvertErr_UnsupportedFormat;
    case NmEngineCommon::kFfOpen_NoMemory:
        return kConvertErr_Internal;
    }
    AVFormatContext* fmt = m_Input.Fmt();
    // Without stream information, codec parameters such as the sample rate may be unset, so the
    // file is closed again and reported as having no input stream.
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        TK_LOG(kLog_Error, a_Where, "no stream information: \"%s\"\n", a_Path);
        Close();
        return kConvertErr_NoInputStream;
    }
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            m_Audio.push_back(int(i));
    m_Path = a_Path;
    return 0;
}

int CMediaInput::StreamIndex(int a_Ordinal) const
{
    // A negative ordinal or one past the count gives -1. For example, with audio at container
    // indexes 1 and 3, ordinal 1 gives 3 and ordinal 2 gives -1.
    return a_Ordinal >= 0 && a_Ordinal < AudioCount() ? m_Audio[size_t(a_Ordinal)] : -1;
}

bool CMediaInput::IsDecodable(int a_Ordinal) const
{
    const int index = StreamIndex(a_Ordinal);
    if (index < 0)
        return false;
    const AVCodecParameters* par = Fmt()->streams[index]->codecpar;
    return avcodec_find_decoder(par->codec_id) && par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
}

double CMediaInput::StartSec() const
{
    // start_time is in AV_TIME_BASE units, so 1500000 gives 1.5 s. An unknown start counts as 0.
    return Fmt() && Fmt()->start_time != AV_NOPTS_VALUE ? Fmt()->start_time / double(AV_TIME_BASE) : 0.0;
}

double CMediaInput::DurationSec() const
{
    return Fmt() && Fmt()->duration > 0 ? Fmt()->duration / double(AV_TIME_BASE) : 0.0;
}

double CMediaInput::PacketsEndSec(double a_FromSec)
{
    AVFormatContext* fmt = Fmt();
    if (!fmt)
        return 0;
    // Turns every stream back on, undoing the discard that CStreamDecoder::Open sets, because the
    // end is taken over all streams.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        fmt->streams[i]->discard = AVDISCARD_DEFAULT;
    // For example, a_FromSec 10 on a container starting at 1.5 s gives 11500000. A negative
    // a_FromSec is clamped to 0 first.
    const int64_t from = int64_t((std::max(0.0, a_FromSec) + StartSec()) * AV_TIME_BASE);
    double end = 0;
    // Where the seek lands past every packet, the file is read from its start.
    for (const int64_t seekTo : {from, int64_t(StartSec() * AV_TIME_BASE)}) {
        // A keyframe seek is tried first, then a seek to any frame. When both fail, this target is
        // skipped.
        if (av_seek_frame(fmt, -1, seekTo, AVSEEK_FLAG_BACKWARD) < 0 &&
            av_seek_frame(fmt, -1, seekTo, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
            continue;
        AVPacket* packet = av_packet_alloc();
        if (!packet)
            return 0;
        bool read = false;
        while (av_read_frame(fmt, packet) >= 0) {
            const AVStream* stream = fmt->streams[packet->stream_index];
            const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (at != AV_NOPTS_VALUE) {
                read = true;
                // A packet ends at its timestamp plus its duration, where a negative duration adds
                // nothing. The end is converted to seconds and shifted so that the container's
                // start is 0.
                const int64_t ticks = at + std::max<int64_t>(0, packet->duration);
                end = std::max(end, ticks * av_q2d(stream->time_base) - StartSec());
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        // One pass that met timestamped packets is enough. Otherwise the loop tries again from the
        // container's start.
        if (read)
            break;
    }
    return end;
}

} // namespace NmTranscodeKit
