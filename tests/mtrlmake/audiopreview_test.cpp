// The audio-track page's preview through SDL's disk driver: what is heard is the chosen stream
// from the slider's position (against the ffmpeg command line's decode), the end of the stream
// resets the player, and slider moves and closing while it plays leave nothing running.
#include "foundation/widgets/ZorSlider.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"
#include "mtrlmake/pages/SelAudioStreamWidget.h"
#include "mtrlmake/wizard/WizardSingleBase.h"
#include "support/AudioFixtures.h"
#include "support/PlayedPcm.h"
#include "support/Tools.h"
#include "support/WizardDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace NmMtrlMake::NmCommon;

namespace {

// The rate of the noise tracks and of the reference decodes, so one second of the slider is 22050
// stereo frames, or 44100 int16 samples.
constexpr int kRate = 22050;

// The fixture is built once per suite: a four-second movie with two different noise tracks, each
// track's reference samples, and the file SDL's disk driver plays into.
class AudioPreview : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Dir = new QTemporaryDir();
        s_Played = s_Dir->path() + "/played.raw";
        // Before the audio engine starts SDL.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // Both variables must be set before SetUpCreationEngines starts SDL. Every sound the
        // preview plays is then appended to this file, which the tests read back as interleaved
        // 16-bit stereo.
        setenv("SDL_DISKAUDIOFILE", s_Played.toUtf8().constData(), 1);
        ASSERT_TRUE(ParlaTest::SetUpCreationEngines());
        // The seeds 7 and 8 make the two audio tracks distinct noise, so a match against one
        // reference rules out the other.
        s_Movie = s_Dir->path() + "/two.mkv";
        // Two noise tracks at the preview's own format, so the decode is the source itself.
        ASSERT_TRUE(
            ParlaTest::MakeWithFfmpeg(s_Movie, {"-f",   "lavfi",     "-i",   "color=c=blue:s=64x48:d=4",
                                                "-f",   "lavfi",     "-i",   "anoisesrc=d=4:r=22050:a=0.3:seed=7",
                                                "-f",   "lavfi",     "-i",   "anoisesrc=d=4:r=22050:a=0.3:seed=8",
                                                "-map", "0:v",       "-map", "1:a",
                                                "-map", "2:a",       "-c:v", "mpeg4",
                                                "-c:a", "pcm_s16le", "-ac",  "2"}));
        // Each audio stream is decoded by the ffmpeg command line to raw s16le stereo at kRate,
        // giving the samples the preview should reproduce.
        for (int stream = 0; stream < 2; ++stream) {
            const auto r = ParlaTest::RunTool("ffmpeg", {"-v", "error", "-nostdin", "-i", s_Movie, "-map",
                                                         QString("0:a:%1").arg(stream), "-f", "s16le", "-ac", "2",
                                                         "-ar", QString::number(kRate), "-"});
            ASSERT_EQ(r.exitCode, 0);
            // The output arrives as bytes, so halving gives the int16 count, and the memcpy copies
            // exactly that many samples.
            s_Ref[stream].resize(size_t(r.out.size()) / 2);
            memcpy(s_Ref[stream].data(), r.out.constData(), s_Ref[stream].size() * 2);
        }
    }
    static void TearDownTestSuite()
    {
        ParlaTest::TearDownCreationEngines();
        delete s_Dir;
    }

    // The reference frame of aStream where the played audio starts, and how many frames match.
    static std::pair<long, size_t> BestMatch(const std::vector<int16_t>& aPlayed, int aStream)
    {
        const std::vector<int16_t>& ref = s_Ref[aStream];
        std::pair<long, size_t> best{-1, 0};
        // ref.size() / 2 is the number of stereo frames (88200 for four seconds). Each start frame
        // is scored by how many frames, from the first played frame on, match it. Only a strictly
        // longer run replaces the best, so on a tie the earliest frame wins.
        for (size_t frame = 0; frame + 1 < ref.size() / 2; ++frame) {
            const size_t n = ParlaTest::MatchingFrames(aPlayed, 0, ref, frame, 2);
            if (n > best.second)
                best = {long(frame), n};
        }
        return best;
    }

    static inline QTemporaryDir* s_Dir = nullptr;
    static inline QString s_Played;
    static inline QString s_Movie;
    // Interleaved left/right samples for stream 0 and stream 1.
    static inline std::vector<int16_t> s_Ref[2];
};

