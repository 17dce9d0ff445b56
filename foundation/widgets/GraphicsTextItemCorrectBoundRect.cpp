/*
 * Narrows the standard bounding rectangle to the right edge of the widest line, keeping its left,
 * top and height. The result is cached in mutable fields after the first call.
 */
#include "foundation/widgets/GraphicsTextItemCorrectBoundRect.h"

#include "foundation/widgets/CalcBoundingRects.h"

#include <QTextDocument>

#include <algorithm>

namespace UIBase {

WGraphicsTextItemCorrectBoundRect::WGraphicsTextItemCorrectBoundRect(QGraphicsItem* aParent)
    : WGraphicsTextItem(aParent), m_X(0), m_Y(0), m_Width(0), m_Height(0), m_bRectValid(false)
{}

QRectF WGraphicsTextItemCorrectBoundRect::boundingRect() const
{
    if (m_bRectValid)
        return QRectF(m_X, m_Y, m_Width, m_Height);

    const QRectF r = QGraphicsTextItem::boundingRect();
    const int size = FontSize(font());
    // A third of the font size, truncated: 13 gives 14.5 / 3 = 4.83, so 4; no usable size gives 5.
    const int margin = size > 0 ? static_cast<int>((size + 1.5) / 3) : 5;
    NmGraphics::CCalcBoundingRects lines;
    lines.Calculate(document()->documentLayout(), r.x(), r.y(), r.width(), r.height(), margin);

    m_X = r.x();
    m_Y = r.y();
    m_Width = r.width();
    m_Height = r.height();
    if (lines.GetLineCount() > 0) {
        // The first line counts whatever its size; later lines count only when they pass the same
        // sliver test as the shape.
        int right = lines.GetLine(0).m_Right;
        for (int i = 1; i < lines.GetLineCount(); ++i) {
            const NmGraphics::SLineRect& line = lines.GetLine(i);
            if (line.m_Right >= line.m_Left + 5 && line.m_Bottom >= line.m_Top + 2)
                right = std::max(right, line.m_Right);
        }
        // 12 pixels of slack past the widest right edge, measured from the left: x 0, right 150
        // and width 400 give 162. With no lines the full width stays.
        m_Width = std::min(static_cast<int>(r.width()), static_cast<int>(right - r.x() + 12));
    }
    m_bRectValid = true;
    return QRectF(m_X, m_Y, m_Width, m_Height);
}

} // namespace UIBase
