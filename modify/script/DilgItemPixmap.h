#pragma once
// A picture line of the script editor (a VobSub sub-picture), framed; a click anywhere in its
// rectangle hits it, transparent pixels included.
#include "modify/script/DilgItemBase.h"

#include <QGraphicsPixmapItem>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

class TDilgItemPixmap : public QGraphicsPixmapItem, public CDilgItemBase {
public:
    explicit TDilgItemPixmap(const QPixmap& aPixmap, QGraphicsItem* aParent = nullptr);

    void SetSceneMode(int aSceneMode) override;
    // A picture line keeps no text.
    void SetTxt(const QString&) override {}

    QPainterPath shape() const override;
    void paint(QPainter* aPainter, const QStyleOptionGraphicsItem* aOption, QWidget* aWidget) override;
    int type() const override { return kItemType_DilgPixmap; }
};

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