TEST_F(AudioPreview, PlaysTheChosenStreamFromTheSliderPosition)
{
    TSelAudioStreamWidget widget;
    ASSERT_EQ(widget.OpenAudioFile(s_Movie), 0);
    ASSERT_EQ(widget.BoxAudioIndx()->count(), 2);
    // Selects the second audio stream, the one the played audio must match.
    widget.BoxAudioIndx()->setCurrentIndex(1);
    EXPECT_EQ(widget.GetSelAudioIndx(), 1);
    // Slider value 1 is the one-second mark, so playback should begin near reference frame kRate.
    widget.TrackBarPlay()->setValue(1);
    widget.BttnStart()->click();
    EXPECT_EQ(widget.PreviewState(), TSelAudioStreamWidget::kPreviewState_Playing);
    EXPECT_FALSE(widget.BttnStart()->isEnabled());
    // About 1.2 s of audio is played before Stop is pressed.
    QTest::qWait(1200);
    widget.BttnStop()->click();
    EXPECT_TRUE(widget.BttnStart()->isEnabled());
    EXPECT_FALSE(widget.BttnStop()->isEnabled());

    // The disk driver starts its file afresh each time the output opens.
    const std::vector<int16_t> played = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(s_Played), 2);
    // kRate / 2 * 2 = 22050 samples, which is half a second of stereo after silent runs are
    // removed.
    ASSERT_GT(played.size(), size_t(kRate / 2) * 2);
    const auto chosen = BestMatch(played, 1);
    EXPECT_GT(chosen.second, size_t(kRate / 2)) << "half a second of the chosen stream";
    // The tolerance kRate / 20 = 1102 frames allows about 50 ms either side of frame 22050.
    EXPECT_NEAR(chosen.first, kRate, kRate / 20) << "from the slider's second";
    // Unrelated noise matches only by chance, so a run below 100 frames means stream 0 was not
    // played.
    EXPECT_LT(BestMatch(played, 0).second, size_t(100)) << "nothing of the other stream";
}

TEST_F(AudioPreview, EndOfTheStreamResetsThePlayer)
{
    TSelAudioStreamWidget widget;
    ASSERT_EQ(widget.OpenAudioFile(s_Movie), 0);
    // Starting at second 3 of a four-second stream leaves about a second, well within the 4000 ms
    // wait for the player to return to idle.
    widget.TrackBarPlay()->setValue(3);
    widget.BttnStart()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return widget.PreviewState() == TSelAudioStreamWidget::kPreviewState_Idle; }, 4000));
    EXPECT_TRUE(widget.BttnStart()->isEnabled());
    EXPECT_FALSE(widget.BttnStop()->isEnabled());
    // On reaching the end of the stream the player is reset, which returns the slider to the
    // start.
    EXPECT_EQ(widget.TrackBarPlay()->value(), 0);
}

TEST_F(AudioPreview, SurvivesFastSliderMovesStreamChangesAndAnEarlyClose)
{
    // Allocated on the heap so it can be deleted while still playing.
    auto* widget = new TSelAudioStreamWidget();
    ASSERT_EQ(widget->OpenAudioFile(s_Movie), 0);
    widget->BttnStart()->click();
    for (int i = 0; i < 300; ++i) {
        // The slot is called directly with positions 0 to 3 in quick succession. The stream is
        // switched every 50 steps, and events are processed every 10 steps so queued work
        // interleaves with the moves.
        widget->mTrackBarPlay_valueChanged(i % 4);
        if (i % 50 == 0)
            widget->BoxAudioIndx()->setCurrentIndex((i / 50) % 2);
        if (i % 10 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(widget->PreviewState(), TSelAudioStreamWidget::kPreviewState_Playing);
    delete widget; // while playing: the feeder ends before the decoder and the output go

    // The page and its wizard closed while the preview plays.
    CSingle2SubsGrouping grouping;
    // The grouping supplies the movie to the audio page and the material name to the name page.
    grouping.SetTargetSubFile("/m/x.srt");
    grouping.SetMediaFile(s_Movie);
    grouping.MakeMtrlName();
    class TWizard : public TWizardSingleBase {
    public:
        explicit TWizard(CSingle2SubsGrouping* aGrouping) : TWizardSingleBase(nullptr)
        {
            // The base keeps the audio page's id in m_AudioPageId, and the name page is added
            // after it.
            m_AudioPageId = addPage(mSelAudioStreamPage);
            addPage(mChangeMtrlNamePage);
            mSelAudioStreamPage->SetGrouping(aGrouping);
            mChangeMtrlNamePage->SetGrouping(aGrouping);
        }
    };
    auto* wizard = new TWizard(&grouping);
    wizard->show();
    TSelAudioStreamWidget* preview = wizard->SelAudioStreamPage()->SelAudio();
    // Showing the wizard opened the grouping's movie in the page's preview.
    ASSERT_TRUE(preview->IsOpened());
    preview->BttnStart()->click();
    // After 100 ms of play the wizard is deleted, tearing down the page while the preview is still
    // playing.
    QTest::qWait(100);
    EXPECT_EQ(preview->PreviewState(), TSelAudioStreamWidget::kPreviewState_Playing);
    delete wizard;
}

} // namespace
