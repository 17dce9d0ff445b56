// The audio engine's player (IAudioPlayer) and PCM output (IAudioOut), heard through SDL's disk
// driver: what the engine plays lands in a file, which is compared with the ffmpeg command
// line's decode of the same generated audio.
#include <gtest/gtest.h>

#include <dirent.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "support/AudioFixtures.h"
#include "support/PlayedPcm.h"
#include "support/AuralDeckLib.h"
#include "support/Tools.h"
#include "tests/engines/auraldeck_support.h"

using namespace ParlaTest;
using namespace std::chrono_literals;

namespace {

const int kRate = 44100;

int ThreadCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(dir);
    }
    return count;
}

// Polls a_Done every 2 ms for at most a_Limit; true when it came true. The limit only ends a
// test that would wait forever: a loaded machine plays slower, never wrongly.
bool WaitFor(const std::function<bool()>& a_Done, std::chrono::milliseconds a_Limit = 30000ms)
{
    const auto end = std::chrono::steady_clock::now() + a_Limit;
    while (!a_Done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

double SecondsSince(std::chrono::steady_clock::time_point a_Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a_Start).count();
}

// The position moved on by a_Moved seconds within a_Elapsed seconds of the wall clock, measured
// from before the call that started the sound to after the one that stopped it. A loaded machine
// only makes the device take audio later, so this holds however slow the machine is. SDL's disk
// driver sleeps whole milliseconds per buffer and so takes audio up to 6 % faster than real time;
// the slack covers that, the buffer handed over at once and what was queued before a pause. How
// far the position lags is checked against what the device got, not against the clock.
void ExpectNotAheadOfClock(double a_Moved, double a_Elapsed)
{
    EXPECT_GT(a_Moved, 0.0);
    EXPECT_LE(a_Moved, a_Elapsed * 1.1 + 0.05);
}

class AuralDeckOutput : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_Lib = new CAuralDeckLib();
        s_Tmp = new QTemporaryDir();
        s_Made = MakeWithSox(s_Tmp->path() + "/sweep.wav", {"-n", "-r", "44100", "-c", "2", "-b", "16", "OUT", "synth",
                                                            "3", "sine", "200-4000", "whitenoise", "vol", "0.5"}) &&
                 MakeWithSox(s_Tmp->path() + "/short.wav", {"-n", "-r", "44100", "-c", "2", "-b", "16", "OUT", "synth",
                                                            "1", "sine", "500", "whitenoise", "vol", "0.5"}) &&
                 MakeWithFfmpeg(s_Tmp->path() + "/short.ogg",
                                {"-i", s_Tmp->path() + "/short.wav", "-c:a", "libvorbis", "-q:a", "4"});
        s_Sweep = FfmpegS16(s_Tmp->path() + "/sweep.wav");
        s_Short = FfmpegS16(s_Tmp->path() + "/short.ogg");
    }
    static void TearDownTestSuite()
    {
        delete s_Tmp;
        delete s_Lib;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_Lib->Intf()) << s_Lib->Error();
        ASSERT_TRUE(s_Made && !s_Sweep.empty() && !s_Short.empty()) << "fixtures could not be generated";
        m_Threads = ThreadCount();
        m_OutFile = m_Dir.path() + "/played.raw";
        StartEngine("disk", m_OutFile);
    }
    void TearDown() override
    {
        if (m_Player) {
            m_Player->Uninit();
            m_Player->Release(1);
        }
        Intf()->Uninitialize();
        EXPECT_EQ(ThreadCount(), m_Threads) << "every engine thread is joined";
        EXPECT_EQ(m_Log.Refs(), 1) << "the engine gave back its reference on the log callback";
    }

    const SAudioDllIntf* Intf() const { return s_Lib->Intf(); }

    void StartEngine(const char* a_Driver, const QString& a_DiskFile)
    {
        setenv("SDL_AUDIODRIVER", a_Driver, 1);
        setenv("SDL_DISKAUDIOFILE", Utf8(a_DiskFile).c_str(), 1);
        Intf()->SetLogCallback(&m_Log);
        ASSERT_EQ(Intf()->Initialize(), 0);
    }

    void OpenPlayer(const char* a_File)
    {
        m_Player = Intf()->CreatePlayer();
        ASSERT_TRUE(m_Player);
        m_Player->Init();
        ASSERT_EQ(m_Player->OpenFile(Utf8(s_Tmp->path() + "/" + a_File).c_str()), 0);
    }

    // Closing the file closes the device, which flushes the disk driver's file.
    std::vector<int16_t> PlayedPcm()
    {
        m_Player->CloseFile();
        const QByteArray raw = ReadAll(m_OutFile);
        std::vector<int16_t> pcm(size_t(raw.size()) / 2);
        std::memcpy(pcm.data(), raw.constData(), pcm.size() * 2);
        return ParlaTest::DropSilentRuns<int16_t>(pcm, 2);
    }

    static CAuralDeckLib* s_Lib;
    static QTemporaryDir* s_Tmp;
    static bool s_Made;
    static std::vector<int16_t> s_Sweep;
    static std::vector<int16_t> s_Short;

    QTemporaryDir m_Dir;
    QString m_OutFile;
    CRecordingLog m_Log;
    IAudioPlayer* m_Player = nullptr;
    int m_Threads = 0;
};

