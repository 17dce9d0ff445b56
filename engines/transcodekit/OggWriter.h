#pragma once
// Writes planar float PCM as Ogg Vorbis through FFmpeg's libvorbis encoder and Ogg muxer.
// Frames are counted from the file's time 0.
#include <cstdint>
#include <string>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace NmTranscodeKit {

class COggWriter {
public:
    COggWriter() = default;
    ~COggWriter() { Close(); }
    COggWriter(const COggWriter&) = delete;
    COggWriter& operator=(const COggWriter&) = delete;

    // Creates the file. a_Quality is Vorbis quality (-0.1..1.0). 0, or kConvertErr_NoOutputFormat /
    // kConvertErr_UnsupportedOutCodec / kConvertErr_OpenOutCodec / kConvertErr_CreateFile /
    // kConvertErr_WriteFile.
    int Open(const std::string& a_Path, int a_Rate, int a_Channels, double a_Quality);
    // Encodes whole encoder frames from a_Fifo (every sample with a_All); 0 or kConvertErr_WriteFile.
    int Write(AVAudioFifo* a_Fifo, bool a_All);
    // Drains the encoder and writes the trailer; 0 or kConvertErr_WriteFile.
    int Finish();
    // Closes the file, finished or not.
    void Close();
    // The last Open created (or emptied) the file, whether it then succeeded or not.
    bool CreatedFile() const { return m_CreatedFile; }
    // Samples given to the encoder so far.
    int64_t Written() const { return m_Written; }
    static int SampleFormat(); // the AVSampleFormat Write takes

private:
    int Send(AVFrame* a_Frame);

    AVFormatContext* m_Fmt = nullptr;
    AVCodecContext* m_Enc = nullptr;
    AVStream* m_Stream = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
    int m_FrameSize = 0;
    int64_t m_Written = 0;
    bool m_HeaderWritten = false;
    bool m_CreatedFile = false;
};

} // namespace NmTranscodeKit
