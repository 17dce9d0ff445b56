/*
 * Checks that retiming dialogues one step at a time leaves a thumbnail strip exactly as a strip
 * painted from nothing would look. PaintedFromScratch builds the reference image and column table
 * with fresh painters, and FirstDifference compares two images by device pixel.
 * ExpectDragStepsAsPaintedFromScratch applies each step to a live strip, then compares its columns
 * and, with the hover line removed, its picture.
 */
#include "support/ThumbDragSteps.h"

#include "modify/thumbnail/ThumbnailModiDilg.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "support/ThumbStripFixture.h"
#include "support/ThumbStripProbe.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace ParlaTest {
namespace ThumbStripTest {

namespace {

using namespace NmPlay::NmThumbnail;

class CDilgStrip : public WThumbnailModiDilg {
public:
    // Reads the strip's m_pDrawDilg as CThumbDrawDilgModi so that its column table can be
    // compared.
    const CThumbDrawDilgModi& Cols() const { return *static_cast<const CThumbDrawDilgModi*>(m_pDrawDilg); }
};

// At 0.25 px/ms, 300 ms is column 75 and 340 ms is column 85, so the red fill covers 10 columns,
// 75 to 84.
const int kBlckBeginMs = 300; // columns 75-85
const int kBlckEndMs = 340;

QImage PaintedFromScratch(NmMtrlInfo::IMtrlInfo* aInfo, qreal aDpr, CThumbDrawDilgModi& aCols)
{
    // The image is sized in device pixels, 200 x 80 at ratio 2, and painted in the strip's order:
    // grey, then columns, then delimiter ticks, then the red block at 30% opacity.
    QImage image(int(std::ceil(kWidth * aDpr)), int(std::ceil(kHeight * aDpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(aDpr);
    image.fill(kGapGrey);
    aCols.SetMtrl(aInfo);
    aCols.SetColCount(kWidth);
    aCols.LoadDilgs();
    aCols.CalcCols(kScale);
    CThumbDrawPrgpDlmt dlmts;
    dlmts.SetMtrl(aInfo);
    dlmts.LoadDlmts();
    QPainter painter(&image);
    aCols.Draw(painter, kWidth, kHeight);
    for (const SThumbDlmt& d : dlmts.Dlmts()) {
        // Ticks round to the nearest column: 160 ms gives 40.5, cut to 40; ticks outside the 100
        // columns are left out.
        const int col = int(d.mMs * kScale + 0.5);
        if (col >= 0 && col < kWidth)
            ThumbDrawDlmtTick(painter, col, kHeight, kDlmtBlue);
    }
    painter.setOpacity(0.3);
    const int c0 = int(kBlckBeginMs * kScale);
    painter.fillRect(QRect(c0, 0, int(kBlckEndMs * kScale) - c0, kHeight), QColor(255, 0, 0));
    return image;
}

// The first device pixel where the two differ, or an empty text.
QString FirstDifference(const QImage& aWant, const QImage& aHave)
{
    // A size mismatch is reported first, so the loops below only index pixels that both images
    // have.
    if (aWant.size() != aHave.size())
        return QStringLiteral("size");
    for (int y = 0; y < aWant.height(); ++y)
        for (int x = 0; x < aWant.width(); ++x)
            if (aWant.pixel(x, y) != aHave.pixel(x, y))
                return QStringLiteral("device pixel %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(aHave.pixel(x, y), 8, 16)
                    .arg(aWant.pixel(x, y), 8, 16);
    return QString();
}

} // namespace

void ExpectDragStepsAsPaintedFromScratch()
{
    CLoadedMtrl mtrl(Shape(), kDurationMs);
    ASSERT_TRUE(mtrl.Loaded());
    NmMtrlInfo::IMtrlInfoModify* modify = mtrl.Info()->GetMtrlInfoModify();
    CDilgStrip strip;
    strip.resize(kWidth, kHeight);
    strip.SetMtrl(mtrl.Info());
    ASSERT_EQ(0, strip.MtrlOpened());
    strip.SetWaveBlck(kBlckBeginMs, kBlckEndMs);
    const int hoverCol = 22;
    Move(&strip, hoverCol);

    struct SStep {
        const char* what;
        int dilg, beginMs, endMs;
    };
    const SStep steps[] = {
        {"an end into the gap under the hover line", 1, 57, 100},
        {"a begin over a delimiter tick", 4, 150, 240},
        {"into the columns of a later dialogue, which keeps them", 2, 112, 130},
        {"to no column at all, giving its columns back", 3, 112, 112},
        {"into the red block, before its neighbours in time", 0, 330, 370},
        {"from past the material's end to its start", 7, 0, 30},
        {"to the last columns", 4, 392, 399},
        {"out of the last columns again", 4, 150, 160},
    };
    for (const SStep& s : steps) {
        SCOPED_TRACE(s.what);
        // The end first where the new begin lies beyond the old end.
        if (s.beginMs > mtrl.Info()->GetMtrlInfoFixed()->getDilgEndMs(s.dilg)) {
            ASSERT_EQ(0, modify->setDilgEndMs(s.dilg, s.endMs));
            ASSERT_EQ(0, modify->setDilgBeginMs(s.dilg, s.beginMs));
        } else {
            ASSERT_EQ(0, modify->setDilgBeginMs(s.dilg, s.beginMs));
            ASSERT_EQ(0, modify->setDilgEndMs(s.dilg, s.endMs));
        }
        ASSERT_EQ(0, strip.RefreshDilg(s.dilg));

        // A new column drawer each step, so nothing from earlier steps carries into the reference.
        CThumbDrawDilgModi cols;
        QImage want = PaintedFromScratch(mtrl.Info(), strip.devicePixelRatioF(), cols);
        // The hover line is checked before Leave removes it for the picture comparison; Move
        // afterwards puts it back for the next step.
        EXPECT_TRUE(IsHoverLine(strip.Picture(), hoverCol));
        for (int c = 0; c < kWidth; ++c) {
            SThumbDilgColModi have{}, expect{};
            strip.Cols().GetColEntry(c, &have);
            cols.GetColEntry(c, &expect);
            // ASSERT ends the test at the first differing column instead of reporting every column
            // after it.
            ASSERT_EQ(expect.mKind, have.mKind) << "column " << c;
            ASSERT_EQ(expect.mDilgIndx, have.mDilgIndx) << "column " << c;
            ASSERT_EQ(expect.mMs, have.mMs) << "column " << c;
        }
        // The hover line goes by its clean copy, which must be the full redraw's picture too.
        Leave(&strip);
        EXPECT_EQ(QString(), FirstDifference(want, strip.Picture()));
        Move(&strip, hoverCol);
    }
}

} // namespace ThumbStripTest
} // namespace ParlaTest