CAuralDeckLib* AuralDeckOutput::s_Lib = nullptr;
QTemporaryDir* AuralDeckOutput::s_Tmp = nullptr;
bool AuralDeckOutput::s_Made = false;
std::vector<int16_t> AuralDeckOutput::s_Sweep;
std::vector<int16_t> AuralDeckOutput::s_Short;

TEST_F(AuralDeckOutput, PlayingARangeWritesExactlyThatRange)
{
    OpenPlayer("sweep.wav");
    m_Player->SetPosition(1.0);
    ASSERT_EQ(m_Player->Play(), 0);
    EXPECT_EQ(m_Player->GetState(), kAudioPlayerState_Playing);
    ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= 1.5; }));
    m_Player->Pause();
    const double paused = m_Player->GetPosition();
    std::this_thread::sleep_for(100ms);

    const std::vector<int16_t> played = PlayedPcm();
    const size_t frames = played.size() / 2;
    EXPECT_GE(frames, size_t(kRate / 2));
    // Beyond the position heard at the pause, the device got only what it had queued: its
    // buffer and the one being filled.
    const double heard = (paused - 1.0) * kRate;
    EXPECT_GE(double(frames), heard - 0.5) << "the position is a frame count divided by the rate";
    EXPECT_LE(double(frames), heard + 3 * 1024);
    EXPECT_EQ(ParlaTest::MatchingFrames(played, 0, s_Sweep, size_t(kRate), 2), frames)
        << "sample for sample from 1.0 s on";
}

// A stop position ends the range at its last sample by itself, however late the caller looks;
// the player holds there, silent, until it is moved, and a new position plays on to a new stop.
TEST_F(AuralDeckOutput, AStopPositionEndsTheRangeToTheSample)
{
    OpenPlayer("sweep.wav");
    struct Case {
        double from, stop;
    };
    const Case cases[] = {{1.0, 1.25}, {0.5, 0.5 + 1.0 / kRate * 333}};
    for (const Case& c : cases) {
        m_Player->SetStopPosition(c.stop);
        m_Player->SetPosition(c.from);
        ASSERT_EQ(m_Player->Play(), 0);
        ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= c.stop - 1e-9; }));
        // Looked at late, as a busy poll would: nothing more is heard.
        std::this_thread::sleep_for(150ms);
        EXPECT_NEAR(m_Player->GetPosition(), c.stop, 1.0 / kRate) << c.from;
        EXPECT_EQ(m_Player->GetState(), kAudioPlayerState_Playing) << "held, not ended";
        m_Player->Pause();
    }
    m_Player->SetStopPosition(-1);
    const std::vector<int16_t> played = PlayedPcm();
    const size_t first = size_t(std::ceil(0.25 * kRate));
    EXPECT_EQ(ParlaTest::MatchingFrames(played, 0, s_Sweep, size_t(kRate), 2), first);
    EXPECT_EQ(ParlaTest::MatchingFrames(played, first, s_Sweep, size_t(kRate / 2), 2), size_t(333));
    EXPECT_EQ(played.size() / 2, first + 333) << "nothing past either stop";
}

