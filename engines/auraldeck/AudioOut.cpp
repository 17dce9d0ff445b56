/*
 * Queues PCM that the caller writes into a byte ring and plays it through an SDL output whose
 * callback drains the ring. Open sizes the ring and resets the counters before opening the device;
 * Fill counts the frames it hands over, and GetPlayedMs turns that count, less one device buffer,
 * into milliseconds from the time SetStartMs set.
 */
#include "engines/auraldeck/AudioOut.h"

#include <algorithm>
#include <cstring>

namespace NmAuralDeck {

CAudioOut::CAudioOut() { CEngine::Instance().Register(this); }

CAudioOut::~CAudioOut()
{
    Close();
    CEngine::Instance().Unregister(this);
}

int CAudioOut::Release(int a_Flag)
{
    // Any flag but 1 leaves the object alone and returns -1.
    if (a_Flag != 1)
        return -1;
    delete this;
    return 0;
}

int CAudioOut::Open(int a_SampleRate, int a_Channels, int a_BitsPerSample, int a_Param1, int /*a_Param2*/)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Out.Close();
    if (a_SampleRate <= 0 || a_Channels <= 0 || a_Channels > 8 || (a_BitsPerSample != 8 && a_BitsPerSample != 16))
        return kAudioDllErr_OpenWaveOut;
    m_Rate = a_SampleRate;
    m_FrameBytes = a_Channels * a_BitsPerSample / 8;
    // 8-bit samples are unsigned, so their silence is 0x80.
    m_Silence = a_BitsPerSample == 8 ? 0x80 : 0;
    const int64_t queueMs = a_Param1 > 0 ? std::min(a_Param1, 10000) : 200;
    // At least two device buffers: 44100 Hz with the default 200 ms gives 8820 frames, 35280 bytes
    // in 16-bit stereo, unless two buffers are larger.
    const int64_t frames =
        std::max<int64_t>(a_SampleRate * queueMs / 1000, 2 * CSdlOutput::BufferFramesFor(a_SampleRate));
    m_Ring.Allocate(size_t(frames) * m_FrameBytes);
    m_Played.store(0);
    m_BaseFrames.store(0);
    m_StartMs.store(0);
    return m_Out.Open(a_SampleRate, a_Channels, a_BitsPerSample, &CAudioOut::FillThunk, this);
}

void CAudioOut::Close()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The device closes before the ring is freed, as its callback reads the ring without the lock.
    m_Out.Close();
    m_Ring.Allocate(0);
}

void CAudioOut::SetStartMs(int a_Ms)
{
    // Played time counts on from the frames played so far.
    m_BaseFrames.store(m_Played.load());
    m_StartMs.store(a_Ms);
}

int CAudioOut::GetFreeBytes()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Out.IsOpen())
        return 0;
    const size_t free = m_Ring.Free();
    return int(std::min<size_t>(free - free % size_t(m_FrameBytes), 0x7fffffff));
}

int CAudioOut::Write(const void* a_Buf, int a_Bytes)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Out.IsOpen() || !a_Buf || a_Bytes <= 0)
        return 0;
    return int(m_Ring.Write(static_cast<const uint8_t*>(a_Buf), size_t(a_Bytes)));
}

int CAudioOut::GetPlayedMs()
{
    if (m_Rate <= 0)
        return m_StartMs.load();
    // Frames handed over are heard about one device buffer later.
    const int64_t played = m_Played.load() - m_BaseFrames.load() - m_Out.BufferFrames();
    return m_StartMs.load() + int(std::max<int64_t>(played, 0) * 1000 / m_Rate);
}

void CAudioOut::FillThunk(void* a_Context, uint8_t* a_Out, int a_Bytes)
{
    static_cast<CAudioOut*>(a_Context)->Fill(a_Out, a_Bytes);
}

void CAudioOut::Fill(uint8_t* a_Out, int a_Bytes)
{
    const size_t frameBytes = size_t(m_FrameBytes);
    size_t avail = m_Ring.Used();
    // Only whole frames are read; the rest of the buffer is silence, and only the frames read
    // count as played.
    avail -= avail % frameBytes;
    size_t want = size_t(a_Bytes);
    want -= want % frameBytes;
    const size_t got = m_Ring.Read(a_Out, std::min(avail, want));
    std::memset(a_Out + got, m_Silence, size_t(a_Bytes) - got);
    m_Played.fetch_add(int64_t(got / frameBytes), std::memory_order_relaxed);
}

} // namespace NmAuralDeck
