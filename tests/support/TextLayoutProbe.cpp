/*
 * Reads line geometry back from Qt's layout of a text document, and makes the DejaVu Sans fonts
 * that the text tests lay out with.
 */
#include "TextLayoutProbe.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace ParlaTest {

QList<LaidOutLine> LaidOutLines(QTextDocument& aDoc)
{
    // Asking for the layout and the size makes the document lay out every block before the lines
    // are read.
    aDoc.documentLayout(); // lays the document out
    aDoc.size();
    QList<LaidOutLine> lines;
    for (QTextBlock block = aDoc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            LaidOutLine l;
            l.rect = line.rect().translated(origin);
            // The end of the line's last visible character (a wrapped line keeps its space).
            int last = line.textStart() + line.textLength() - 1;
            // For example, a wrapped line "ab " keeps its trailing space, so the scan stops at b
            // and textEnd is the x just after b.
            while (last >= line.textStart() && text.at(last).isSpace())
                --last;
            if (last < line.textStart()) {
                l.textEnd = origin.x() + line.x();
                l.lastAdvance = 0;
            } else {
                l.textEnd = origin.x() + line.cursorToX(last + 1);
                // The advance is measured in the document's default font, not in any format inside
                // the block.
                l.lastAdvance = QFontMetricsF(aDoc.defaultFont()).horizontalAdvance(text.at(last));
            }
            lines.append(l);
        }
    }
    return lines;
}

QFont TestFontPx(int aPixelSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(aPixelSize);
    return f;
}

QFont TestFontPt(int aPointSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(aPointSize);
    return f;
}

} // namespace ParlaTest
