#pragma once
// Decodes one audio stream of a CMediaInput and resamples it into a FIFO of the wanted rate,
// channel count and sample format. Not thread-safe: one thread at a time.
#include "engines/common/FfPacketPump.h"

#include <cstdint>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace NmTranscodeKit {

class CMediaInput;

class CStreamDecoder {
public:
    CStreamDecoder();
    ~CStreamDecoder();
    CStreamDecoder(const CStreamDecoder&) = delete;
    CStreamDecoder& operator=(const CStreamDecoder&) = delete;

    // Opens the decoder of audio stream a_Ordinal of a_Input (which must stay open meanwhile).
    // 0, or kConvertErr_NoAudioTrack / kConvertErr_NoDecoder / kConvertErr_OpenDecoder.
    int Open(CMediaInput& a_Input, int a_Ordinal, const char* a_Where);
    void Close();
    bool IsOpen() const { return m_Codec != nullptr; }
    int Ordinal() const { return m_Ordinal; }
    // Where the stream ends, in seconds from the container's start, as the container tells it;
    // 0 when unknown.
    double EndSec() const;

    // The PCM that Decode puts in the FIFO (a_SampleFmt is an AVSampleFormat). 0 or
    // kConvertErr_InitResample.
    int SetOutput(int a_Rate, int a_Channels, int a_SampleFmt);
    AVAudioFifo* Fifo() const { return m_Fifo; }

    // Decodes the next frame into the FIFO: 1 a frame was added, 0 the stream ended (the
    // resampler is drained into the FIFO), or a code (kConvertErr_DecodeAudio,
    // kConvertErr_Decoding, kConvertErr_ConvertSampleFmt).
    int Decode();
    // Time of the first sample of the last decoded frame, in seconds from the container's start;
    // NaN when the frame had no timestamp.
    double LastFrameSec() const { return m_LastSec; }
    double LastFrameEndSec() const { return m_LastEndSec; }

    // Moves to a_Sec from the container's start (the FIFO is emptied); 0 or a code.
    int Seek(double a_Sec);

private:
    int Resample(const AVFrame* a_Frame);

    CMediaInput* m_Input = nullptr;
    int m_Ordinal = -1;
    int m_Stream = -1;
    AVCodecContext* m_Codec = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
    SwrContext* m_Swr = nullptr;
    AVAudioFifo* m_Fifo = nullptr;
    int m_OutRate = 0, m_OutChannels = 0, m_OutFmt = -1;
    int m_SwrInFmt = -1, m_SwrInRate = 0, m_SwrInChannels = 0;
    NmEngineCommon::CFfPacketPump m_Pump{"CStreamDecoder::Decode", true};
    bool m_Ended = false;
    double m_LastSec = 0, m_LastEndSec = 0;
};

} // namespace NmTranscodeKit
