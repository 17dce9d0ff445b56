#include "engines/auraldeck/AudioPlayer.h"

#include "engines/auraldeck/EngineLog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace NmAuralDeck {

namespace {

const int kBlockFrames = 1024;
const int kBlockCount = 16; // about 0.37 s at 44.1 kHz decoded ahead
// How often a decoder waiting for room looks again while playing.
const auto kRefillPoll = std::chrono::milliseconds(5);

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CAudioPlayer::CAudioPlayer() { CEngine::Instance().Register(this); }

CAudioPlayer::~CAudioPlayer()
{
    CloseFile();
    CEngine::Instance().Unregister(this);
}

void CAudioPlayer::Init() {}

void CAudioPlayer::Uninit() { CloseFile(); }

int CAudioPlayer::Release(int a_Flag)
{
    if (a_Flag != 1)
        return -1;
    delete this;
    return 0;
}

int CAudioPlayer::OpenFile(const char* a_Path)
{
    CloseFile();
    const int ret = m_Decoder.Open(a_Path);
    if (ret != 0)
        return ret;
    m_Rate = m_Decoder.SampleRate();
    m_Channels = m_Decoder.Channels();
    m_Ring.Allocate(kBlockCount, kBlockFrames, m_Channels);

    m_GenCounter = 1;
    m_StopFrame.store(-1);
    m_TargetGen.store(1);
    m_EndGen.store(0);
    m_Floor = 0;
    m_ReadOffset = 0;
    m_CbGen = 0;
    m_CbPos = 0;
    PublishClock(SClock());
    m_Quit = false;
    m_SeekPending = false;
    m_State.store(kPlayerState_Stopped);
    m_Thread = std::thread(&CAudioPlayer::DecoderLoop, this);
    AD_LOG(kLog_Info, "CAudioPlayer::OpenFile", "%s: %d Hz, %d channels, %.3f s\n", a_Path, m_Rate, m_Channels,
           m_Decoder.Duration());
    return 0;
}

void CAudioPlayer::StopThread()
{
    if (!m_Thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_WakeCond.notify_all();
    m_Thread.join();
}

void CAudioPlayer::CloseFile()
{
    StopThread();
    m_Out.Close();
    m_Decoder.Close();
    m_Ring.Free();
    m_State.store(kPlayerState_NoFile);
}

void CAudioPlayer::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
    }
    m_WakeCond.notify_all();
}

void CAudioPlayer::RequestSeek(int64_t a_Frame)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_SeekGen = ++m_GenCounter;
        m_SeekFrame = a_Frame;
        m_SeekPending = true;
        m_TargetGen.store(m_SeekGen, std::memory_order_release);
    }
    m_WakeCond.notify_all();
}

int CAudioPlayer::Play()
{
    const int state = m_State.load();
    if (state == kPlayerState_NoFile)
        return kAudioDllErr_NotOpened;
    if (state == kAudioPlayerState_Playing)
        return 0;
    if (state == kState_Ended)
        m_Floor = HeardFrame();
    if (!m_Out.IsOpen()) {
        // The device opens on the first Play only, so open files that never play hold none.
        m_ReadOffset = 0;
        m_CbGen = 0;
        m_CbPos = 0;
        m_IdleAtEnd = 0;
        const int ret = m_Out.Open(m_Rate, m_Channels, 16, &CAudioPlayer::FillThunk, this);
        if (ret != 0)
            return ret;
    }
    m_PlaySerial.fetch_add(1);
    m_State.store(kAudioPlayerState_Playing);
    Wake();
    return 0;
}

void CAudioPlayer::Pause()
{
    if (m_State.load() != kAudioPlayerState_Playing)
        return;
    m_Floor = HeardFrame();
    m_State.store(kPlayerState_Paused);
}

void CAudioPlayer::Resume()
{
    if (m_State.load() != kPlayerState_Paused)
        return;
    m_PlaySerial.fetch_add(1);
    m_State.store(kAudioPlayerState_Playing);
    Wake();
}

void CAudioPlayer::Stop()
{
    const int state = m_State.load();
    if (state == kPlayerState_NoFile || state == kPlayerState_Stopped)
        return;
    if (state == kAudioPlayerState_Playing || state == kState_Ended)
        m_Floor = HeardFrame();
    m_State.store(kPlayerState_Stopped);
    // Drop what is decoded ahead, so a later Play starts exactly where the sound stopped.
    RequestSeek(m_Floor);
}

int CAudioPlayer::GetState()
{
    const int state = m_State.load(std::memory_order_relaxed);
    return state == kState_Ended ? int(kPlayerState_Stopped) : state;
}

