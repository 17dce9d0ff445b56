/*
 * Implements the preview decoder. OpenFile opens the input and picks the first audio stream that
 * decodes. SelectLocked opens the decoder for a stream in the current output format and seeks it
 * to 0. Read takes decoded frames from the decoder's FIFO into the caller's buffer. After a seek
 * or selection, m_SkipToSec makes Read drop samples before the target, or give silence when the
 * stream starts later. Each public method but Release takes m_Lock, and SelectLocked expects the
 * caller to hold it.
 */
#include "engines/transcodekit/AudioProvider.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace NmTranscodeKit {

int CAudioProvider::Release(int a_Flag)
{
    // Only flag 1 deletes the object; any other value leaves it alive and returns -1.
    if (a_Flag != 1)
        return -1;
    delete this;
    return 0;
}

void CAudioProvider::Log(int a_Level, const char* a_Text)
{
    // Log is called with m_Lock held, so the callback runs under the lock.
    if (m_Callback)
        m_Callback->OnLog(a_Level, a_Text);
    else
        TK_LOG(a_Level, "CAudioProvider", "%s", a_Text);
}

void CAudioProvider::SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* a_Callback)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Callback = a_Callback;
}

int CAudioProvider::OpenFile(const char* a_Path)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Decoder.Close();
    m_Error = 0;
    m_SkipToSec = -1;
    m_SilenceFrames = 0;
    int ret = m_Input.Open(a_Path, "CAudioProvider::OpenFile");
    if (ret != 0) {
        Log(kLog_Error, (std::string("cannot open \"") + (a_Path ? a_Path : "") + "\"\n").c_str());
        return ret;
    }
    // The first stream that decodes is ready at once; a file without one still opens, so that
    // its streams can be counted.
    for (int i = 0; i < m_Input.AudioCount(); ++i)
        if (m_Input.IsDecodable(i) && SelectLocked(i) == 0)
            break;
    return 0;
}

void CAudioProvider::CloseFile()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Decoder.Close();
    m_Input.Close();
    m_Error = 0;
    m_SkipToSec = -1;
    m_SilenceFrames = 0;
}

int CAudioProvider::GetStreamCount()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Input.AudioCount();
}

int CAudioProvider::GetDecodableStreamCount()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    int count = 0;
    for (int i = 0; i < m_Input.AudioCount(); ++i)
        count += m_Input.IsDecodable(i) ? 1 : 0;
    return count;
}

int CAudioProvider::SelectLocked(int a_Stream)
{
    // Skip, silence and error state are cleared before opening, so a failed open keeps none of the
    // previous stream's state.
    m_Error = 0;
    m_SkipToSec = -1;
    m_SilenceFrames = 0;
    if (!m_Input.IsOpen())
        return kConvertErr_NoInputStream;
    int ret = m_Decoder.Open(m_Input, a_Stream, "CAudioProvider::SelectStream");
    // Another stream was read before: start this one from the file's beginning (a file that
    // cannot seek is read from where it stands).
    if (ret == 0)
        ret = m_Decoder.SetOutput(m_Rate, m_Channels, AV_SAMPLE_FMT_S16);
    // If the seek to 0 fails, the decoder stays open and m_SkipToSec stays -1, so no samples are
    // dropped.
    if (ret == 0 && m_Decoder.Seek(0) == 0)
        m_SkipToSec = 0;
    if (ret != 0)
        m_Decoder.Close();
    return ret;
}

int CAudioProvider::SelectStream(int a_Stream)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return SelectLocked(a_Stream);
}

double CAudioProvider::GetDuration()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Decoder.IsOpen())
        return m_Decoder.EndSec();
    return m_Input.DurationSec();
}

void CAudioProvider::SetOutputFormat(int a_SampleRate, int a_Channels)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Values out of range are ignored and the previous format is kept.
    if (a_SampleRate < 1000 || a_SampleRate > 192000 || a_Channels < 1 || a_Channels > 2)
        return;
    m_Rate = a_SampleRate;
    m_Channels = a_Channels;
    // The stream is reopened so the new rate and channels take effect, which restarts it at time
    // 0; a failure closes the decoder and is not reported.
    if (m_Decoder.IsOpen())
        SelectLocked(m_Decoder.Ordinal());
}

