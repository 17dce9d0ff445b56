// The thumbnail strips on a screen of device pixel ratio 2: the picture has two device pixels
// per column and row, and the columns stay sharp and where the clicks land. A test binary of
// its own, since the ratio is fixed when the application starts.
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "modify/thumbnail/ThumbnailModiPrgp.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbMtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NmPlay::NmThumbnail;

namespace {

class HiDpi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_SCALE_FACTOR", "2");
        ParlaTest::EnsureGuiApp();
    }
};

void Press(QWidget* aWidget, int aX)
{
    const QPointF pos(aX + 0.5, 10);
    QMouseEvent event(QEvent::MouseButtonPress, pos, aWidget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(aWidget, &event);
}

void Move(QWidget* aWidget, int aX)
{
    const QPointF pos(aX + 0.5, 10);
    QMouseEvent event(QEvent::MouseMove, pos, aWidget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(aWidget, &event);
}

// 100 columns for 400 ms: dialogue 0 in columns 0-9, dialogue 1 in 14-19; a delimiter at 40.
ParlaTest::SMf2Fixture Shape() { return ParlaTest::ThumbFixture({{0, 40}, {57, 80}}, {160}, 400); }

TEST_F(HiDpi, LearningStripPaintsTwoDevicePixelsPerColumn)
{
    ParlaTest::CLoadedMtrl mtrl(Shape(), 400);
    ASSERT_TRUE(mtrl.Loaded());
    WThumbnailLrnDilg strip;
    ASSERT_EQ(2.0, strip.devicePixelRatioF());
    strip.resize(100, 40);
    strip.SetMtrl(mtrl.Info());
    ASSERT_EQ(0, strip.MtrlOpened());
    const QImage& picture = strip.Picture();
    ASSERT_EQ(QSize(200, 80), picture.size());
    EXPECT_EQ(2.0, picture.devicePixelRatio());

    // The band's edges fall between device pixels: column 13 grey, column 14 blue.
    const QColor blue(173, 207, 232);
    const QColor grey(192, 192, 192);
    EXPECT_EQ(grey, picture.pixelColor(27, 20));
    EXPECT_EQ(blue, picture.pixelColor(28, 20));
    EXPECT_EQ(blue, picture.pixelColor(39, 20));
    EXPECT_EQ(grey, picture.pixelColor(40, 20));
    // Band from 4 to height / 2 in logical rows: device rows 8 to 39.
    EXPECT_NE(blue, picture.pixelColor(30, 7));
    EXPECT_EQ(blue, picture.pixelColor(30, 8));
    EXPECT_EQ(blue, picture.pixelColor(30, 39));
    EXPECT_NE(blue, picture.pixelColor(30, 40));

    QSignalSpy spy(&strip, &WThumbnailLrnDilg::sigThumbnailDilgIndxClicked);
    Press(&strip, 14);
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ(1, spy.at(0).at(0).toInt());

    Move(&strip, 15); // the hover line covers both device columns of column 15
    const QColor black(Qt::black);
    EXPECT_EQ(black, strip.Picture().pixelColor(30, 0));
    EXPECT_EQ(black, strip.Picture().pixelColor(31, 0));
    EXPECT_EQ(blue, strip.Picture().pixelColor(32, 20));
    // Column 14 left of it holds the pin of dialogue 1 (57 ms), on both its device columns
    // as on the single one at ratio 1, and nothing of it spills into column 13.
    EXPECT_EQ(black, strip.Picture().pixelColor(28, 20));
    EXPECT_EQ(black, strip.Picture().pixelColor(29, 20));
    EXPECT_EQ(grey, strip.Picture().pixelColor(27, 8));
}

TEST_F(HiDpi, ParagraphStripZonesCountLogicalColumns)
{
    ParlaTest::CLoadedMtrl mtrl(Shape(), 400);
    ASSERT_TRUE(mtrl.Loaded());
    WThumbnailModiPrgp strip;
    strip.resize(100, 40);
    strip.SetMtrl(mtrl.Info());
    ASSERT_EQ(0, strip.MtrlOpened());
    QSignalSpy spy(&strip, &WThumbnailModiPrgp::sigSelChanged);
    Press(&strip, 35); // five columns left of the delimiter
    ASSERT_EQ(1, spy.count());
    const auto pos = qvariant_cast<NmGlblDef::NmModiPrgp::SActvPrgpDlmt>(spy.at(0).at(0));
    EXPECT_EQ(NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, pos.mType);
    EXPECT_EQ(0, pos.mDlmtIndx);
    // The selected tick: two columns (four device pixels) of magenta, both sides sharp.
    const QColor magenta(255, 0, 255);
    for (int x = 78; x < 82; ++x)
        EXPECT_EQ(magenta, strip.Picture().pixelColor(x, 4)) << x;
    EXPECT_NE(magenta, strip.Picture().pixelColor(77, 20));
    EXPECT_NE(magenta, strip.Picture().pixelColor(82, 20));
}

} // namespace
