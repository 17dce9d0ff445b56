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
    WDilgPixmapItemDiff(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx,
                        int aDispWidth, QGraphicsItem* aParent = nullptr);
    void UpdateDiffColor() override;

    int PictureHeight() const { return m_PictureHeight; }
    int PictureWidth() const { return m_PictureWidth; }

private:
    int m_DispWidth;
    int m_PictureHeight;
    int m_PictureWidth;
    int m_MarkType;
};

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
