// A drawing stamped at a column gives the pixels of the same drawing painted there: over a
// background, cut at both sides of the picture, through a clip, at device pixel ratios 1 and 2.
#include "foundation/widgets/ColumnStamp.h"
#include "support/MsgBoxWatcher.h"

#include <QPainter>
#include <QPolygon>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The picture's size in logical pixels; at ratio 2 the image holds 240 by 120 device pixels.
const int kWidth = 120;
const int kHeight = 60;

// The lighter rectangle covers columns 40 to 69, so a stamp that carried the wrong background into
// its columns would show as differing pixels. The size is rounded up in case a ratio ever gives a
// fractional pixel count.
QImage Background(qreal aDpr)
{
    QImage image(int(std::ceil(kWidth * aDpr)), int(std::ceil(kHeight * aDpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(aDpr);
    image.fill(QColor(160, 160, 160));
    QPainter painter(&image);
    painter.fillRect(QRect(40, 10, 30, 40), QColor(200, 200, 200));
    return image;
}

// The waveform editor's dialogue edges: a 2-pixel line with filled triangles at its ends.
void BeginEdge(QPainter& aPainter, int aX)
{
    aPainter.setPen(QPen(QColor(73, 140, 211), 2));
    aPainter.setBrush(QColor(73, 140, 211));
    aPainter.drawLine(aX, 0, aX, kHeight);
    aPainter.drawPolygon(QPolygon({QPoint(aX, 0), QPoint(aX + 10, 0), QPoint(aX, 10)}));
    aPainter.drawPolygon(QPolygon({QPoint(aX, kHeight - 1), QPoint(aX + 10, kHeight - 1), QPoint(aX, kHeight - 11)}));
}

void EndEdge(QPainter& aPainter, int aX)
{
    aPainter.setPen(QPen(QColor(255, 0, 0), 2));
    aPainter.setBrush(QColor(255, 0, 0));
    aPainter.drawLine(aX, 0, aX, kHeight);
    aPainter.drawPolygon(QPolygon({QPoint(aX, 0), QPoint(aX - 11, 0), QPoint(aX, 11)}));
    aPainter.drawPolygon(QPolygon({QPoint(aX, kHeight - 1), QPoint(aX - 11, kHeight - 1), QPoint(aX, kHeight - 12)}));
}

class ColumnStamp : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }
};

TEST_P(ColumnStamp, StampedDrawingsHaveThePixelsOfPaintedOnes)
{
    const qreal dpr = GetParam();
    struct SDrawing {
        const char* what;
        std::function<void(QPainter&, int)> paint;
    } drawings[] = {{"begin edge", BeginEdge}, {"end edge", EndEdge}};
    for (const SDrawing& d : drawings) {
        // One stamp serves every column, both clip settings and both runs, so any state it keeps
        // from one Draw call to the next is exercised.
        UIBase::CColumnStamp stamp(14, 28);
        for (bool clipped : {false, true}) {
            // Columns 0, 1, 5 and 13 push part of the end edge's 11-pixel triangles past the left
            // side, and 118 and 119 push the pen and triangles past the right side. Columns 69 and
            // 70 lie on either side of the rectangle's right border.
            for (int col : {0, 1, 5, 13, 45, 69, 70, 106, 118, 119}) {
                QImage painted = Background(dpr);
                // The copy makes both images start from the same pixels, so any difference comes
                // from the drawing alone.
                QImage stamped = painted.copy();
                // The clip runs from col - 3 to col + 5, which cuts through the 10- and 11-pixel
                // triangles on either side.
                auto open = [&](QPainter& aPainter) {
                    if (clipped)
                        aPainter.setClipRect(QRect(col - 3, 0, 9, kHeight));
                };
                {
                    QPainter painter(&painted);
                    open(painter);
                    d.paint(painter, col);
                }
                {
                    QPainter painter(&stamped);
                    open(painter);
                    stamp.Draw(painter, col, kHeight, 1, d.paint);
                }
                // Exact equality with no tolerance, so the stamp must match the direct painting
                // pixel for pixel.
                EXPECT_TRUE(painted == stamped) << d.what << " at " << col << (clipped ? ", clipped" : "");
            }
        }
    }
}

// The names come out as Ratio1 and Ratio2.
INSTANTIATE_TEST_SUITE_P(DevicePixelRatio, ColumnStamp, ::testing::Values(1, 2),
                         [](const auto& aInfo) { return "Ratio" + std::to_string(aInfo.param); });

} // namespace
