#pragma once
// A text row of extensive listening: black, blue while its dialogue plays.
#include "foundation/widgets/GraphicsTextItem.h"
#include "study/script/DilgItemBase.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

class WDilgTextItemTime : public UIBase::WGraphicsTextItem, public IDilgItemTimeBase {
public:
    WDilgTextItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aTextWidth,
                      QGraphicsItem* aParent = nullptr);
    void SetCurrent(bool aCurrent) override;
};

// Font and text of every text row, before it is measured.
void SetupRowText(UIBase::WGraphicsTextItem* aItem, const QString& aText, int aTextWidth);

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
