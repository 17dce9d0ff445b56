#pragma once
// A picture row of extensive listening: the dialogue's sub-picture in black, blue while it plays.
#include "study/script/DilgItemBase.h"

#include <QGraphicsPixmapItem>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

class WDilgPixmapItemTime : public QGraphicsPixmapItem, public IDilgItemTimeBase {
public:
    WDilgPixmapItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aDispWidth,
                        QGraphicsItem* aParent = nullptr);
    // For a column on a screen of aDevicePixelRatio: the picture is made for its device pixels.
    WDilgPixmapItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aDispWidth,
                        QGraphicsItem* aParent, qreal aDevicePixelRatio);
    void SetCurrent(bool aCurrent) override;

    // In logical pixels; 0 while the dialogue has no picture in this language.
    int PictureHeight() const { return m_PictureHeight; }
    int PictureWidth() const { return m_PictureWidth; }
    // Where a click finds the row: the opaque pixels of its picture.
    QPainterPath shape() const override;

private:
    void Draw(uint32_t aColor);

    int m_DispWidth;
    qreal m_DevicePixelRatio;
    int m_PictureHeight;
    int m_PictureWidth;
    QPainterPath m_Shape; // above ratio 1 only
};

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