TEST_F(AuralDeckOutput, PauseHoldsThePositionAndResumeGoesOnWithoutAGap)
{
    OpenPlayer("sweep.wav");
    EXPECT_GT(m_Player->GetVolume(), 0) << "the play frames take over a volume above 0";
    m_Player->SetPosition(0.5);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(m_Player->Play(), 0);
    ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= 0.8; }));
    m_Player->Pause();
    const double elapsed = SecondsSince(start);
    EXPECT_NE(m_Player->GetState(), kAudioPlayerState_Playing);
    const double paused = m_Player->GetPosition();
    ExpectNotAheadOfClock(paused - 0.5, elapsed);
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(m_Player->GetPosition(), paused);

    start = std::chrono::steady_clock::now();
    m_Player->Resume();
    EXPECT_EQ(m_Player->GetState(), kAudioPlayerState_Playing);
    EXPECT_GE(m_Player->GetPosition(), paused);
    ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= paused + 0.3; }));
    m_Player->Pause();
    const double end = m_Player->GetPosition();
    ExpectNotAheadOfClock(end - paused, SecondsSince(start));
    std::this_thread::sleep_for(50ms);

    const std::vector<int16_t> played = PlayedPcm();
    const size_t frames = played.size() / 2;
    EXPECT_EQ(ParlaTest::MatchingFrames(played, 0, s_Sweep, size_t(kRate / 2), 2), frames)
        << "nothing skipped or repeated";
    // GetPosition tells what is heard: the device had at most a few buffers more.
    const double heardFrames = (end - 0.5) * kRate;
    EXPECT_GE(double(frames), heardFrames - 1024);
    EXPECT_LE(double(frames), heardFrames + 3 * 1024);
}

TEST_F(AuralDeckOutput, PlayingGoesOnFromANewPosition)
{
    // A seek while playing does not stop; a stop followed by a seek and Play plays from there.
    const struct {
        const char* m_Name;
        bool m_StopFirst;
    } cases[] = {{"seek while playing", false}, {"stop, seek, play", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        OpenPlayer("sweep.wav");
        m_Player->SetPosition(0.2);
        ASSERT_EQ(m_Player->Play(), 0);
        ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= 0.45; }));
        // Audio from the first place that reaches the device from here on: what was queued
        // when the position was read, and what the device takes until the new position is set.
        const auto moved = std::chrono::steady_clock::now();
        const double heardBefore = m_Player->GetPosition();
        if (c.m_StopFirst) {
            m_Player->Stop();
            EXPECT_NE(m_Player->GetState(), kAudioPlayerState_Playing);
        }
        m_Player->SetPosition(2.0);
        const double gap = SecondsSince(moved);
        EXPECT_DOUBLE_EQ(m_Player->GetPosition(), 2.0) << "the new position shows at once";
        if (c.m_StopFirst) {
            ASSERT_EQ(m_Player->Play(), 0);
        }
        EXPECT_EQ(m_Player->GetState(), kAudioPlayerState_Playing);
        ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= 2.3; }));
        m_Player->Pause();
        ExpectNotAheadOfClock(m_Player->GetPosition() - 2.0, SecondsSince(moved));

        const std::vector<int16_t> played = PlayedPcm();
        const size_t frames = played.size() / 2;
        const size_t before = ParlaTest::MatchingFrames(played, 0, s_Sweep, size_t(kRate / 5), 2);
        EXPECT_GE(double(before), (heardBefore - 0.2) * kRate - 1024);
        EXPECT_LE(double(before), (heardBefore - 0.2 + gap * 1.1) * kRate + 4 * 1024)
            << "the old place stops within the queued buffers";
        const size_t after = ParlaTest::MatchingFrames(played, before, s_Sweep, size_t(2 * kRate), 2);
        EXPECT_EQ(before + after, frames) << "the rest is the audio from 2.0 s on";
        EXPECT_GE(double(after), 0.3 * kRate - 1024);
        m_Player->Release(1);
        m_Player = nullptr;
    }
}

