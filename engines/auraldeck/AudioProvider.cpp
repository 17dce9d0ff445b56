/*
 * Serves a file's decoded audio as a stream of bytes. OpenFile sizes m_Split to one frame. Read
 * copies whole frames straight from the decoder and keeps a frame that was only partly handed out
 * in m_Split, so the next read continues inside it. SetPosition seeks the decoder and drops any
 * such remainder.
 */
#include "engines/auraldeck/AudioProvider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NmAuralDeck {

int CAudioProvider::Release(int a_Flag)
{
    // The destructor is private, so this is the only way to delete the object, and only flag 1
    // does so.
    if (a_Flag != 1)
        return -1;
    delete this;
    return 0;
}

int CAudioProvider::OpenFile(const char* a_Path)
{
    CloseFile();
    const int ret = m_Decoder.Open(a_Path);
    if (ret == 0)
        m_Split.assign(size_t(m_Decoder.FrameBytes()), 0);
    // Setting the offset to the size means nothing is carried. After a failed open both are 0.
    m_SplitOffset = m_Split.size();
    return ret;
}

void CAudioProvider::CloseFile()
{
    m_Decoder.Close();
    m_Split.clear();
    m_SplitOffset = 0;
}

void CAudioProvider::SetPosition(double a_Sec)
{
    if (!m_Decoder.IsOpen())
        return;
    // Non-finite input maps to frame 0. Otherwise the time rounds to the nearest frame, e.g. 1.5 s
    // at 44100 Hz gives 66150. The clamp keeps the conversion to int64_t in range.
    double frame = std::isfinite(a_Sec) ? std::floor(a_Sec * m_Decoder.SampleRate() + 0.5) : 0.0;
    frame = std::min(std::max(frame, 0.0), 9.0e15);
    m_Decoder.Seek(int64_t(frame)); // a failure shows in the next Read
    m_SplitOffset = m_Split.size();
}

int CAudioProvider::Read(void* a_Buf, int a_Bytes)
{
    if (!m_Decoder.IsOpen() || !a_Buf || a_Bytes < 0)
        return -1;
    uint8_t* out = static_cast<uint8_t*>(a_Buf);
    const size_t frameBytes = m_Split.size();
    size_t done = 0;
    const size_t want = size_t(a_Bytes);

    // The rest of a frame split by the previous read comes first.
    const size_t carried = std::min(want, frameBytes - m_SplitOffset);
    std::memcpy(out, m_Split.data() + m_SplitOffset, carried);
    m_SplitOffset += carried;
    done += carried;

    // Example with 4-byte frames: a 10-byte read with nothing carried takes 2 whole frames (8
    // bytes) here. The last 2 bytes come from one frame decoded into m_Split.
    const int whole = int((want - done) / frameBytes);
    if (whole > 0) {
        const int got = m_Decoder.ReadFrames(out + done, whole);
        if (got < 0)
            return done > 0 ? int(done) : got;
        done += size_t(got) * frameBytes;
        if (got < whole)
            return int(done); // the end of the stream
    }
    if (done < want) {
        const int got = m_Decoder.ReadFrames(m_Split.data(), 1);
        if (got < 0)
            return done > 0 ? int(done) : got;
        if (got == 1) {
            // The offset now counts the bytes of m_Split already given out, so the next Read
            // starts with the other 2 bytes.
            m_SplitOffset = want - done;
            std::memcpy(out + done, m_Split.data(), m_SplitOffset);
            done = want;
        }
    }
    return int(done);
}

double CAudioProvider::GetDuration() { return m_Decoder.IsOpen() ? m_Decoder.Duration() : 0.0; }

int CAudioProvider::GetWaveFmt(int* a_SampleRate, int* a_Channels, int* a_BitsPerSample)
{
    if (!m_Decoder.IsOpen() || !a_SampleRate || !a_Channels || !a_BitsPerSample)
        return -1;
    *a_SampleRate = m_Decoder.SampleRate();
    *a_Channels = m_Decoder.Channels();
    *a_BitsPerSample = 16;
    return 0;
}

} // namespace NmAuralDeck
