// The editor thumbnail strips on the small material of the learning strips' tests
// (tests/study/thumbnail_test.cpp), at 0.25 pixels per ms: picking dialogues, gaps and
// delimiters, the waveform block and its drag, and every strip left empty and deaf by a
// material without a duration.
#include "modify/thumbnail/ThumbnailModiDilg.h"
#include "modify/thumbnail/ThumbnailModiPrgp.h"
#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "study/thumbnail/ThumbnailLrnTime.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbDragSteps.h"
#include "support/ThumbMtrl.h"
#include "support/ThumbStripFixture.h"
#include "support/ThumbStripProbe.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace NmPlay::NmThumbnail;
using namespace ParlaTest::ThumbStripTest;
using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using ParlaTest::CLoadedMtrl;

namespace {

using Mtrl = CThumbStripFixture;

// Loads aInfo into a fresh strip of type W and checks three things. MtrlOpened still returns 0.
// Presses at columns 5 and 60 and a move emit nothing. The picture is one flat colour: the centre
// pixel and every column of row 10 match the top-left pixel.
template <typename W>
void ExpectEmptyAndDeaf(NmMtrlInfo::IMtrlInfo* aInfo, const char* aSignal)
{
    // Held by unique_ptr, so an ASSERT that leaves the helper early still destroys the strip.
    std::unique_ptr<W> strip(new W);
    strip->resize(kWidth, kHeight);
    strip->SetMtrl(aInfo);
    EXPECT_EQ(0, strip->MtrlOpened());
    // The old-style signal string lets one template spy on four strips whose signals differ in
    // name and argument type.
    QSignalSpy spy(strip.get(), aSignal);
    Press(strip.get(), 5);
    Press(strip.get(), 60);
    Move(strip.get(), 60);
    EXPECT_EQ(0, spy.count());
    const QImage& picture = strip->Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(0, 0), picture.pixelColor(picture.width() / 2, picture.height() / 2));
    for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(picture.pixelColor(0, 0), At(picture, x, 10)) << x;
}

TEST(ThumbStrips, AMaterialWithoutDurationLeavesEveryStripEmptyAndDeaf)
{
    ParlaTest::EnsureGuiApp();
    // A zero and a negative duration both count as a material without a duration.
    for (int durationMs : {0, -5}) {
        CLoadedMtrl mtrl(Shape(), durationMs);
        ASSERT_TRUE(mtrl.Loaded());
        ExpectEmptyAndDeaf<WThumbnailLrnDilg>(mtrl.Info(), SIGNAL(sigThumbnailDilgIndxClicked(int)));
        ExpectEmptyAndDeaf<WThumbnailLrnTime>(mtrl.Info(), SIGNAL(sigThumbnailPosMsClicked(int)));
        ExpectEmptyAndDeaf<WThumbnailModiDilg>(
            mtrl.Info(), SIGNAL(sigThumbnailModiDilgClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos)));
        ExpectEmptyAndDeaf<WThumbnailModiPrgp>(mtrl.Info(),
                                               SIGNAL(sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt)));
    }
}

TEST_F(Mtrl, DialogueTimingStripPicksDialoguesAndGaps)
{
    auto strip = OpenedStrip<WThumbnailModiDilg>(Info());
    strip->SetWaveBlck(300, 340); // columns 75-85
    // Column 5 is 20 ms and lies in a dialogue: purple in the middle row, gap grey near the top.
    EXPECT_EQ(kPurple, At(strip->Picture(), 5, kHeight / 2));
    EXPECT_EQ(kGapGrey, At(strip->Picture(), 5, 5));
    const QColor block = At(strip->Picture(), 77, 5);
    // Red beating green by more than 40 while green stays above 100 tells a translucent red over
    // grey apart from opaque red or bare grey.
    EXPECT_GT(block.red(), block.green() + 40); // translucent red over the grey
    EXPECT_GT(block.green(), 100);

    QSignalSpy spy(strip.get(), &WThumbnailModiDilg::sigThumbnailModiDilgClicked);
    // At 4 ms a column, column 15 is 60 ms, inside dialogue 1, which runs from 57 to 80 ms.
    Press(strip.get(), 15);
    ASSERT_EQ(1, spy.count());
    auto pos = qvariant_cast<SActvModiDilgPos>(spy.takeFirst().at(0));
    EXPECT_EQ(NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, pos.mType);
    EXPECT_EQ(1, pos.mDilgIndx);
    EXPECT_EQ(57, pos.mBeginMs);
    EXPECT_EQ(80, pos.mEndMs);

    Press(strip.get(), 62); // the gap between dialogues 4 and 5, at 248 ms
    ASSERT_EQ(1, spy.count());
    pos = qvariant_cast<SActvModiDilgPos>(spy.takeFirst().at(0));
    SActvModiDilgPos lookup{};
    // The expected gap comes from the material by the same ms lookup rather than from fixed
    // numbers, and the strip must agree with it on index and bounds.
    CalcActvModiDilgPosByMs(248, Info()->GetMtrlInfoFixed(), &lookup, -1);
    EXPECT_EQ(NmGlblDef::NmModiDilg::kActvModiDilgPos_None, pos.mType);
    EXPECT_EQ(lookup.mDilgIndx, pos.mDilgIndx);
    EXPECT_EQ(lookup.mBeginMs, pos.mBeginMs);
    EXPECT_EQ(lookup.mEndMs, pos.mEndMs);

    Move(strip.get(), 62);
    EXPECT_TRUE(IsHoverLine(strip->Picture(), 62));
    // Column 80 lies inside the block, which shows the horizontal drag cursor.
    Move(strip.get(), 80);
    EXPECT_EQ(Qt::SizeHorCursor, strip->cursor().shape());
}

