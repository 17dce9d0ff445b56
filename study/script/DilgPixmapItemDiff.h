#pragma once
// A picture row of the dialogue modes, tinted with its dialogue's difficulty colour.
#include "study/script/DilgItemBase.h"

#include <QGraphicsPixmapItem>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

class WDilgPixmapItemDiff : public QGraphicsPixmapItem, public IDilgItemDiffBase {
public:
    // aMarkType 0: no difficulty marks and no picture.
    WDilgPixmapItemDiff(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aDispWidth,
                        QGraphicsItem* aParent = nullptr);
    // For a column on a screen of aDevicePixelRatio: the picture is made for its device pixels.
    WDilgPixmapItemDiff(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aDispWidth,
                        QGraphicsItem* aParent, qreal aDevicePixelRatio);
    void UpdateDiffColor() override;

    // In logical pixels, as the row is laid out.
    int PictureHeight() const { return m_PictureHeight; }
    int PictureWidth() const { return m_PictureWidth; }
    // Where a click finds the row: the opaque pixels of its picture.
    QPainterPath shape() const override;

private:
    int m_DispWidth;
    qreal m_DevicePixelRatio;
    int m_PictureHeight;
    int m_PictureWidth;
    QPainterPath m_Shape; // above ratio 1 only
    int m_MarkType;
};

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
