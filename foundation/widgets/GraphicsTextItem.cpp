/*
 * Builds the item's hit shape once from CCalcBoundingRects, which measures each laid-out line of
 * the document inside the standard bounding rectangle with a font-sized margin. contains() then
 * answers from that cached shape.
 */
#include "foundation/widgets/GraphicsTextItem.h"

#include "foundation/widgets/CalcBoundingRects.h"

#include <QTextDocument>

namespace UIBase {

WGraphicsTextItem::WGraphicsTextItem(QGraphicsItem* aParent) : QGraphicsTextItem(aParent), m_bShapeValid(false) {}

int WGraphicsTextItem::FontSize(const QFont& aFont)
{
    // Pixel size is tried first because a font set in pixels reports a point size of -1, and the
    // other way round.
    if (aFont.pixelSize() > 0)
        return aFont.pixelSize();
    if (aFont.pointSize() > 0)
        return aFont.pointSize();
    return 0;
}

QPainterPath WGraphicsTextItem::shape() const
{
    if (m_bShapeValid)
        return m_Shape;

    const int size = FontSize(font());
    // Half the font size rounded up, e.g. 13 gives 7; a font with no usable size gets 5.
    const int margin = size > 0 ? (size + 1) / 2 : 5;
    const QRectF r = QGraphicsTextItem::boundingRect();
    NmGraphics::CCalcBoundingRects lines;
    lines.Calculate(document()->documentLayout(), r.x(), r.y(), r.width(), r.height(), margin);

    QPainterPath path;
    // Winding fill, so rectangles that overlap where lines meet add up instead of cancelling into
    // holes.
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < lines.GetLineCount(); ++i) {
        const NmGraphics::SLineRect& line = lines.GetLine(i);
        // Slivers are left out: empty rows between lines, a cursor-wide empty line.
        if (line.m_Right >= line.m_Left + 5 && line.m_Bottom >= line.m_Top + 2)
            path.addRect(line.m_Left, line.m_Top, line.m_Right - line.m_Left, line.m_Bottom - line.m_Top);
    }
    m_Shape = path;
    m_bShapeValid = true;
    return m_Shape;
}

// Goes through shape(), so hit tests use the same per-line rectangles and the same cache.
bool WGraphicsTextItem::contains(const QPointF& aPoint) const { return shape().contains(aPoint); }

} // namespace UIBase
