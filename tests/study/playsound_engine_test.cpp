// The dialogue player on the real audio engine, heard through SDL's disk driver: what it
// played lands in a file, compared with the ffmpeg command line's decode of the same audio.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/SettingParts.h"
#include "study/playsound/TIPlaySoundDilg.h"
#include "support/MsgBoxWatcher.h"
#include "support/AudioFixtures.h"
#include "support/PlayedPcm.h"
#include "support/Tools.h"

using namespace NmPlaySound;

namespace {

const int kRate = 44100;
const int kChannels = 2;

TEST(PlaySoundEngine, TwoPassesWriteTheRangeTwiceAndEndOnce)
{
    ParlaTest::EnsureGuiApp();
    QTemporaryDir dir;
    const QString audio = dir.path() + "/sweep.wav";
    const QString played = dir.path() + "/played.raw";
    ASSERT_EQ(ParlaTest::RunTool("sox", {"-R", "-n", "-r", "44100", "-c", "2", "-b", "16", audio, "synth", "4", "sine",
                                         "200-4000", "whitenoise", "vol", "0.5"})
                  .exitCode,
              0);
    const std::vector<int16_t> ref = ParlaTest::FfmpegS16(audio);
    ASSERT_GE(ref.size(), size_t(4 * kRate * kChannels));

    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", QFile::encodeName(played).constData(), 1);
    ASSERT_EQ(NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so"), 0);
    {
        NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg setting(
            NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults);
        setting.SetRepeatTimes(2);
        setting.SetIntervalBtwnDilgs(0);
        TIPlaySoundDilg dilg;
        ASSERT_EQ(dilg.Initialize(), 0);
        dilg.SetSetting(&setting);
        ASSERT_EQ(dilg.OpenFile(QFile::encodeName(audio).constData()), 0);

        // As a play frame does: the end of the range stops the player.
        QElapsedTimer clock;
        std::vector<qint64> ends;
        QObject::connect(&dilg, &TIPlaySoundDilg::sigPlayEnded, [&] {
            ends.push_back(clock.elapsed());
            dilg.Stop();
        });
        clock.start();
        ASSERT_EQ(dilg.Play(1000, 3000), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 15000));
        QTest::qWait(300);
        ASSERT_EQ(ends.size(), 1u);
        // The engine's position follows what is heard and cannot run ahead of the clock: two
        // passes of 2 s take at least 4 s; each end is seen within a poll or so of 50 ms.
        EXPECT_GE(ends[0], 4000 - 60);
        EXPECT_LE(ends[0], 4000 + 1000);
        // Closing the file closes the device, which flushes the disk driver's file.
        EXPECT_EQ(dilg.CloseFile(), 0);
        EXPECT_EQ(dilg.Uninitialize(), 0);
    }
    NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();

    const std::vector<int16_t> pcm = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(played), kChannels);
    const size_t frames = pcm.size() / kChannels;
    const size_t range = size_t(2 * kRate);
    const size_t first = ParlaTest::MatchingFrames(pcm, 0, ref, size_t(kRate), kChannels);
    const size_t second = ParlaTest::MatchingFrames(pcm, first, ref, size_t(kRate), kChannels);
    EXPECT_GE(first, range) << "the first pass heard 1.0-3.0 s";
    EXPECT_GE(second, range) << "the second pass began again at 1.0 s and heard the range";
    // Past the range end the device got only what the poll let through (at most one poll late
    // on an idle machine) and a few buffers; nothing else was played.
    EXPECT_LE(first, range + size_t(0.4 * kRate));
    EXPECT_LE(second, range + size_t(0.4 * kRate));
    EXPECT_EQ(first + second, frames);
}

} // namespace
