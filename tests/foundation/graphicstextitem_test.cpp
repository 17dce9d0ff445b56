// Text items that react only where their text is, and the label whose bounding rectangle is
// narrowed to its widest line. Positions are taken from the item's own text layout.
#include "foundation/widgets/GraphicsTextItem.h"
#include "foundation/widgets/GraphicsTextItemCorrectBoundRect.h"

#include "support/MsgBoxWatcher.h"
#include "support/TextLayoutProbe.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGraphicsScene>
#include <QTextDocument>

#include <memory>

using UIBase::WGraphicsTextItem;
using UIBase::WGraphicsTextItemCorrectBoundRect;

namespace {

class GraphicsTextItem : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    // An item in a scene at the scene's origin, so scene and item coordinates agree.
    template <class Item>
    Item* Add(const QFont& font, const char* text, double textWidth = -1)
    {
        auto* item = new Item();
        item->setFont(font);
        item->setPlainText(QString::fromUtf8(text));
        if (textWidth > 0)
            item->setTextWidth(textWidth);
        m_Scene.addItem(item);
        EXPECT_EQ(QFontInfo(item->font()).family(), QStringLiteral("DejaVu Sans"));
        m_Lines = ParlaTest::LaidOutLines(*item->document());
        return item;
    }

    // The scene's item search at a click.
    bool Hits(const QGraphicsItem* item, double x, double y) const
    {
        return m_Scene.items(QPointF(x, y)).contains(const_cast<QGraphicsItem*>(item));
    }

    // x where the measured end of line i lies before the margin: a click there still means
    // the position after the last character.
    double MeasuredEnd(int i) const { return m_Lines[i].textEnd - m_Lines[i].lastAdvance / 2; }
    double MidY(int i) const { return m_Lines[i].rect.center().y(); }

    QGraphicsScene m_Scene;
    QList<ParlaTest::LaidOutLine> m_Lines;
};

TEST_F(GraphicsTextItem, ClicksHitOnlyWhereTextIs)
{
    auto* item = Add<WGraphicsTextItem>(ParlaTest::TestFontPx(20), "a long first line of text\nab", 600);
    ASSERT_EQ(m_Lines.size(), 2);
    const int margin = 10;                             // half the pixel size
    const double beside = MeasuredEnd(1) + margin + 4; // right of "ab" and its margin
    ASSERT_LT(beside, m_Lines[0].textEnd);
    const QRectF bounds = item->boundingRect();
    ASSERT_GT(bounds.width(), m_Lines[0].textEnd + 50); // the standard item is much wider

    const struct {
        const char* where;
        double x, y;
        bool hit;
    } points[] = {
        {"first line, above the second line's end", beside, MidY(0), true},
        {"second line, beside its end", beside, MidY(1), false},
        {"second line, on its text", m_Lines[1].textEnd - 2, MidY(1), true},
        {"second line, on its margin", MeasuredEnd(1) + margin - 2, MidY(1), true},
        {"first line, on its margin", MeasuredEnd(0) + margin - 2, MidY(0), true},
        {"first line, beyond its margin", MeasuredEnd(0) + margin + 2, MidY(0), false},
        {"row 0", 10, 0.5, false},
        {"row 1, in the top margin", 10, 1.5, true},
        {"last row but one, below the text", 10, bounds.height() - 1.5, true},
        {"right of all text, inside the bounds", bounds.width() - 5, MidY(0), false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(Hits(item, p.x, p.y), p.hit) << p.x << "," << p.y;
        EXPECT_EQ(item->contains(QPointF(p.x, p.y)), p.hit);
    }
}

TEST_F(GraphicsTextItem, MarginFollowsTheFontSize)
{
    const struct {
        QFont font;
        int margin;
    } cases[] = {
        {ParlaTest::TestFontPx(20), 10},
        {ParlaTest::TestFontPx(13), 7},
        {ParlaTest::TestFontPt(12), 6}, // the point size counts, not the pixels it makes
        {ParlaTest::TestFontPt(9), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        auto* item = Add<WGraphicsTextItem>(c.font, "Listen again", 400);
        ASSERT_EQ(m_Lines.size(), 1);
        const double edge = MeasuredEnd(0) + c.margin;
        EXPECT_TRUE(item->contains(QPointF(edge - 1.5, MidY(0))));
        EXPECT_FALSE(item->contains(QPointF(edge + 1.5, MidY(0))));
    }
}

TEST_F(GraphicsTextItem, FittedLabelIsAsWideAsItsWidestLine)
{
    const QFont font = ParlaTest::TestFontPx(20);
    const int margin = 7; // (20 + 1.5) / 3
    const struct {
        const char* text;
        double textWidth;
        int widest; // the line that sets the width
    } cases[] = {
        {"Paragraph 3", 400, 0},
        {"12", 400, 0},
        {"short\nthe longer second line", 500, 1},
        {"the longer first line\nshort", 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* item = Add<WGraphicsTextItemCorrectBoundRect>(font, c.text, c.textWidth);
        const QRectF standard = item->QGraphicsTextItem::boundingRect();
        const QRectF fitted = item->boundingRect();
        EXPECT_EQ(fitted.topLeft(), standard.topLeft());
        EXPECT_EQ(fitted.height(), standard.height());
        const double expected = MeasuredEnd(c.widest) + margin + 12;
        EXPECT_NEAR(fitted.width(), expected, 1.5);
        EXPECT_GE(fitted.width(), m_Lines[c.widest].textEnd);
        EXPECT_LT(fitted.width(), standard.width());
        EXPECT_EQ(item->boundingRect(), fitted);
        // The scene finds nothing right of the fitted rectangle.
        EXPECT_TRUE(m_Scene.items(QRectF(fitted.right() + 2, 0, standard.width(), standard.height())).isEmpty());
        m_Scene.clear();
    }
}

TEST_F(GraphicsTextItem, FittedLabelNeverGrowsBeyondItsText)
{
    // Without a text width the item is just as wide as its text: the margins would reach past.
    auto* item = Add<WGraphicsTextItemCorrectBoundRect>(ParlaTest::TestFontPx(20), "Paragraph 3");
    const QRectF standard = item->QGraphicsTextItem::boundingRect();
    EXPECT_EQ(item->boundingRect().width(), static_cast<int>(standard.width()));

    // Wrapped to its text width, the widest line can nearly fill it; it never goes past.
    item = Add<WGraphicsTextItemCorrectBoundRect>(ParlaTest::TestFontPx(20),
                                                  "wrapped words fill the given width of the label", 150);
    ASSERT_GT(m_Lines.size(), 1);
    EXPECT_LE(item->boundingRect().width(), item->QGraphicsTextItem::boundingRect().width());
}

TEST_F(GraphicsTextItem, EmptyTextStaysHarmless)
{
    auto* item = Add<WGraphicsTextItem>(ParlaTest::TestFontPx(20), "");
    EXPECT_FALSE(Hits(item, 20, 10));
    auto* label = Add<WGraphicsTextItemCorrectBoundRect>(ParlaTest::TestFontPx(20), "");
    EXPECT_LE(label->boundingRect().width(), label->QGraphicsTextItem::boundingRect().width());
}

} // namespace
