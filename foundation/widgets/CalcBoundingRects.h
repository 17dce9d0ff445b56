#pragma once
// Measures the lines of a laid-out text with the layout's own hit test: where each line lies
// vertically and where its text ends. Used to fit graphics text items to their lines.
#include <vector>

class QAbstractTextDocumentLayout;

namespace UIBase {
namespace NmGraphics {

// Pixels in the item's coordinates; top and bottom are the first and last pixel row.
struct SLineRect {
    int m_Left;
    int m_Right;
    int m_Top;
    int m_Bottom;
};

class CCalcBoundingRects {
public:
    CCalcBoundingRects() = default;
    virtual ~CCalcBoundingRects() = default;

    // Measures the lines of aLayout over the rectangle's width and height; a line's right end
    // is the text's end plus aMargin. Pixel row 0 belongs to no line, the rows below the last
    // line belong to the last one.
    void Calculate(QAbstractTextDocumentLayout* aLayout, double aX, double aY, double aWidth, double aHeight,
                   int aMargin);

    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
    const SLineRect& GetLine(int aIndex) const { return m_Lines[aIndex]; }

private:
    std::vector<SLineRect> m_Lines;
};

} // namespace NmGraphics
} // namespace UIBase