TEST_F(AuralDeckOutput, VolumeZeroPlaysSilence)
{
    OpenPlayer("sweep.wav");
    m_Player->SetVolume(0);
    EXPECT_EQ(m_Player->GetVolume(), 0);
    m_Player->SetPosition(1.0);
    ASSERT_EQ(m_Player->Play(), 0);
    EXPECT_TRUE(WaitFor([&] { return m_Player->GetPosition() >= 1.3; })) << "silent, but playing";
    m_Player->Stop();
    const double heard = m_Player->GetPosition() - 1.0;
    EXPECT_TRUE(PlayedPcm().empty());
    // The device got at least what was heard, as silence.
    EXPECT_GE(double(ReadAll(m_OutFile).size()), (heard * kRate - 1) * 4) << "the device did run";
}

TEST_F(AuralDeckOutput, PlayingIntoTheEndStopsByItself)
{
    // Once it stopped by itself it plays again from wherever it is put: with Play, or, as a
    // range repeated by the dialogue player moves it back, by the new position alone.
    const struct {
        const char* m_Name;
        bool m_CallPlay;
    } cases[] = {{"position and Play", true}, {"position alone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        OpenPlayer("short.ogg");
        const int64_t total = int64_t(s_Short.size()) / 2;
        m_Player->SetPosition(0.7);
        ASSERT_EQ(m_Player->Play(), 0);
        EXPECT_EQ(m_Player->GetState(), kAudioPlayerState_Playing);
        ASSERT_TRUE(WaitFor([&] { return m_Player->GetState() != kAudioPlayerState_Playing; }));
        EXPECT_NEAR(m_Player->GetPosition(), double(total) / kRate, 0.03);

        m_Player->SetPosition(0.9);
        if (c.m_CallPlay) {
            ASSERT_EQ(m_Player->Play(), 0);
        }
        EXPECT_EQ(m_Player->GetState(), kAudioPlayerState_Playing);
        ASSERT_TRUE(WaitFor([&] { return m_Player->GetPosition() > 0.95; }));
        ASSERT_TRUE(WaitFor([&] { return m_Player->GetState() != kAudioPlayerState_Playing; }));

        const std::vector<int16_t> played = PlayedPcm();
        const size_t first = ParlaTest::MatchingFrames(played, 0, s_Short, size_t(std::llround(0.7 * kRate)), 2);

        EXPECT_EQ(int64_t(first), total - std::llround(0.7 * kRate)) << "the whole rest of the file";
        EXPECT_EQ(ParlaTest::MatchingFrames(played, first, s_Short, size_t(std::llround(0.9 * kRate)), 2),
                  played.size() / 2 - first);
        EXPECT_GT(played.size() / 2 - first, size_t(kRate / 20)) << "the second part was played";
        m_Player->Release(1);
        m_Player = nullptr;
    }
}

TEST_F(AuralDeckOutput, PlayerFailuresGiveTheirCodes)
{
    m_Player = Intf()->CreatePlayer();
    ASSERT_TRUE(m_Player);
    m_Player->Init();
    EXPECT_EQ(m_Player->Play(), kAudioDllErr_NotOpened);
    EXPECT_NE(m_Player->GetState(), kAudioPlayerState_Playing);
    EXPECT_EQ(m_Player->OpenFile(Utf8(m_Dir.path() + "/missing.ogg").c_str()), kAudioDllErr_FileNotFound);
    EXPECT_EQ(m_Player->Play(), kAudioDllErr_NotOpened);
    m_Player->Release(1);
    m_Player = nullptr;
    Intf()->Uninitialize();

    // The decoder needs no device: opening works, playing tells why it cannot.
    const struct {
        const char* m_Driver;
        QString m_DiskFile;
        int m_Code;
    } cases[] = {
        {"no-such-driver", m_OutFile, kAudioDllErr_NoWaveDevice},
        {"disk", m_Dir.path() + "/no/such/folder/played.raw", kAudioDllErr_OpenWaveOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Driver);
        StartEngine(c.m_Driver, c.m_DiskFile);
        OpenPlayer("sweep.wav");
        EXPECT_EQ(m_Player->Play(), c.m_Code);
        EXPECT_NE(m_Player->GetState(), kAudioPlayerState_Playing);
        m_Player->Release(1);
        m_Player = nullptr;
        Intf()->Uninitialize();
    }
    StartEngine("disk", m_OutFile);
}

TEST_F(AuralDeckOutput, UninitializeStopsWhatIsStillRunningAndLogsNoMore)
{
    OpenPlayer("sweep.wav");
    ASSERT_EQ(m_Player->Play(), 0);
    IAudioOut* out = Intf()->CreateAudioOut();
    ASSERT_TRUE(out);
    out->Init();
    ASSERT_EQ(out->Open(kRate, 2, 16, 200, 200), 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_GT(ThreadCount(), m_Threads);

    Intf()->Uninitialize();
    EXPECT_EQ(ThreadCount(), m_Threads);
    EXPECT_NE(m_Player->GetState(), kAudioPlayerState_Playing);
    const size_t lines = m_Log.LineCount();
    // Objects the program releases late still go away quietly.
    m_Player->Release(1);
    m_Player = nullptr;
    out->Release(1);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_Log.LineCount(), lines);
    EXPECT_EQ(m_Log.Refs(), 1);
    StartEngine("disk", m_OutFile);
}

TEST_F(AuralDeckOutput, PushedPcmIsPlayedAsWritten)
{
    const struct {
        int m_Rate;
        int m_Channels;
        int m_Bits;
    } cases[] = {{44100, 2, 16}, {22050, 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Bits);
        IAudioOut* out = Intf()->CreateAudioOut();
        ASSERT_TRUE(out);
        out->Init();
        ASSERT_EQ(out->Open(c.m_Rate, c.m_Channels, c.m_Bits, 200, 200), 0);
        out->SetStartMs(1000);
        const int frameBytes = c.m_Channels * c.m_Bits / 8;
        EXPECT_LE(out->GetFreeBytes(), c.m_Rate * frameBytes / 4) << "a queue of about 200 ms";
        EXPECT_GE(out->GetFreeBytes(), 2048);

        // 0.6 s of noise without a single silent sample, fed as the preview's feeder does.
        const int total = c.m_Rate * frameBytes * 6 / 10;
        QByteArray data(total, Qt::Uninitialized);
        uint32_t seed = 12345;
        for (int i = 0; i < total; ++i) {
            seed = seed * 1103515245u + 12345u;
            uint8_t v = uint8_t(seed >> 16);
            data[i] = char(v == 0 || v == 0x80 ? 1 : v);
        }
        std::atomic<bool> fed{false};
        std::thread feeder([&] {
            int at = 0;
            while (at < total) {
                if (out->GetFreeBytes() <= 2048) {
                    std::this_thread::sleep_for(10ms);
                    continue;
                }
                at += out->Write(data.constData() + at, std::min(2048, total - at));
            }
            fed = true;
        });
        ASSERT_TRUE(WaitFor([&] { return fed.load(); }));
        feeder.join();
        // The queue drains; the played time counts what was heard from the start time on.
        EXPECT_TRUE(WaitFor([&] { return out->GetPlayedMs() >= 1000 + 600 - 40; }));
        std::this_thread::sleep_for(100ms);
        EXPECT_LE(out->GetPlayedMs(), 1000 + 600);
        out->Close();
        out->Uninit();
        out->Release(1);

        const QByteArray raw = ReadAll(m_OutFile);
        if (c.m_Bits == 16) {
            std::vector<int16_t> pcm(size_t(raw.size()) / 2);
            std::memcpy(pcm.data(), raw.constData(), pcm.size() * 2);
            pcm = ParlaTest::DropSilentRuns<int16_t>(pcm, c.m_Channels);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pcm.data()), int(pcm.size() * 2)), data);
        } else {
            std::vector<uint8_t> pcm(raw.begin(), raw.end());
            pcm = ParlaTest::DropSilentRuns<uint8_t>(pcm, c.m_Channels, 0x80);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pcm.data()), int(pcm.size())), data);
        }
    }
}

} // namespace
