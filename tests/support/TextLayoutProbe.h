#pragma once
// Where the laid-out lines of a text document lie, read from Qt's own text layout, for tests
// that compare measured line rectangles with the real text geometry.
#include <QFont>
#include <QList>
#include <QRectF>

class QTextDocument;

namespace ParlaTest {

struct LaidOutLine {
    QRectF rect;        // the line's box in document coordinates
    double textEnd;     // x where the line's last character ends
    double lastAdvance; // width of that last character; 0 for an empty line
};

// Every line of every block, top to bottom.
QList<LaidOutLine> LaidOutLines(QTextDocument& aDoc);

// The fixed font of the text tests: DejaVu Sans at a pixel size.
QFont TestFontPx(int aPixelSize);
// The same at a point size.
QFont TestFontPt(int aPointSize);

} // namespace ParlaTest
