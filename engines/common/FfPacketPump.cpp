/*
 * Next alternates between decoder and demuxer: it first asks the decoder for a frame, and only
 * when the decoder wants input does it read a packet of a_Stream and send it. Once reading ends it
 * sends the flush packet and keeps draining until the decoder reports its end. m_BadPackets counts
 * refusals from either side and resets only when a frame comes out.
 */
#include "engines/common/FfPacketPump.h"

#include "engines/api/EngineLog.h"
#include "engines/common/FfInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace NmEngineCommon {

using NmEngineLog::CEngineLog;
using NmEngineLog::kLog_Error;
using NmEngineLog::kLog_Info;

namespace {
// A decoder that refuses this many packets in a row has lost the stream.
const int kMaxBadPackets = 32;
} // namespace

EnFfPump CFfPacketPump::Next(AVFormatContext* a_Fmt, int a_Stream, AVCodecContext* a_Codec, AVPacket* a_Packet,
                             AVFrame* a_Frame, int* a_Err)
{
    CEngineLog& log = CEngineLog::Instance();
    for (;;) {
        // Asking before reading returns frames an earlier packet left in the decoder before any
        // new packet is read.
        int ret = avcodec_receive_frame(a_Codec, a_Frame);
        if (ret == 0) {
            m_BadPackets = 0;
            return kFfPump_Frame;
        }
        if (ret == AVERROR_EOF)
            return kFfPump_End;
        if (ret == AVERROR_INVALIDDATA) {
            // With kMaxBadPackets at 32, the 33rd refusal in a row fails; any frame in between
            // starts the count again.
            if (++m_BadPackets > kMaxBadPackets) {
                *a_Err = ret;
                return kFfPump_DecodeError;
            }
            continue;
        }
        if (ret != AVERROR(EAGAIN)) {
            *a_Err = ret;
            return kFfPump_DecodeError;
        }
        if (m_InputEnded) // drained without EOF: nothing more will come
            return kFfPump_Drained;

        ret = av_read_frame(a_Fmt, a_Packet);
        if (ret < 0) {
            const bool cutShort = m_CutShortEnds && ret == AVERROR_INVALIDDATA;
            // avio_feof also ends the input when the demuxer reports some other error right at the
            // file's end.
            if (ret == AVERROR_EOF || avio_feof(a_Fmt->pb) || cutShort) {
                if (m_CutShortEnds && ret != AVERROR_EOF)
                    log.Log(kLog_Info, m_Where, "input ends early: %s\n", AvErrText(ret).c_str());
                // The null packet puts the decoder in draining mode, after which receive_frame
                // gives out the remaining frames and then EOF.
                avcodec_send_packet(a_Codec, nullptr);
                m_InputEnded = true;
                continue;
            }
            if (ret == AVERROR(EAGAIN))
                continue;
            log.Log(kLog_Error, m_Where, "read error: %s\n", AvErrText(ret).c_str());
            *a_Err = ret;
            return kFfPump_ReadError;
        }
        // Packets of other streams never reach the decoder.
        if (a_Packet->stream_index != a_Stream) {
            av_packet_unref(a_Packet);
            continue;
        }
        ret = avcodec_send_packet(a_Codec, a_Packet);
        av_packet_unref(a_Packet);
        if (ret == AVERROR_INVALIDDATA) {
            if (++m_BadPackets > kMaxBadPackets) {
                log.Log(kLog_Error, m_Where, "too many undecodable packets\n");
                *a_Err = ret;
                return kFfPump_DecodeError;
            }
            continue;
        }
        if (ret < 0 && ret != AVERROR(EAGAIN)) {
            log.Log(kLog_Error, m_Where, "decode error: %s\n", AvErrText(ret).c_str());
            *a_Err = ret;
            return kFfPump_DecodeError;
        }
    }
}

} // namespace NmEngineCommon
