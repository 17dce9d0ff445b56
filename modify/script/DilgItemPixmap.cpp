/*
 * A picture line of the script editor. It sets its flags for each scene mode, and its hit shape is
 * the whole bounding rectangle. It paints a thin rounded frame and then the pixmap.
 */
#include "modify/script/DilgItemPixmap.h"

#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

TDilgItemPixmap::TDilgItemPixmap(const QPixmap& aPixmap, QGraphicsItem* aParent) : QGraphicsPixmapItem(aPixmap, aParent)
{}

void TDilgItemPixmap::SetSceneMode(int aSceneMode)
{
    m_SceneMode = aSceneMode;
    // Selecting dialogues makes the picture selectable. Connecting makes it neither selectable nor
    // focusable. Text editing makes it focusable only. Other modes change nothing.
    switch (aSceneMode) {
    case kSceneMode_SeleDilg:
        setFlag(ItemIsSelectable, true);
        break;
    case kSceneMode_Connect:
        setFlag(ItemIsSelectable, false);
        setFlag(ItemIsFocusable, false);
        break;
    case kSceneMode_ModifyTxt:
        setFlag(ItemIsSelectable, false);
        setFlag(ItemIsFocusable, true);
        break;
    default:
        break;
    }
}

QPainterPath TDilgItemPixmap::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void TDilgItemPixmap::paint(QPainter* aPainter, const QStyleOptionGraphicsItem* aOption, QWidget* aWidget)
{
    // The painter state is saved and restored, so the frame's pen and brush do not carry into the
    // pixmap's own paint.
    aPainter->save();
    QPen pen(QColor(0, 0, 0, 128), 1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    aPainter->setPen(pen);
    aPainter->setBrush(Qt::NoBrush);
    const QRectF r = boundingRect();
    // The frame is inset by one unit on the top and left. The pixmap is drawn after it, on top.
    aPainter->drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 1, r.height() - 1), 2, 2, Qt::AbsoluteSize);
    aPainter->restore();
    QGraphicsPixmapItem::paint(aPainter, aOption, aWidget);
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
