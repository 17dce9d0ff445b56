/*
 * Builds a text row of the dialogue modes whose text colour follows its dialogue's difficulty
 * level. The constructor sets up font, text and width through the shared SetupRowText. It then
 * colours the row through UpdateDiffColor, which does nothing for mark type 0.
 */
#include "study/script/DilgTextItemDilg.h"

#include "foundation/app/DiffColor.h"
#include "study/script/DilgTextItemTime.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

WDilgTextItemDilg::WDilgTextItemDilg(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx,
                                     int aTextWidth, QGraphicsItem* aParent)
    : UIBase::WGraphicsTextItem(aParent), IDilgItemDiffBase(aLanguage, aMtrlInfo, aDilgIndx), m_MarkType(aMarkType)
{
    SetupRowText(this, RowText(), aTextWidth);
    // Runs after the text is set up, so the first paint already has the level's colour.
    UpdateDiffColor();
}

void WDilgTextItemDilg::UpdateDiffColor()
{
    if (m_MarkType == 0)
        return;
    setDefaultTextColor(GetDiffColor(short(DiffLevel(m_MarkType))));
    // Asks for a repaint, because the level may change after the row is shown.
    update();
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