int CAudioProvider::GetWaveFmt(int* a_SampleRate, int* a_Channels, int* a_BitsPerSample)
{
    if (!a_SampleRate || !a_Channels || !a_BitsPerSample)
        return -1;
    std::lock_guard<std::mutex> lock(m_Lock);
    *a_SampleRate = m_Rate;
    *a_Channels = m_Channels;
    *a_BitsPerSample = 16;
    return 0;
}

int CAudioProvider::SeekSec(double a_Sec)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Decoder.IsOpen())
        return kConvertErr_NoInputStream;
    // NaN or infinity seeks to 0, and negative times are clamped to 0.
    const double sec = std::isfinite(a_Sec) ? std::max(a_Sec, 0.0) : 0.0;
    m_Error = m_Decoder.Seek(sec);
    // A failed seek stays in m_Error, so Read returns -1 until a later seek or selection succeeds.
    m_SkipToSec = m_Error == 0 ? sec : -1;
    m_SilenceFrames = 0;
    return m_Error;
}

int CAudioProvider::Read(void* a_Buf, int a_Bytes)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // A frame is one 16-bit sample per channel: in stereo a 10-byte request reads 2 frames and
    // leaves 2 bytes unused.
    const int frameBytes = m_Channels * 2;
    if (!m_Decoder.IsOpen() || !a_Buf || a_Bytes < frameBytes)
        return -1;
    if (m_Error != 0)
        return -1;
    AVAudioFifo* fifo = m_Decoder.Fifo();
    const int want = a_Bytes / frameBytes;
    // Decoding goes on until the owed silence plus the buffered frames cover the request; Decode
    // returns 0 at the stream's end and 1 when it adds a frame.
    while (m_SilenceFrames + av_audio_fifo_size(fifo) < want) {
        const int ret = m_Decoder.Decode();
        if (ret == 0)
            break;
        if (ret != 1) {
            m_Error = ret;
            Log(kLog_Error, "decoding failed\n");
            break;
        }
        if (m_SkipToSec >= 0) {
            // The container seeks to a packet at or before the target: drop what lies before.
            const double start = m_Decoder.LastFrameSec();
            if (!std::isfinite(start)) {
                m_SkipToSec = -1;
            } else {
                // With a target of 10.0 s at 22050 Hz, a frame starting at 9.9 s gives 2205 frames
                // to drop, and one starting at 10.5 s gives -11025, that is 11025 frames of
                // silence.
                const int64_t before = std::llround((m_SkipToSec - start) * m_Rate);
                const int size = av_audio_fifo_size(fifo);
                if (before < 0) {
                    // The stream starts later than the position: silence until it does, as in the
                    // converted file.
                    m_SilenceFrames = -before;
                    m_SkipToSec = -1;
                } else if (before >= size) {
                    // Everything buffered lies before the target, so it is discarded and the trim
                    // is tried again on the next frame.
                    av_audio_fifo_reset(fifo);
                } else {
                    if (before > 0)
                        av_audio_fifo_drain(fifo, int(before));
                    m_SkipToSec = -1;
                }
            }
        }
    }
    // Silence fills the start of the buffer, and decoded frames are placed right after it.
    const int silence = int(std::min<int64_t>(want, m_SilenceFrames));
    std::memset(a_Buf, 0, size_t(silence) * size_t(frameBytes));
    m_SilenceFrames -= silence;
    const int decoded = std::min(want - silence, av_audio_fifo_size(fifo));
    if (silence + decoded == 0)
        return m_Error != 0 ? -1 : 0;
    uint8_t* bytes = static_cast<uint8_t*>(a_Buf) + silence * frameBytes;
    void* planes[1] = {bytes};
    if (decoded > 0)
        av_audio_fifo_read(fifo, planes, decoded);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    // The output is little-endian, so on a big-endian host the two bytes of each sample are
    // swapped.
    for (int i = 0; i < decoded * m_Channels; ++i)
        std::swap(bytes[2 * i], bytes[2 * i + 1]);
#endif
    // At the end or after an error this may be less than a_Bytes; the next call then returns 0 or
    // -1.
    return (silence + decoded) * frameBytes;
}

} // namespace NmTranscodeKit
