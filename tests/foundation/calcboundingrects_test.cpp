// Line measurement by hit tests, checked against the geometry of Qt's own text layout.
#include "foundation/widgets/CalcBoundingRects.h"

#include "support/MsgBoxWatcher.h"
#include "support/TextLayoutProbe.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

using UIBase::NmGraphics::CCalcBoundingRects;
using UIBase::NmGraphics::SLineRect;

namespace {

class CalcBoundingRects : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }
};

TEST_F(CalcBoundingRects, LinesFollowTheLaidOutText)
{
    const struct {
        const char* text;
        double textWidth; // 0: no wrapping
        Qt::Alignment align;
    } cases[] = {
        {"Hello", 0, Qt::AlignLeft},
        {"a long first line of text\nab", 0, Qt::AlignLeft},
        {"short\na somewhat longer line\nmid line", 0, Qt::AlignLeft},
        {"one two three four five six seven eight nine ten eleven twelve", 180, Qt::AlignLeft},
        {"The quick brown fox jumps over the lazy dog again and again", 260, Qt::AlignLeft},
        {"above\n\nbelow", 0, Qt::AlignLeft},
        {"Paragraph 12", 300, Qt::AlignHCenter},
    };
    const int margin = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QTextDocument doc;
        doc.setDefaultFont(ParlaTest::TestFontPx(20));
        ASSERT_EQ(QFontInfo(doc.defaultFont()).family(), QStringLiteral("DejaVu Sans"));
        QTextOption option = doc.defaultTextOption();
        option.setAlignment(c.align);
        doc.setDefaultTextOption(option);
        doc.setPlainText(QString::fromUtf8(c.text));
        if (c.textWidth > 0)
            doc.setTextWidth(c.textWidth);
        const QList<ParlaTest::LaidOutLine> laid = ParlaTest::LaidOutLines(doc);
        const QSizeF size = doc.size();
        const int h = static_cast<int>(size.height());

        CCalcBoundingRects calc;
        calc.Calculate(doc.documentLayout(), 0, 0, size.width(), size.height(), margin);
        ASSERT_EQ(calc.GetLineCount(), laid.size());

        // Row 0 belongs to no line, the rows below the text to the last line.
        EXPECT_EQ(calc.GetLine(0).m_Top, 1);
        EXPECT_EQ(calc.GetLine(calc.GetLineCount() - 1).m_Bottom, h - 1);
        for (int i = 0; i < calc.GetLineCount(); ++i) {
            SCOPED_TRACE(i);
            const SLineRect& line = calc.GetLine(i);
            EXPECT_EQ(line.m_Left, 0);
            if (i > 0) {
                // Lines follow each other row by row, starting where the text line starts.
                EXPECT_EQ(line.m_Top, calc.GetLine(i - 1).m_Bottom + 1);
                EXPECT_NEAR(line.m_Top, laid[i].rect.top(), 1.0);
            }
            // The measured end is where a click stops meaning the last character's start.
            const double end = line.m_Right - margin;
            if (laid[i].lastAdvance > 0) {
                EXPECT_GE(end, laid[i].textEnd - laid[i].lastAdvance);
                EXPECT_LE(end, laid[i].textEnd + 1);
            } else {
                EXPECT_LE(end, 1);
            }
        }
    }
}

TEST_F(CalcBoundingRects, EmptyOrNegativeAreaGivesOneEmptyLine)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("text"));
    const struct {
        double w, h;
    } areas[] = {{0, 0}, {-5, -5}, {20, 1}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.h);
        CCalcBoundingRects calc;
        calc.Calculate(doc.documentLayout(), 0, 0, a.w, a.h, 4);
        ASSERT_EQ(calc.GetLineCount(), 1);
        // No row belongs to it: it cannot pass as a line of text.
        EXPECT_LT(calc.GetLine(0).m_Bottom, calc.GetLine(0).m_Top + 2);
    }
}

} // namespace
