/*
 * Builds a picture row of the dialogue modes and tints it with the colour of its dialogue's
 * difficulty level. The shorter constructor hands on to the longer one with ratio 1.0.
 * UpdateDiffColor draws the picture again from the stored width, ratio and mark type, and then
 * stores its logical size. Above ratio 1 it also stores the outline that shape() returns.
 */
#include "study/script/DilgPixmapItemDiff.h"

#include "foundation/app/DiffColor.h"

#include <QCursor>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

WDilgPixmapItemDiff::WDilgPixmapItemDiff(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx,
                                         int aDispWidth, QGraphicsItem* aParent)
    : WDilgPixmapItemDiff(aMarkType, aLanguage, aMtrlInfo, aDilgIndx, aDispWidth, aParent, 1.0)
{}

WDilgPixmapItemDiff::WDilgPixmapItemDiff(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx,
                                         int aDispWidth, QGraphicsItem* aParent, qreal aDevicePixelRatio)
    : QGraphicsPixmapItem(aParent), IDilgItemDiffBase(aLanguage, aMtrlInfo, aDilgIndx), m_DispWidth(aDispWidth),
      m_DevicePixelRatio(aDevicePixelRatio), m_PictureHeight(0), m_PictureWidth(0), m_MarkType(aMarkType)
{
    setCursor(Qt::PointingHandCursor);
    // Colours the row as soon as it is built, so it never shows untinted. With mark type 0 it gets
    // no pixmap, and PictureHeight and PictureWidth stay 0.
    UpdateDiffColor();
}

void WDilgPixmapItemDiff::UpdateDiffColor()
{
    if (m_MarkType == 0)
        return;
    // DiffLevel already holds the level within the levels there are, so GetDiffColor gets a valid
    // level. Its colour reaches RowPicture as 0xAARRGGBB.
    const QPixmap picture =
        RowPicture(m_DispWidth, m_DevicePixelRatio, GetDiffColor(short(DiffLevel(m_MarkType))).rgba());
    setPixmap(picture);
    const QSize size = LogicalSize(picture);
    m_PictureHeight = size.height();
    m_PictureWidth = size.width();
    // At ratio 1 shape() uses the pixmap item's own outline, so the outline is only worked out
    // above 1.
    if (m_DevicePixelRatio != 1.0)
        m_Shape = LogicalShape(picture);
}

QPainterPath WDilgPixmapItemDiff::shape() const
{
    // Above ratio 1 this uses the outline stored by the last UpdateDiffColor. It must run whenever
    // the pixmap changes, or clicks would test a stale outline.
    return m_DevicePixelRatio == 1.0 ? QGraphicsPixmapItem::shape() : m_Shape;
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
