// The learning thumbnail strips and the painters of every strip on a small material at 0.25
// pixels per ms (100 columns for 400 ms, one column per 4 ms, so every rounding is exact): the
// per-column tables, the pixels painted at device pixel ratios 1 and 2, and clicks, moves and
// drags on the strips. The editor strips are tested on the same fixture in
// tests/modify/thumbnail_test.cpp.
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "mtrlinfo/common/DilgPos.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "study/thumbnail/ThumbTickStamp.h"
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "study/thumbnail/ThumbnailLrnTime.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbMtrl.h"
#include "support/ThumbStripFixture.h"
#include "support/ThumbStripProbe.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace NmPlay::NmThumbnail;
using namespace ParlaTest::ThumbStripTest;
using ParlaTest::CLoadedMtrl;

namespace {

using Mtrl = CThumbStripFixture;

QImage NewImage(qreal aDpr, const QColor& aBack)
{
    QImage image(int(kWidth * aDpr), int(kHeight * aDpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(aDpr);
    image.fill(aBack);
    return image;
}

// ---- column tables

TEST_F(Mtrl, LearningDialogueColumnsRoundClampAndLetTheLaterDialogueWin)
{
    CThumbDrawDilgLrnDilg draw;
    draw.SetMtrl(Info());
    draw.SetColCount(kWidth);
    draw.LoadDilgs();
    draw.CalcCols(kScale);
    struct Case {
        int col, kind, indx;
    } cases[] = {
        {0, kDilgPos_InDilg, 0},  {9, kDilgPos_InDilg, 0},  {10, kDilgPos_Unset, -1}, {13, kDilgPos_Unset, -1},
        {14, kDilgPos_InDilg, 1}, {19, kDilgPos_InDilg, 1}, {24, kDilgPos_Unset, -1}, {25, kDilgPos_InDilg, 2},
        {27, kDilgPos_InDilg, 2}, {28, kDilgPos_InDilg, 3}, {34, kDilgPos_InDilg, 3}, {35, kDilgPos_Unset, -1},
        {95, kDilgPos_InDilg, 6}, {98, kDilgPos_InDilg, 6}, {99, kDilgPos_Unset, -1},
    };
    for (const Case& c : cases) {
        SThumbDilgCol e;
        draw.GetColEntry(c.col, &e);
        EXPECT_EQ(c.kind, e.mKind) << "column " << c.col;
        EXPECT_EQ(c.indx, e.mDilgIndx) << "column " << c.col;
    }
}

TEST_F(Mtrl, DialogueTimingColumnsTellDialoguesGapsAndEnds)
{
    CThumbDrawDilgModi draw;
    draw.SetMtrl(Info());
    draw.SetColCount(kWidth);
    draw.LoadDilgs();
    draw.CalcCols(kScale);
    struct Case {
        int col, kind, indx, ms;
    } cases[] = {
        {0, kDilgPos_InDilg, 0, 0},          {12, kDilgPos_BetweenDilgs, 0, 48},  {14, kDilgPos_InDilg, 1, 57},
        {62, kDilgPos_BetweenDilgs, 4, 248}, {64, kDilgPos_BetweenDilgs, 4, 256}, {65, kDilgPos_InDilg, 5, 260},
        {98, kDilgPos_InDilg, 6, 380},       {99, kDilgPos_AfterLast, 7, 396},
    };
    for (const Case& c : cases) {
        SThumbDilgColModi e;
        draw.GetColEntry(c.col, &e);
        EXPECT_EQ(c.kind, e.mKind) << "column " << c.col;
        EXPECT_EQ(c.indx, e.mDilgIndx) << "column " << c.col;
        EXPECT_EQ(c.ms, e.mMs) << "column " << c.col;
    }
}

TEST(ThumbColumns, DialogueTimingColumnsBeforeTheFirstDialogueAndWithoutDialogues)
{
    ParlaTest::EnsureGuiApp();
    struct Case {
        std::vector<std::pair<int, int>> dilgs;
        int col, kind, indx, ms;
    } cases[] = {
        {{{100, 200}}, 24, kDilgPos_BeforeFirst, 0, 96}, {{{100, 200}}, 25, kDilgPos_InDilg, 0, 100},
        {{{100, 200}}, 50, kDilgPos_AfterLast, 0, 200},  {{}, 0, kDilgPos_BeforeFirst, 0, 0},
        {{}, 77, kDilgPos_BeforeFirst, 0, 308},
    };
    for (const Case& c : cases) {
        CLoadedMtrl mtrl(ParlaTest::ThumbFixture(c.dilgs, {}, kDurationMs), kDurationMs);
        ASSERT_TRUE(mtrl.Loaded());
        CThumbDrawDilgModi draw;
        draw.SetMtrl(mtrl.Info());
        draw.SetColCount(kWidth);
        draw.LoadDilgs();
        draw.CalcCols(kScale);
        SThumbDilgColModi e;
        draw.GetColEntry(c.col, &e);
        EXPECT_EQ(c.kind, e.mKind) << c.dilgs.size() << " dialogues, column " << c.col;
        EXPECT_EQ(c.indx, e.mDilgIndx) << c.dilgs.size() << " dialogues, column " << c.col;
        EXPECT_EQ(c.ms, e.mMs) << c.dilgs.size() << " dialogues, column " << c.col;
    }
}

TEST_F(Mtrl, DelimiterZonesReachFivePixelsAndTheLaterTickWins)
{
    using namespace NmGlblDef::NmModiPrgp;
    CThumbDrawPrgpDlmtModi draw;
    draw.SetMtrl(Info());
    draw.SetColCount(kWidth);
    draw.LoadDlmts();
    ASSERT_EQ(2u, draw.Dlmts().size());
    struct Case {
        int actvKind, actvIndx, actvMs;
        int col, kind, indx, ms, selected;
    } cases[] = {
        {kActvPrgpDlmt_None, -1, -1, 35, kActvPrgpDlmt_Exist, 0, 160, 0},
        {kActvPrgpDlmt_None, -1, -1, 34, kActvPrgpDlmt_None, -1, 136, 0},
        {kActvPrgpDlmt_None, -1, -1, 45, kActvPrgpDlmt_Exist, 0, 160, 0},
        {kActvPrgpDlmt_None, -1, -1, 46, kActvPrgpDlmt_None, -1, 184, 0},
        {kActvPrgpDlmt_Exist, 1, 320, 80, kActvPrgpDlmt_Exist, 1, 320, 1},
        {kActvPrgpDlmt_Exist, 1, 320, 40, kActvPrgpDlmt_Exist, 0, 160, 0},
        // A proposal at column 43 overlaps delimiter 0's zone and wins there.
        {kActvPrgpDlmt_New, -1, 172, 41, kActvPrgpDlmt_New, -1, 172, 1},
        {kActvPrgpDlmt_New, -1, 172, 37, kActvPrgpDlmt_Exist, 0, 160, 0},
        {kActvPrgpDlmt_New, -1, 172, 48, kActvPrgpDlmt_New, -1, 172, 1},
        // Near the right edge the zone is clamped into the strip; beyond it there is none.
        {kActvPrgpDlmt_New, -1, 394, 99, kActvPrgpDlmt_New, -1, 394, 1},
        {kActvPrgpDlmt_New, -1, 398, 99, kActvPrgpDlmt_None, -1, 396, 0},
    };
    for (const Case& c : cases) {
        draw.CalcCols(c.actvKind, c.actvIndx, c.actvMs, kScale);
        SThumbDlmtCol e;
        draw.GetColEntry(c.col, &e);
        EXPECT_EQ(c.kind, e.mKind) << "active " << c.actvKind << ", column " << c.col;
        EXPECT_EQ(c.indx, e.mDlmtIndx) << "active " << c.actvKind << ", column " << c.col;
        EXPECT_EQ(c.ms, e.mMs) << "active " << c.actvKind << ", column " << c.col;
        EXPECT_EQ(c.selected, e.mSelected) << "active " << c.actvKind << ", column " << c.col;
    }
}

// ---- painting at device pixel ratios 1 and 2

class Painted : public Mtrl, public ::testing::WithParamInterface<int> {};

TEST_P(Painted, LearningBandAndDelimiterTicks)
{
    CThumbDrawDilgLrnDilg dilg;
    CThumbDrawPrgpDlmt dlmt;
    dilg.SetMtrl(Info());
    dlmt.SetMtrl(Info());
    dilg.SetColCount(kWidth);
    dilg.LoadDilgs();
    dlmt.LoadDlmts();
    dilg.CalcCols(kScale);
    QImage image = NewImage(GetParam(), kLrnBack);
    {
        QPainter painter(&image);
        ASSERT_EQ(0, dilg.Draw(painter, kWidth, kHeight));
        ASSERT_EQ(0, dlmt.Draw(painter, kWidth, kHeight, kScale));
    }
    const int band = 10; // between 4 and height / 2
    EXPECT_EQ(kDilgBlue, At(image, 0, band));
    EXPECT_EQ(kDilgBlue, At(image, 9, band));
    EXPECT_EQ(kGapGrey, At(image, 10, band));
    EXPECT_EQ(kGapGrey, At(image, 13, band));
    EXPECT_EQ(kDilgBlue, At(image, 14, band));
    EXPECT_EQ(kGapGrey, At(image, 99, band));
    EXPECT_EQ(kLrnBack, At(image, 5, 2));           // above the band
    EXPECT_EQ(kLrnBack, At(image, 5, kHeight / 2)); // below it
    // The ticks are two columns wide, left of their column, over the full height.
    for (int y : {0, 10, kHeight / 2 + 5, kHeight - 1}) {
        EXPECT_EQ(kDlmtBlue, At(image, 39, y)) << y;
        EXPECT_EQ(kDlmtBlue, At(image, 40, y)) << y;
        EXPECT_EQ(kDlmtBlue, At(image, 80, y)) << y;
    }
    EXPECT_EQ(kGapGrey, At(image, 42, band));
    EXPECT_EQ(kLrnBack, At(image, 42, kHeight / 2 + 5));
    // The triangles widen the tick at its top.
    EXPECT_EQ(kDlmtBlue, At(image, 41, 1));
    EXPECT_EQ(kDlmtBlue, At(image, 38, 1));

    // The time strip's painter computes the same band on the fly.
    CThumbDrawDilgLrnTime time;
    time.SetMtrl(Info());
    time.LoadDilgs();
    QImage timeImage = NewImage(GetParam(), kLrnBack);
    {
        QPainter painter(&timeImage);
        ASSERT_EQ(0, time.Draw(painter, kWidth, kHeight, kScale));
        ASSERT_EQ(0, dlmt.Draw(painter, kWidth, kHeight, kScale));
    }
    EXPECT_EQ(image, timeImage);
}

TEST_P(Painted, DelimitersOutsideTheStripAndASingleParagraphDrawNothing)
{
    struct Case {
        std::vector<int> dlmts;
        int durationMs;
    } cases[] = {{{}, kDurationMs}, {{420}, 800}}; // one paragraph; a delimiter at column 105
    for (const Case& c : cases) {
        CLoadedMtrl mtrl(ParlaTest::ThumbFixture({{0, 40}}, c.dlmts, c.durationMs), c.durationMs);
        ASSERT_TRUE(mtrl.Loaded());
        CThumbDrawPrgpDlmt dlmt;
        dlmt.SetMtrl(mtrl.Info());
        dlmt.LoadDlmts();
        EXPECT_EQ(c.dlmts.size(), dlmt.Dlmts().size());
        QImage image = NewImage(GetParam(), kLrnBack);
        {
            QPainter painter(&image);
            dlmt.Draw(painter, kWidth, kHeight, kScale);
        }
        EXPECT_EQ(NewImage(GetParam(), kLrnBack), image) << c.dlmts.size() << " delimiters";
    }
}

TEST_P(Painted, AStampedTickCoversThePixelsOfAStrokedOne)
{
    // Over the band and its edges, at both ends of the strip where the tick is cut, in both colours.
    const QColor colours[] = {kDlmtBlue, kMagenta};
    for (const QColor& colour : colours) {
        CThumbTickStamp stamp;
        for (int col : {0, 1, 2, 3, 9, 10, 50, 96, 97, 98, 99}) {
            QImage stroked = NewImage(GetParam(), kGapGrey);
            QImage stamped = stroked.copy();
            for (QImage* image : {&stroked, &stamped}) {
                QPainter painter(image);
                painter.fillRect(QRect(0, kHeight / 4, 10, kHeight / 2), kPurple);
            }
            {
                QPainter painter(&stroked);
                ThumbDrawDlmtTick(painter, col, kHeight, colour);
            }
            {
                QPainter painter(&stamped);
                stamp.Draw(painter, col, kHeight, colour);
            }
            EXPECT_EQ(stroked, stamped) << "column " << col << " in " << colour.name().toStdString();
        }
    }
}

TEST_P(Painted, HoverLineMovesByRestoringOneColumn)
{
    QImage clean = NewImage(GetParam(), kLrnBack);
    {
        QPainter painter(&clean);
        painter.fillRect(QRect(0, 0, kWidth / 2, kHeight), kDilgBlue);
    }
    QImage picture = clean.copy();
    CThumbDrawMousePos hover;
    hover.SetHoverCol(30);
    hover.Draw(picture, clean, kWidth, kHeight);
    EXPECT_TRUE(IsHoverLine(picture, 30));
    EXPECT_EQ(kDilgBlue, At(picture, 29, 0));
    EXPECT_EQ(kDilgBlue, At(picture, 31, 0));

    hover.SetHoverCol(70);
    hover.Draw(picture, clean, kWidth, kHeight);
    EXPECT_TRUE(IsHoverLine(picture, 70));
    EXPECT_EQ(kDilgBlue, At(picture, 30, 0));

    hover.SetHoverCol(kWidth); // beyond the strip: the line only goes
    hover.Draw(picture, clean, kWidth, kHeight);
    EXPECT_EQ(clean, picture);
}

// The learning strips' position pin drawn onto an image of a chosen ratio.
class PinProbe : public WThumbnailLrnTime {
public:
    void Pin(QImage& aImage, int aMs)
    {
        QPainter painter(&aImage);
        DrawPosPin(painter, aMs, kHeight);
    }
};

TEST_P(Painted, PositionPinCoversTheSamePixelsAsAtRatioOne)
{
    PinProbe probe; // scale 0.001 before any material: 50000 ms is column 50
    QImage reference = NewImage(1, kLrnBack);
    probe.Pin(reference, 50000);
    QImage image = NewImage(GetParam(), kLrnBack);
    probe.Pin(image, 50000);
    EXPECT_EQ(QColor(Qt::black), reference.pixelColor(50, 10));
    // The stem, its neighbours and the grey notch inside the head, pixel by pixel.
    for (int x = 45; x <= 55; ++x)
        for (int y : {4, 10, kHeight - 15, kHeight - 8, kHeight - 3})
            EXPECT_EQ(reference.pixelColor(x, y), At(image, x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(DevicePixelRatio, Painted, ::testing::Values(1, 2),
                         [](const auto& aInfo) { return "Ratio" + std::to_string(aInfo.param); });

// ---- learning strips

TEST_F(Mtrl, DialogueStripPaintsBandPinAndHover)
{
    auto strip = OpenedStrip<WThumbnailLrnDilg>(Info());
    EXPECT_EQ(kWidth, strip->ColCount());
    EXPECT_DOUBLE_EQ(kScale, strip->Scale());
    EXPECT_EQ(kDilgBlue, At(strip->Picture(), 5, 10));
    EXPECT_EQ(kGapGrey, At(strip->Picture(), 12, 10));
    EXPECT_EQ(kDlmtBlue, At(strip->Picture(), 40, 30));
    // No position yet: dialogue -1 begins at -1 ms, the pin stands at column 0.
    EXPECT_EQ(QColor(Qt::black), At(strip->Picture(), 0, 10));

    EXPECT_EQ(0, strip->SetCurPos(4)); // begins at 200 ms
    EXPECT_EQ(QColor(Qt::black), At(strip->Picture(), 50, 10));
    EXPECT_EQ(kDilgBlue, At(strip->Picture(), 0, 10));

    const uchar* pixels = strip->Picture().constBits();
    Move(strip.get(), 15);
    EXPECT_TRUE(IsHoverLine(strip->Picture(), 15));
    EXPECT_EQ(pixels, strip->Picture().constBits()); // drawn in place, not on a copy
    EXPECT_EQ(Qt::PointingHandCursor, strip->cursor().shape());
    Move(strip.get(), 12); // a gap: no line, the arrow
    EXPECT_FALSE(IsHoverLine(strip->Picture(), 15));
    EXPECT_FALSE(IsHoverLine(strip->Picture(), 12));
    EXPECT_EQ(Qt::ArrowCursor, strip->cursor().shape());
    Move(strip.get(), 99); // the last column is never a dialogue column
    EXPECT_EQ(Qt::ArrowCursor, strip->cursor().shape());
    Move(strip.get(), 16);
    Leave(strip.get());
    EXPECT_FALSE(IsHoverLine(strip->Picture(), 16));
    EXPECT_EQ(kDilgBlue, At(strip->Picture(), 16, 10));
}

TEST_F(Mtrl, DialogueStripClicksEmitOtherDialoguesOnly)
{
    auto strip = OpenedStrip<WThumbnailLrnDilg>(Info());
    QSignalSpy spy(strip.get(), &WThumbnailLrnDilg::sigThumbnailDilgIndxClicked);
    Press(strip.get(), 15);
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ(1, spy.takeFirst().at(0).toInt());
    EXPECT_EQ(1, strip->CurPos());
    EXPECT_EQ(QColor(Qt::black), At(strip->Picture(), 14, 10)); // the pin moved to 57 ms

    Press(strip.get(), 17);                  // the current dialogue
    Press(strip.get(), 12);                  // a gap
    Press(strip.get(), 99);                  // the last column
    Press(strip.get(), 52, Qt::RightButton); // only the left button counts
    EXPECT_EQ(0, spy.count());

    Press(strip.get(), 29); // shared by dialogues 2 and 3: the later one
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ(3, spy.takeFirst().at(0).toInt());
}

TEST_F(Mtrl, TimeStripClickEmitsTheColumnsTimeOnce)
{
    auto strip = OpenedStrip<WThumbnailLrnTime>(Info());
    QSignalSpy spy(strip.get(), &WThumbnailLrnTime::sigThumbnailPosMsClicked);
    Press(strip.get(), 50);
    Press(strip.get(), 50);
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ(200, spy.takeFirst().at(0).toInt());
    EXPECT_EQ(QColor(Qt::black), At(strip->Picture(), 50, 10));
    Press(strip.get(), 51);
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ(204, spy.takeFirst().at(0).toInt());

    EXPECT_EQ(kGapGrey, At(strip->Picture(), 12, 10));
    Move(strip.get(), 12); // any column shows the line; the cursor stays
    EXPECT_TRUE(IsHoverLine(strip->Picture(), 12));
    EXPECT_EQ(Qt::ArrowCursor, strip->cursor().shape());

    strip->SetCurPos(300);
    EXPECT_EQ(QColor(Qt::black), At(strip->Picture(), 75, 10));
    EXPECT_TRUE(IsHoverLine(strip->Picture(), 12)); // a recompose keeps the hover line
}

TEST_F(Mtrl, AStripSizedBeforeTheFirstOpeningUsesItsRealWidth)
{
    QWidget frame;
    auto* strip = new WThumbnailLrnDilg(&frame); // a child starts 100 x 30
    strip->SetMtrl(Info());
    strip->resize(2 * kWidth, kHeight); // laid out while hidden, before any material
    ASSERT_EQ(0, strip->MtrlOpened());
    EXPECT_EQ(2 * kWidth, strip->ColCount());
    EXPECT_DOUBLE_EQ(0.5, strip->Scale());
    EXPECT_EQ(kDilgBlue, At(strip->Picture(), 110, 10)); // dialogue 4 at 200-240 ms
    EXPECT_EQ(kGapGrey, At(strip->Picture(), 125, 10));
    QSignalSpy spy(strip, &WThumbnailLrnDilg::sigThumbnailDilgIndxClicked);
    Press(strip, 110);
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ(4, spy.takeFirst().at(0).toInt());
}

TEST_F(Mtrl, ClosingLeavesPlainBackgroundAndResizingRebuilds)
{
    auto strip = OpenedStrip<WThumbnailLrnDilg>(Info());
    strip->resize(2 * kWidth, kHeight);
    QResizeEvent resize(QSize(2 * kWidth, kHeight), QSize(kWidth, kHeight));
    QApplication::sendEvent(strip.get(), &resize);
    EXPECT_EQ(2 * kWidth, strip->ColCount());
    EXPECT_EQ(kDilgBlue, At(strip->Picture(), 130, 10));

    EXPECT_EQ(0, strip->MtrlClosed());
    WThumbnailLrnTime unset;
    EXPECT_EQ(-1, unset.Redraw(0));
    for (int x : {0, 5, 40, 130})
        EXPECT_EQ(kLrnBack, At(strip->Picture(), x, 10)) << x;
}

} // namespace
