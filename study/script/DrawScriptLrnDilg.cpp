/*
 * Builds and updates the rows of the dialogue-mode script column. Each new text or picture item
 * gets the language and the mark type chosen by SetScope. DilgDiffChanged finds a dialogue's rows
 * among the scene items and recolours them.
 */
#include "study/script/DrawScriptLrnDilg.h"

#include "study/script/DilgPixmapItemDiff.h"
#include "study/script/DilgTextItemDilg.h"

#include <QGraphicsScene>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

using namespace UiDrawDilgItemLrn;

WDrawScriptLrnDilg::WDrawScriptLrnDilg(QWidget* aParent) : WDrawScriptLrnBase(aParent), m_MarkType(0) {}

// With mark type 0 the call leaves m_CurDilg unchanged; it marks nothing and always returns 0.
int WDrawScriptLrnDilg::SetCurDilg(int aDilgIndx)
{
    if (m_MarkType != 0)
        m_CurDilg = aDilgIndx;
    return 0;
}

// Only stores the type, so only rows created afterwards receive it.
int WDrawScriptLrnDilg::SetScope(EnDilgMarkType aMarkType)
{
    m_MarkType = aMarkType;
    return 0;
}

int WDrawScriptLrnDilg::DilgDiffChanged(int aDilgIndx)
{
    if (!IsLaidOut(aDilgIndx))
        return 1;
    if (m_MarkType == 0)
        return 0;
    // Every scene item is checked, so each row of the dialogue is updated, not only the first.
    const QList<QGraphicsItem*> items = m_pScene->items();
    for (QGraphicsItem* item : items) {
        auto* row = dynamic_cast<IDilgItemDiffBase*>(item);
        if (row && row->DilgIndx() == aDilgIndx)
            row->UpdateDiffColor();
    }
    return 0;
}

QGraphicsItem* WDrawScriptLrnDilg::CreateTextItem(int aDilgIndx, int aTextWidth)
{
    return new WDilgTextItemDilg(m_MarkType, m_Language, m_pMtrlInfo, aDilgIndx, aTextWidth);
}

QGraphicsItem* WDrawScriptLrnDilg::CreatePixmapItem(int aDilgIndx, int aDispWidth, int* aPictureHeight)
{
    auto* item = new WDilgPixmapItemDiff(m_MarkType, m_Language, m_pMtrlInfo, aDilgIndx, aDispWidth, nullptr,
                                         devicePixelRatioF());
    *aPictureHeight = item->PictureHeight();
    return item;
}

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
