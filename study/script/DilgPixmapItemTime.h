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
    void SetCurrent(bool aCurrent) override;

    // 0 while the dialogue has no picture in this language.
    int PictureHeight() const { return m_PictureHeight; }
    int PictureWidth() const { return m_PictureWidth; }

private:
    void Draw(uint32_t aColor);

    int m_DispWidth;
    int m_PictureHeight;
    int m_PictureWidth;
};

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
