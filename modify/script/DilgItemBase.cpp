/*
 * Converts between a script line's graphics item and its CDilgItemBase part, in both directions,
 * for text and picture lines.
 */
#include "modify/script/DilgItemBase.h"

#include "modify/script/DilgItemPixmap.h"
#include "modify/script/DilgItemText.h"

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

CDilgItemBase* AsDilgItem(QGraphicsItem* aItem)
{
    if (!aItem)
        return nullptr;
    // The item's type() picks the class. The static_cast to the full class lets the pointer be
    // adjusted to its CDilgItemBase base.
    if (aItem->type() == kItemType_DilgText)
        return static_cast<TDilgItemText*>(aItem);
    if (aItem->type() == kItemType_DilgPixmap)
        return static_cast<TDilgItemPixmap*>(aItem);
    return nullptr;
}

QGraphicsItem* AsGraphicsItem(CDilgItemBase* aLine)
{
    if (auto* text = dynamic_cast<TDilgItemText*>(aLine))
        return text;
    // Returns null when aLine is neither a text line nor a picture line.
    return dynamic_cast<TDilgItemPixmap*>(aLine);
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
