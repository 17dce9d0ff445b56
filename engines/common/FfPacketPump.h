#pragma once
// Feeds the packets of one stream of a demuxer to its decoder until a frame comes out. A
// damaged packet is skipped, as a straight decode by the ffmpeg command line does, until too
// many come in a row. Keeps only its own counters; the caller owns every FFmpeg object.
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace NmEngineCommon {

enum EnFfPump {
    kFfPump_Frame,       // a_Frame holds the next frame
    kFfPump_End,         // the decoder gave out everything it had
    kFfPump_Drained,     // the input ended and the decoder has nothing more, without saying so
    kFfPump_DecodeError, // *a_Err holds FFmpeg's code
    kFfPump_ReadError,   // *a_Err holds FFmpeg's code
};

class CFfPacketPump {
public:
    // a_Where names the caller in the engine's log. With a_CutShortEnds an input whose data
    // breaks off ends there (logged as information) instead of failing with a read error.
    CFfPacketPump(const char* a_Where, bool a_CutShortEnds) : m_Where(a_Where), m_CutShortEnds(a_CutShortEnds) {}

    // After a seek, a flush of the decoder or a new decoder.
    void Reset()
    {
        m_BadPackets = 0;
        m_InputEnded = false;
    }

    EnFfPump Next(AVFormatContext* a_Fmt, int a_Stream, AVCodecContext* a_Codec, AVPacket* a_Packet, AVFrame* a_Frame,
                  int* a_Err);

private:
    const char* m_Where;
    bool m_CutShortEnds;
    int m_BadPackets = 0;      // consecutive packets the decoder refused
    bool m_InputEnded = false; // the decoder was sent its flush packet
};

} // namespace NmEngineCommon
