// The editor thumbnail strips on a screen of device pixel ratio 2, on the fixture of
// tests/study/thumbnail_hidpi_test.cpp: the paragraph strip's zones count logical columns and its
// ticks stay sharp; the dialogue strip's drag steps leave what a full redraw paints. A test binary
// of its own, since the ratio is fixed when the application starts.
#include "modify/thumbnail/ThumbnailModiPrgp.h"
#include "support/ThumbDragSteps.h"
#include "support/ThumbMtrl.h"
#include "support/ThumbStripHiDpi.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NmPlay::NmThumbnail;
using namespace ParlaTest::ThumbStripHiDpi;

namespace {

using HiDpi = CHiDpiFixture;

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

TEST_F(HiDpi, DialogueStripDragStepsLeaveThePixelsOfAFullRedraw)
{
    ParlaTest::ThumbStripTest::ExpectDragStepsAsPaintedFromScratch();
}

} // namespace
