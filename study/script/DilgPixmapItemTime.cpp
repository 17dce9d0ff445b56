/*
 * Builds a picture row of extensive listening: the dialogue's picture drawn in black, or in blue
 * while the row is current. Draw makes the picture again in a given colour, replaces the pixmap
 * and stores its logical size. Above ratio 1 it also stores the outline that shape() returns. Both
 * the constructor and SetCurrent go through Draw.
 */
#include "study/script/DilgPixmapItemTime.h"

#include <QCursor>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

WDilgPixmapItemTime::WDilgPixmapItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aDispWidth,
                                         QGraphicsItem* aParent)
    : WDilgPixmapItemTime(aLanguage, aMtrlInfo, aDilgIndx, aDispWidth, aParent, 1.0)
{}

WDilgPixmapItemTime::WDilgPixmapItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aDispWidth,
                                         QGraphicsItem* aParent, qreal aDevicePixelRatio)
    : QGraphicsPixmapItem(aParent), IDilgItemTimeBase(aLanguage, aMtrlInfo, aDilgIndx), m_DispWidth(aDispWidth),
      m_DevicePixelRatio(aDevicePixelRatio), m_PictureHeight(0), m_PictureWidth(0)
{
    setCursor(Qt::PointingHandCursor);
    // Draws the row in its normal colour right away, so its size is known before the pane lays it
    // out.
    Draw(kRowColorNormal);
}

void WDilgPixmapItemTime::Draw(uint32_t aColor)
{
    // Each change of colour builds the whole picture again through RowPicture, not just a tint
    // over the old one.
    const QPixmap picture = RowPicture(m_DispWidth, m_DevicePixelRatio, aColor);
    setPixmap(picture);
    const QSize size = LogicalSize(picture);
    m_PictureHeight = size.height();
    m_PictureWidth = size.width();
    // The stored outline must be replaced with each new pixmap. At ratio 1, shape() falls back to
    // the pixmap item's own outline.
    if (m_DevicePixelRatio != 1.0)
        m_Shape = LogicalShape(picture);
}

// Nothing here holds the current state, so calling this twice with the same value just redraws the
// same picture.
void WDilgPixmapItemTime::SetCurrent(bool aCurrent) { Draw(aCurrent ? kRowColorCurrent : kRowColorNormal); }

QPainterPath WDilgPixmapItemTime::shape() const
{
    return m_DevicePixelRatio == 1.0 ? QGraphicsPixmapItem::shape() : m_Shape;
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
