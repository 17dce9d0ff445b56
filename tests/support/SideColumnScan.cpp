/*
 * Lays out one fixed set of side-column rows and the scan lines to check them by, then measures a
 * widget's painting against them. PaintWithoutBackground renders the widget into a transparent
 * image at its own device pixel ratio, so any pixel with alpha above zero was painted by the
 * widget. PaintedAlong lists those pixels along one scan, and ExpectedAlong scales the scan's
 * logical ranges to the same device indices, so a test can compare the two lists directly.
 */
#include "support/SideColumnScan.h"

#include <QPainter>

namespace ParlaTest {

const std::vector<SSideRow>& SideColumnRows()
{
    static const std::vector<SSideRow> rows = {{false, 0, 10, 40}, {true, 0, 50, 86}, {false, 1, 90, 120}};
    return rows;
}

const std::vector<SSideScan>& SideColumnScans()
{
    // Stored rows: 12-42, 52-88 (sign lines at 65, 70, 75), 92-122. The faint blocks, the marker
    // and the sign's lines are 1-px outlines and lines; x = 1 misses the dialogue numbers.
    static const std::vector<SSideScan> scans = {
        {"position column, left edge", true, false, 1, 0, 140, {{12, 42}, {70, 70}, {92, 122}}},
        {"position column, delimiter sign", true, false, 20, 52, 88, {{65, 65}, {70, 70}, {75, 75}}},
        {"position column, sign's short line", true, true, 65, 0, 39, {{10, 30}}},
        {"position column, sign's long line", true, true, 70, 0, 39, {{0, 39}}},
        {"dialogue-number column, left edge", false, false, 1, 0, 140, {{70, 70}, {92, 122}}},
        {"dialogue-number column, delimiter sign", false, false, 20, 52, 88, {{65, 65}, {70, 70}, {75, 75}}},
        {"dialogue-number column, sign's short line", false, true, 75, 0, 39, {{10, 30}}},
    };
    return scans;
}

QImage PaintWithoutBackground(QWidget& aWidget)
{
    const qreal ratio = aWidget.devicePixelRatioF();
    QImage image(aWidget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, without DrawWindowBackground, so the background stays
    // transparent and cannot count as painted.
    aWidget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

std::vector<int> PaintedAlong(const QImage& aImage, const SSideScan& aScan, int aSub)
{
    const int ratio = int(aImage.devicePixelRatio());
    const int line = aScan.line * ratio + aSub;
    std::vector<int> painted;
    // The end is (to + 1) * ratio, exclusive, so every device pixel of the last logical pixel is
    // included: at ratio 2, from 0 to 39 scans 0 through 79.
    for (int i = aScan.from * ratio; i < (aScan.to + 1) * ratio; ++i) {
        const QRgb pixel = aScan.horizontal ? aImage.pixel(i, line) : aImage.pixel(line, i);
        if (qAlpha(pixel) != 0)
            painted.push_back(i);
    }
    return painted;
}

std::vector<int> ExpectedAlong(const SSideScan& aScan, int aRatio)
{
    std::vector<int> expected;
    for (const auto& range : aScan.painted)
        for (int i = range.first * aRatio; i < (range.second + 1) * aRatio; ++i)
            expected.push_back(i);
    return expected;
}

} // namespace ParlaTest
