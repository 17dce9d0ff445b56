#pragma once
// A text row of the dialogue modes, in the colour of its dialogue's difficulty level.
#include "foundation/widgets/GraphicsTextItem.h"
#include "study/script/DilgItemBase.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

class WDilgTextItemDilg : public UIBase::WGraphicsTextItem, public IDilgItemDiffBase {
public:
    // aMarkType 0: no difficulty marks, the row keeps the default colour.
    WDilgTextItemDilg(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aTextWidth,
                      QGraphicsItem* aParent = nullptr);
    void UpdateDiffColor() override;

private:
    int m_MarkType;
};

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
