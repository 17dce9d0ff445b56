#pragma once
// Graphics text items that react only where their text is: the shape is one rectangle per
// line, as wide as the line's text, so a click beside a short line misses the item.
#include <QGraphicsTextItem>
#include <QPainterPath>

namespace UIBase {

class WGraphicsTextItem : public QGraphicsTextItem {
    Q_OBJECT
public:
    explicit WGraphicsTextItem(QGraphicsItem* aParent = nullptr);

    // Measured on first use and kept: the owner sets font and text before the item is shown
    // and never changes them.
    QPainterPath shape() const override;
    bool contains(const QPointF& aPoint) const override;

protected:
    // The font's pixel size, else its point size; 0 when it has neither.
    static int FontSize(const QFont& aFont);

private:
    mutable QPainterPath m_Shape;
    mutable bool m_bShapeValid;
};

} // namespace UIBase