TEST(ThumbStrips, DragStepsLeaveThePixelsAndColumnsOfAFullRedraw)
{
    ParlaTest::EnsureGuiApp();
    // The same check the high-DPI test binary runs on its own fixture.
    ExpectDragStepsAsPaintedFromScratch();
}

TEST_F(Mtrl, DraggingTheBlockReportsEachStepInMs)
{
    auto strip = OpenedStrip<WThumbnailModiDilg>(Info());
    strip->SetWaveBlck(200, 240); // over dialogue 4, columns 50-60
    QSignalSpy clicks(strip.get(), &WThumbnailModiDilg::sigThumbnailModiDilgClicked);
    QSignalSpy scrolls(strip.get(), &WThumbnailModiDilg::sigScrollBlck);
    Press(strip.get(), 55); // the block wins over the dialogue
    // Three columns right is 12 ms. The move back is reported as -12, a step from the last
    // position rather than from the press.
    Move(strip.get(), 58);
    Move(strip.get(), 55);
    Release(strip.get(), 55);
    // After the release this move drags nothing, so only two scroll steps are counted.
    Move(strip.get(), 56);
    EXPECT_EQ(0, clicks.count());
    ASSERT_EQ(2, scrolls.count());
    EXPECT_EQ(12, scrolls.at(0).at(0).toInt());
    EXPECT_EQ(-12, scrolls.at(1).at(0).toInt());
}

TEST_F(Mtrl, ParagraphStripSelectsDelimitersAndProposesNewOnes)
{
    using namespace NmGlblDef::NmModiPrgp;
    auto strip = OpenedStrip<WThumbnailModiPrgp>(Info());
    strip->SetWaveBlck(120, 200); // columns 30-50, over delimiter 0
    QSignalSpy sel(strip.get(), &WThumbnailModiPrgp::sigSelChanged);
    QSignalSpy scrolls(strip.get(), &WThumbnailModiPrgp::sigScrollBlck);
    // Column 80 (320 ms) holds a delimiter that is not active, drawn in blue.
    EXPECT_EQ(kDlmtBlue, At(strip->Picture(), 80, 10));

    Press(strip.get(), 66); // empty ground
    ASSERT_EQ(1, sel.count());
    auto pos = qvariant_cast<SActvPrgpDlmt>(sel.takeFirst().at(0));
    EXPECT_EQ(kActvPrgpDlmt_New, pos.mType);
    EXPECT_EQ(-1, pos.mDlmtIndx);
    // Column 66 times 4 ms gives the proposed 264 ms.
    EXPECT_EQ(264, pos.mMs);
    EXPECT_EQ(kMagenta, At(strip->Picture(), 66, 10));
    Press(strip.get(), 68); // on the proposal, outside the block
    // Pressing on the pending proposal emits nothing.
    EXPECT_EQ(0, sel.count());

    Press(strip.get(), 36); // delimiter 0's zone, inside the block: the delimiter wins
    ASSERT_EQ(1, sel.count());
    pos = qvariant_cast<SActvPrgpDlmt>(sel.takeFirst().at(0));
    EXPECT_EQ(kActvPrgpDlmt_Exist, pos.mType);
    EXPECT_EQ(0, pos.mDlmtIndx);
    // Delimiter 0 sits at 160 ms, column 40, four columns right of the press.
    EXPECT_EQ(160, pos.mMs);
    EXPECT_EQ(kGapGrey, At(strip->Picture(), 66, 5)); // the proposal is gone

    Press(strip.get(), 40); // the active delimiter inside the block: a drag
    Move(strip.get(), 41);
    Release(strip.get(), 41);
    EXPECT_EQ(0, sel.count());
    ASSERT_EQ(1, scrolls.count());
    // One column of drag is 4 ms.
    EXPECT_EQ(4, scrolls.at(0).at(0).toInt());

    Move(strip.get(), 75);
    // Column 75 is five columns left of the delimiter at column 80. Column 31 lies just inside the
    // block and column 60 on empty ground.
    EXPECT_EQ(Qt::PointingHandCursor, strip->cursor().shape());
    Move(strip.get(), 31);
    EXPECT_EQ(Qt::SizeHorCursor, strip->cursor().shape());
    Move(strip.get(), 60);
    EXPECT_EQ(Qt::ArrowCursor, strip->cursor().shape());

    strip->SetWaveBlck(0, 8); // the block away, the active delimiter shows in magenta
    EXPECT_EQ(kMagenta, At(strip->Picture(), 40, 10));
    EXPECT_EQ(kDlmtBlue, At(strip->Picture(), 80, 10));

    strip->MtrlOpened(); // another material: no active delimiter
    EXPECT_EQ(kActvPrgpDlmt_None, strip->ActvPrgpDlmt().mType);
    // With no active delimiter, delimiter 0 at column 40 falls back to blue.
    EXPECT_EQ(kDlmtBlue, At(strip->Picture(), 40, 10));
}

} // namespace
