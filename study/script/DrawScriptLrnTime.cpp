/*
 * Keeps the played dialogue highlighted in the extensive-listening script column. SetCurDilg moves
 * the highlight from the old current dialogue to the new one. EndLayout applies it again after a
 * layout, because the current dialogue may be stored while it is not laid out.
 */
#include "study/script/DrawScriptLrnTime.h"

#include "study/script/DilgPixmapItemTime.h"
#include "study/script/DilgTextItemTime.h"

#include <QGraphicsScene>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

using namespace UiDrawDilgItemLrn;

WDrawScriptLrnTime::WDrawScriptLrnTime(QWidget* aParent) : WDrawScriptLrnBase(aParent) {}

void WDrawScriptLrnTime::Highlight(int aDilgIndx, bool aCurrent)
{
    // Walks every scene item, because a dialogue's rows are found only by their index.
    const QList<QGraphicsItem*> items = m_pScene->items();
    for (QGraphicsItem* item : items) {
        auto* row = dynamic_cast<IDilgItemTimeBase*>(item);
        if (row && row->DilgIndx() == aDilgIndx)
            row->SetCurrent(aCurrent);
    }
}

int WDrawScriptLrnTime::EndLayout()
{
    if (IsLaidOut(m_CurDilg))
        Highlight(m_CurDilg, true);
    return 0;
}

int WDrawScriptLrnTime::SetCurDilg(int aDilgIndx)
{
    // An old dialogue that is no longer laid out is skipped. The new index is stored even when it
    // is not laid out, so a later EndLayout marks it once it comes into view.
    if (IsLaidOut(m_CurDilg))
        Highlight(m_CurDilg, false);
    m_CurDilg = aDilgIndx;
    if (!IsLaidOut(aDilgIndx))
        return 1;
    Highlight(aDilgIndx, true);
    return 0;
}

QGraphicsItem* WDrawScriptLrnTime::CreateTextItem(int aDilgIndx, int aTextWidth)
{
    return new WDilgTextItemTime(m_Language, m_pMtrlInfo, aDilgIndx, aTextWidth);
}

QGraphicsItem* WDrawScriptLrnTime::CreatePixmapItem(int aDilgIndx, int aDispWidth, int* aPictureHeight)
{
    auto* item = new WDilgPixmapItemTime(m_Language, m_pMtrlInfo, aDilgIndx, aDispWidth, nullptr, devicePixelRatioF());
    *aPictureHeight = item->PictureHeight();
    return item;
}

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