void CAudioPlayer::SetPosition(double a_Sec)
{
    if (m_State.load() == kPlayerState_NoFile)
        return;
    double frame = std::isfinite(a_Sec) ? std::floor(a_Sec * m_Rate + 0.5) : 0.0;
    frame = std::min(std::max(frame, 0.0), 9.0e15);
    m_Floor = int64_t(frame);
    RequestSeek(m_Floor);
    // Playing that ran into the end was never stopped by the caller, who may move it back
    // without calling Play again (a repeated range that ends with the file): it plays on.
    int expected = kState_Ended;
    if (m_State.load() == kState_Ended) {
        m_PlaySerial.fetch_add(1);
        m_State.compare_exchange_strong(expected, kAudioPlayerState_Playing);
    }
}

double CAudioPlayer::GetPosition()
{
    if (m_State.load(std::memory_order_relaxed) == kPlayerState_NoFile || m_Rate <= 0)
        return 0.0;
    return double(HeardFrame()) / m_Rate;
}

int64_t CAudioPlayer::HeardFrame()
{
    const int state = m_State.load(std::memory_order_acquire);
    if (state != kAudioPlayerState_Playing && state != kState_Ended)
        return m_Floor;
    SClock clock;
    ReadClock(clock);
    if (clock.m_Serial != m_PlaySerial.load() || clock.m_Gen != m_TargetGen.load(std::memory_order_acquire))
        return m_Floor; // nothing of the current play reached the device yet
    // The frames handed over in a callback are heard once the device's previous buffer has
    // played out, that is one buffer's time after the callback.
    // Long before a minute has passed the clamp to m_End decides; the cap keeps the product in range.
    const int64_t kMaxElapsedNs = int64_t(60) * 1000000000;
    const int64_t elapsedNs = std::min(std::max<int64_t>(NowNs() - clock.m_TimeNs, 0), kMaxElapsedNs);
    const int64_t heard = clock.m_First - m_Out.BufferFrames() + elapsedNs * m_Rate / 1000000000;
    return std::max(std::min(heard, clock.m_End), std::min(m_Floor, clock.m_End));
}

void CAudioPlayer::SetStopPosition(double a_Sec)
{
    if (!std::isfinite(a_Sec) || a_Sec < 0 || m_Rate <= 0) {
        m_StopFrame.store(-1, std::memory_order_release);
        return;
    }
    // Rounded up, so the position reported at the stop is never a millisecond short of it.
    const double frame = std::min(std::ceil(a_Sec * m_Rate - 1e-6), 9.0e15);
    m_StopFrame.store(int64_t(std::max(frame, 0.0)), std::memory_order_release);
}

void CAudioPlayer::SetVolume(int a_Volume) { m_Volume.store(std::min(std::max(a_Volume, 0), kMaxVolume)); }

int CAudioPlayer::GetVolume() { return m_Volume.load(); }

void CAudioPlayer::DecoderLoop()
{
    uint32_t gen = m_TargetGen.load();
    bool ended = false;
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Quit) {
        if (m_SeekPending) {
            const int64_t frame = m_SeekFrame;
            gen = m_SeekGen;
            m_SeekPending = false;
            lock.unlock();
            ended = false;
            if (m_Decoder.Seek(frame) < 0) {
                AD_LOG(kLog_Error, "CAudioPlayer::DecoderLoop", "cannot seek to frame %lld\n", (long long)frame);
                m_EndGen.store(gen, std::memory_order_release);
                ended = true;
            }
            lock.lock();
            continue;
        }
        SPcmBlock* block = ended ? nullptr : m_Ring.WriteSlot();
        if (!block) {
            if (ended || m_State.load() != kAudioPlayerState_Playing)
                m_WakeCond.wait(lock);
            else
                m_WakeCond.wait_for(lock, kRefillPoll);
            continue;
        }
        lock.unlock();
        const int64_t start = m_Decoder.Position();
        const int frames = m_Decoder.ReadFrames(block->m_Data, m_Ring.FramesPerBlock());
        if (frames > 0) {
            block->m_Gen = gen;
            block->m_Start = start;
            block->m_Frames = frames;
            m_Ring.Commit();
        } else {
            if (frames < 0)
                AD_LOG(kLog_Error, "CAudioPlayer::DecoderLoop", "decoding failed at frame %lld: stops there\n",
                       (long long)start);
            m_EndGen.store(gen, std::memory_order_release);
            ended = true;
        }
        lock.lock();
    }
}

void CAudioPlayer::FillThunk(void* a_Context, uint8_t* a_Out, int a_Bytes)
{
    static_cast<CAudioPlayer*>(a_Context)->Fill(a_Out, a_Bytes);
}

