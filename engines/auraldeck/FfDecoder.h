#pragma once
// Decodes the best audio stream of a file to interleaved signed 16-bit PCM at the stream's own
// rate and channel count, with sample-exact positioning: frame n is the n-th frame that a
// straight decode from the start of the file delivers, and Seek(n) makes it the next one read.
// Not thread-safe: one thread at a time.
#include "engines/common/FfInput.h"
#include "engines/common/FfPacketPump.h"

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace NmAuralDeck {

class CFfDecoder {
public:
    CFfDecoder();
    ~CFfDecoder();
    CFfDecoder(const CFfDecoder&) = delete;
    CFfDecoder& operator=(const CFfDecoder&) = delete;

    // 0, or kAudioDllErr_FileNotFound / kAudioDllErr_UnsupportedFile / kAudioDllErr_AllocMem.
    int Open(const char* a_Path);
    void Close();
    bool IsOpen() const { return m_Input.Fmt() != nullptr; }

    int SampleRate() const { return m_Rate; }
    int Channels() const { return m_Channels; }
    int FrameBytes() const { return m_Channels * 2; }
    // Length of the stream in seconds as the container tells it (no decoding); 0 when unknown
    // or too long to hold in 32-bit milliseconds.
    double Duration() const { return m_Duration; }

    // Decodes up to a_MaxFrames frames into a_Out (native-endian int16, interleaved).
    // Returns the frames written, 0 at the end of the stream, negative on a decode error.
    int ReadFrames(void* a_Out, int a_MaxFrames);
    // Makes frame a_Frame (clamped at 0) the next one ReadFrames delivers. A position past the
    // end leaves the decoder at the end. Returns 0, negative when the stream failed.
    int Seek(int64_t a_Frame);
    // The frame ReadFrames delivers next.
    int64_t Position() const { return m_Pos; }

private:
    int DecodeNext(); // 1: m_Pcm holds a new frame; 0: end; <0: error
    int Convert(AVFrame* a_Frame);
    int FlushResampler();
    int SkipTo(int64_t a_Target);
    enum { kAfterSeek_End = 0, kAfterSeek_Placed = 1, kAfterSeek_Untrusted = 2 };
    // After a container seek: decodes until the position is known (kAfterSeek_Placed, m_Pcm
    // holds all decoded since the seek), <0 on error.
    int DecodeAfterContainerSeek();
    int SeekFromContainer(int64_t a_Target);
    int RewindToStart();
    void ResetDecoding();
    int64_t FrameIndexOf(int64_t a_Pts) const;

    NmEngineCommon::CFfInput m_Input;
    NmEngineCommon::CFfPacketPump m_Pump{"CFfDecoder::DecodeNext", false};
    AVCodecContext* m_Codec = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
    SwrContext* m_Swr = nullptr;
    int m_SwrInFormat = -1, m_SwrInRate = 0, m_SwrInChannels = 0;

    int m_Stream = -1;
    int m_Rate = 0;
    int m_Channels = 0;
    double m_Duration = 0;
    int64_t m_OriginPts = 0; // pts of the first frame of a straight decode
    bool m_HavePts = true;   // frames carry timestamps after a container seek

    std::vector<int16_t> m_Pcm; // decoded frames not delivered yet
    size_t m_PcmOffset = 0;     // in samples
    int64_t m_Pos = 0;          // frame index of m_Pcm[m_PcmOffset]
    bool m_NeedPts = false;     // the next decoded frame fixes m_Pos from its timestamp
    bool m_Ended = false;
    int m_Error = 0;       // a decode error stays until the next seek
    int64_t m_LastPts = 0; // timestamp of the last decoded frame
};

} // namespace NmAuralDeck
