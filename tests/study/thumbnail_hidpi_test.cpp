// The learning thumbnail strip on a screen of device pixel ratio 2: the picture has two device
// pixels per column and row, and the columns stay sharp and where the clicks land. A test binary
// of its own, since the ratio is fixed when the application starts; the editor strips' case is in
// tests/modify/thumbnail_hidpi_test.cpp.
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "support/ThumbMtrl.h"
#include "support/ThumbStripHiDpi.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NmPlay::NmThumbnail;
using namespace ParlaTest::ThumbStripHiDpi;

namespace {

using HiDpi = CHiDpiFixture;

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

} // namespace