void CAudioPlayer::Fill(uint8_t* a_Out, int a_Bytes)
{
    const int channels = m_Channels;
    const int frames = a_Bytes / (2 * channels);
    int16_t* out = reinterpret_cast<int16_t*>(a_Out);
    const uint32_t target = m_TargetGen.load(std::memory_order_acquire);
    const uint32_t serial = m_PlaySerial.load(std::memory_order_acquire);
    const bool playing = m_State.load(std::memory_order_acquire) == kAudioPlayerState_Playing;
    const int volume = m_Volume.load(std::memory_order_relaxed);
    const int64_t stop = m_StopFrame.load(std::memory_order_acquire);

    // Read before looking at the ring: the decoder publishes the end after its last block.
    const bool decodedToEnd = m_EndGen.load(std::memory_order_acquire) == target;

    int done = 0;
    int64_t first = m_CbPos;
    while (SPcmBlock* block = m_Ring.ReadSlot()) {
        if (block->m_Gen != target) { // decoded before the last seek
            m_Ring.Pop();
            m_ReadOffset = 0;
            continue;
        }
        if (!playing || done == frames)
            break;
        const int64_t at = block->m_Start + m_ReadOffset;
        if (stop >= 0 && at >= stop)
            break; // held at the stop: silence until the caller moves on
        if (done == 0)
            first = at;
        int n = std::min(block->m_Frames - m_ReadOffset, frames - done);
        if (stop >= 0)
            n = int(std::min<int64_t>(n, stop - at));
        const int16_t* src = block->m_Data + size_t(m_ReadOffset) * channels;
        int16_t* dst = out + size_t(done) * channels;
        const size_t samples = size_t(n) * channels;
        if (volume >= kMaxVolume) {
            std::memcpy(dst, src, samples * 2);
        } else {
            for (size_t i = 0; i < samples; ++i)
                dst[i] = int16_t(int32_t(src[i]) * volume / kMaxVolume);
        }
        m_ReadOffset += n;
        done += n;
        m_CbGen = target;
        m_CbPos = block->m_Start + m_ReadOffset;
        if (m_ReadOffset == block->m_Frames) {
            m_Ring.Pop();
            m_ReadOffset = 0;
        }
    }
    if (done < frames)
        std::memset(out + size_t(done) * channels, 0,
                    size_t(frames - done) * channels * 2 + size_t(a_Bytes - frames * 2 * channels));
    if (!playing)
        return;

    if (done > 0 || !decodedToEnd || m_Ring.ReadSlot() != nullptr) {
        m_IdleAtEnd = 0;
    } else if (++m_IdleAtEnd >= 2) {
        // The buffer with the last frames has played out too: only now is the end heard.
        int expected = kAudioPlayerState_Playing;
        if (m_State.compare_exchange_strong(expected, kState_Ended) &&
            m_TargetGen.load(std::memory_order_acquire) != target) {
            // A seek came in after this callback looked: the end it saw is gone.
            int ended = kState_Ended;
            m_State.compare_exchange_strong(ended, kAudioPlayerState_Playing);
        }
    }
    if (done == 0)
        return; // the last clock keeps telling the position of what is still heard
    SClock clock;
    clock.m_Serial = serial;
    clock.m_Gen = m_CbGen;
    clock.m_First = first;
    clock.m_End = m_CbPos;
    clock.m_TimeNs = NowNs();
    PublishClock(clock);
}

void CAudioPlayer::PublishClock(const SClock& a_Clock)
{
    const uint32_t seq = m_ClockSeq.load(std::memory_order_relaxed);
    m_ClockSeq.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    m_ClockSerial.store(a_Clock.m_Serial, std::memory_order_relaxed);
    m_ClockGen.store(a_Clock.m_Gen, std::memory_order_relaxed);
    m_ClockFirst.store(a_Clock.m_First, std::memory_order_relaxed);
    m_ClockEnd.store(a_Clock.m_End, std::memory_order_relaxed);
    m_ClockTime.store(a_Clock.m_TimeNs, std::memory_order_relaxed);
    m_ClockSeq.store(seq + 2, std::memory_order_release);
}

void CAudioPlayer::ReadClock(SClock& a_Clock) const
{
    for (unsigned attempt = 1;; ++attempt) {
        const uint32_t before = m_ClockSeq.load(std::memory_order_acquire);
        if (!(before & 1)) {
            a_Clock.m_Serial = m_ClockSerial.load(std::memory_order_relaxed);
            a_Clock.m_Gen = m_ClockGen.load(std::memory_order_relaxed);
            a_Clock.m_First = m_ClockFirst.load(std::memory_order_relaxed);
            a_Clock.m_End = m_ClockEnd.load(std::memory_order_relaxed);
            a_Clock.m_TimeNs = m_ClockTime.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (m_ClockSeq.load(std::memory_order_relaxed) == before)
                return;
        }
        // On a loaded machine the callback can be preempted halfway through publishing; giving
        // up would report the position of the last Play instead. Let it finish.
        if (attempt % 64 == 0)
            std::this_thread::yield();
    }
}

} // namespace NmAuralDeck
