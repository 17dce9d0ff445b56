#include "foundation/widgets/CalcBoundingRects.h"

#include <QAbstractTextDocumentLayout>
#include <QPointF>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace UIBase {
namespace NmGraphics {

namespace {

int PosAt(QAbstractTextDocumentLayout* aLayout, int aX, int aY)
{
    return aLayout->hitTest(QPointF(aX, aY), Qt::FuzzyHit);
}

// The first pixel row of the text below the document's top margin. Qt's hit test answers the
// document's start for a point in that margin, not the nearest position of the first line;
// rows up there are probed at this row instead, so they join the first line.
int FirstTextRow(QAbstractTextDocumentLayout* aLayout)
{
    const QTextDocument* doc = aLayout->document();
    if (doc == nullptr || !doc->begin().isValid())
        return 0;
    return std::max(0, static_cast<int>(std::ceil(aLayout->blockBoundingRect(doc->begin()).top())));
}

} // namespace

void CCalcBoundingRects::Calculate(QAbstractTextDocumentLayout* aLayout, double /*aX*/, double /*aY*/, double aWidth,
                                   double aHeight, int aMargin)
{
    m_Lines.clear();
    const int w = std::max(0, static_cast<int>(aWidth));
    const int h = std::max(0, static_cast<int>(aHeight));

    // A new line starts wherever the cursor position at the right edge changes.
    const int textTop = FirstTextRow(aLayout);
    std::vector<int> rowLine(static_cast<size_t>(h), -1);
    int lineCount = 1;
    int prev = PosAt(aLayout, w, textTop);
    for (int r = 1; r < h; ++r) {
        const int pos = PosAt(aLayout, w, std::max(r, textTop));
        if (pos == prev) {
            rowLine[r] = lineCount - 1;
        } else {
            rowLine[r] = lineCount;
            ++lineCount;
            prev = pos;
        }
    }

    m_Lines.assign(static_cast<size_t>(lineCount), SLineRect{0, w, h, 0});
    for (int r = 0; r < h; ++r) {
        const int line = rowLine[r];
        if (line < 0)
            continue;
        SLineRect& rect = m_Lines[line];
        rect.m_Top = std::min(rect.m_Top, r);
        rect.m_Bottom = std::max(rect.m_Bottom, r);
    }

    // The text ends where the position on the line's middle row stops being the line's end.
    for (SLineRect& rect : m_Lines) {
        const int y = (rect.m_Top + rect.m_Bottom) / 2;
        const int end = PosAt(aLayout, w, y);
        int lo = 0;
        int hi = w;
        while (hi >= lo + 2) {
            const int mid = (lo + hi) / 2;
            if (PosAt(aLayout, mid, y) != end)
                lo = mid;
            else
                hi = mid;
        }
        rect.m_Right = hi + aMargin;
    }
}

} // namespace NmGraphics
} // namespace UIBase
