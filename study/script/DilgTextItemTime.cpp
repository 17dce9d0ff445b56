/*
 * Builds the text rows of extensive listening and the setup that every text row shares.
 * SetupRowText gives a row its font, plain text, wrapping width and hand cursor. The time row
 * starts black and switches to blue through SetCurrent while its dialogue plays.
 */
#include "study/script/DilgTextItemTime.h"

#include <QCursor>
#include <QFont>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

// The dialogue-mode text rows call this too, so all text rows share the same font and wrapping.
void SetupRowText(UIBase::WGraphicsTextItem* aItem, const QString& aText, int aTextWidth)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(14);
    aItem->setFont(font);
    aItem->setPlainText(aText);
    // Makes the text wrap at aTextWidth, so a long line grows the row downwards instead of
    // widening it.
    aItem->setTextWidth(aTextWidth);
    aItem->setCursor(Qt::PointingHandCursor);
}

WDilgTextItemTime::WDilgTextItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx, int aTextWidth,
                                     QGraphicsItem* aParent)
    : UIBase::WGraphicsTextItem(aParent), IDilgItemTimeBase(aLanguage, aMtrlInfo, aDilgIndx)
{
    // Sets the normal colour first, so the row never shows in the item's default colour.
    setDefaultTextColor(QColor::fromRgba(kRowColorNormal));
    SetupRowText(this, RowText(), aTextWidth);
}

void WDilgTextItemTime::SetCurrent(bool aCurrent)
{
    setDefaultTextColor(QColor::fromRgba(aCurrent ? kRowColorCurrent : kRowColorNormal));
    // Repaints at once, since changing the colour alone is not enough to show it.
    update();
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
