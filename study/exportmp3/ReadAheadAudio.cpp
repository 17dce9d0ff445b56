#include "study/exportmp3/ReadAheadAudio.h"

#include <algorithm>
#include <cstring>

#include "engines/api/AudioDllIntf.h"

namespace NmSoundExportMp3 {

namespace {

// A block is a few encoder chunks; the buffer holds a fraction of a second, so that a seek to
// the next dialogue throws little decoded audio away.
const int kBlockBytes = 16384;
const size_t kMaxBuffered = 4 * kBlockBytes;

} // namespace

CReadAheadAudio::CReadAheadAudio(NmDll::NmAudioDll::IAudioProvider* aDecoder) : m_pDecoder(aDecoder)
{
    m_Buf.reserve(kMaxBuffered + kBlockBytes);
    m_Thread = std::thread([this] { Run(); });
}

CReadAheadAudio::~CReadAheadAudio()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Quit = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void CReadAheadAudio::Run()
{
    std::vector<unsigned char> block(kBlockBytes);
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        m_Changed.wait(lock,
                       [this] { return m_Quit || (!m_Paused && !m_Ended && m_Buf.size() - m_Begin < kMaxBuffered); });
        if (m_Quit)
            return;
        m_Reading = true;
        lock.unlock();
        const int got = m_pDecoder->Read(block.data(), kBlockBytes);
        lock.lock();
        m_Reading = false;
        if (got < 1) {
            m_Ended = true;
            m_EndResult = got;
        } else {
            if (m_Begin > 0) {
                m_Buf.erase(m_Buf.begin(), m_Buf.begin() + std::ptrdiff_t(m_Begin));
                m_Begin = 0;
            }
            m_Buf.insert(m_Buf.end(), block.begin(), block.begin() + got);
        }
        m_Changed.notify_all();
    }
}

void CReadAheadAudio::SetPosition(double aSec)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Paused = true;
    m_Changed.wait(lock, [this] { return !m_Reading; });
    m_Buf.clear();
    m_Begin = 0;
    m_Ended = false;
    m_EndResult = 0;
    // The thread waits while paused, so the decoder is ours here.
    lock.unlock();
    m_pDecoder->SetPosition(aSec);
    lock.lock();
    m_Paused = false;
    lock.unlock();
    m_Changed.notify_all();
}

int CReadAheadAudio::Read(void* aBuf, int aBytes)
{
    if (aBytes <= 0)
        return aBytes == 0 ? 0 : -1;
    std::unique_lock<std::mutex> lock(m_Lock);
    if (m_Paused) { // the first read without a seek before it
        m_Paused = false;
        m_Changed.notify_all();
    }
    // More than the buffer holds comes in several reads, as from a decoder that reads short.
    const size_t want = std::min(size_t(aBytes), kMaxBuffered);
    m_Changed.wait(lock, [this, want] { return m_Buf.size() - m_Begin >= want || m_Ended; });
    const size_t have = m_Buf.size() - m_Begin;
    if (have == 0)
        return m_EndResult;
    const size_t n = std::min(have, size_t(aBytes));
    std::memcpy(aBuf, m_Buf.data() + m_Begin, n);
    m_Begin += n;
    lock.unlock();
    m_Changed.notify_all();
    return int(n);
}

} // namespace NmSoundExportMp3
