#pragma once
// A fitted text item whose bounding rectangle is also narrowed to its widest line: the
// centred paragraph labels of the script columns.
#include "foundation/widgets/GraphicsTextItem.h"

namespace UIBase {

class WGraphicsTextItemCorrectBoundRect : public WGraphicsTextItem {
    Q_OBJECT
public:
    explicit WGraphicsTextItemCorrectBoundRect(QGraphicsItem* aParent = nullptr);

    // Measured on first use and kept, like the shape. Never wider than the standard one.
    QRectF boundingRect() const override;

private:
    mutable double m_X;
    mutable double m_Y;
    mutable double m_Width;
    mutable double m_Height;
    mutable bool m_bRectValid;
};

} // namespace UIBase
