/*
 * Draws the arrow that pairs two dialogue lines as a line item. It runs from the middle of the
 * target line's right edge to the middle of the native line's left edge, and is recomputed on each
 * paint so it follows the lines as they move. Each end carries a filled head built from the line's
 * angle. shape() adds both heads, so clicks on a head hit the arrow. The scene mode decides
 * whether the arrow is selectable and whether hovering near an end shows the drag cursor.
 */
#include "modify/script/DilgItemArrow.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

namespace {
const qreal kPenWidth = 2.0;
const qreal kHeadLength = 15;
const qreal kHeadAngle = 1.3194678;
const qreal kPi = 3.14159;
// A pointer this close to an end may drag it.
namespace FILE_LOCAL {
const qreal kEndReach = 15;
} // namespace FILE_LOCAL
const qreal kSelectionOffset = 4.0;

// The middle of the item's left or right bounding edge, in scene coordinates.
QPointF EdgeMiddle(const QGraphicsItem* aItem, bool aRight)
{
    const QRectF r = aItem->boundingRect();
    return aItem->mapToScene(QPointF(aRight ? r.right() : r.left(), r.center().y()));
}
} // namespace

TDilgItemArrow::TDilgItemArrow(QGraphicsItem* aNativeItem, QGraphicsItem* aTargetItem, QGraphicsItem* aParent,
                               QGraphicsScene* aScene)
    : QGraphicsLineItem(aParent), m_NativeItem(aNativeItem), m_TargetItem(aTargetItem), m_Color(255, 0, 255, 255),
      m_bCursorSet(false), m_SceneMode(kSceneMode_SeleDilg)
{
    setPen(QPen(m_Color, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    setAcceptHoverEvents(true);
    // An item with a parent is placed in its parent's scene, so only a parentless arrow is added
    // to aScene directly.
    if (aScene && !aParent)
        aScene->addItem(this);
}

void TDilgItemArrow::SetSceneMode(int aSceneMode)
{
    m_SceneMode = aSceneMode;
    // The arrow can be selected only in the connecting mode. Leaving that mode also clears any
    // drag cursor the arrow set.
    setFlag(ItemIsSelectable, aSceneMode == kSceneMode_Connect);
    if (aSceneMode != kSceneMode_Connect && m_bCursorSet) {
        unsetCursor();
        m_bCursorSet = false;
    }
}

void TDilgItemArrow::UpdatePosition()
{
    if (!m_NativeItem || !m_TargetItem)
        return;
    // Both edge points are mapped into the arrow's own coordinates. setLine runs only on a real
    // change, but the heads are always rebuilt.
    const QLineF line(mapFromScene(EdgeMiddle(m_TargetItem, true)), mapFromScene(EdgeMiddle(m_NativeItem, false)));
    if (line != this->line())
        setLine(line);
    UpdateHeads();
}

void TDilgItemArrow::UpdateHeads()
{
    const QLineF l = line();
    m_HeadTarget.clear();
    m_HeadNative.clear();
    // A zero-length line has no direction, so it gets no heads.
    if (l.length() <= 0)
        return;
    // acos alone gives only 0 to pi. When dy >= 0 the angle is reflected so it covers the full
    // turn. Example: for p1 (0,0) and p2 (100,0), off1 and off2 both point right, one slightly up
    // and one slightly down. The target head then has its tip at p1 and opens along the line, and
    // the native head mirrors it at p2.
    qreal angle = std::acos(l.dx() / l.length());
    if (l.dy() >= 0)
        angle = 6.28318 - angle;
    const QPointF off1(std::sin(angle + kHeadAngle) * kHeadLength, std::cos(angle + kHeadAngle) * kHeadLength);
    const QPointF off2(std::sin(angle + kPi - kHeadAngle) * kHeadLength,
                       std::cos(angle + kPi - kHeadAngle) * kHeadLength);
    m_HeadTarget << l.p1() << l.p1() + off1 << l.p1() + off2;
    m_HeadNative << l.p2() << l.p2() - off1 << l.p2() - off2;
}

QRectF TDilgItemArrow::boundingRect() const
{
    // The rectangle spanned by the two ends, widened on each side by half of pen width plus 20.
    // With the 2.0 pen that is 11 units.
    const qreal extra = (pen().widthF() + 20) / 2.0;
    return QRectF(line().p1(), line().p2()).normalized().adjusted(-extra, -extra, extra, extra);
}

QPainterPath TDilgItemArrow::shape() const
{
    QPainterPath path = QGraphicsLineItem::shape();
    path.addPolygon(m_HeadTarget);
    path.addPolygon(m_HeadNative);
    return path;
}

void TDilgItemArrow::paint(QPainter* aPainter, const QStyleOptionGraphicsItem* aOption, QWidget* aWidget)
{
    // Nothing is drawn while either line is missing or while the two lines overlap.
    if (!m_NativeItem || !m_TargetItem || m_NativeItem->collidesWithItem(m_TargetItem))
        return;
    // The position is refreshed here, so the arrow follows lines that moved since the last paint.
    UpdatePosition();
    aPainter->setPen(pen());
    aPainter->setBrush(m_Color);
    aPainter->drawLine(line());
    aPainter->drawPolygon(m_HeadTarget);
    aPainter->drawPolygon(m_HeadNative);
    // Selection adds two dashed lines, kSelectionOffset above and below the arrow.
    if (isSelected()) {
        aPainter->setPen(QPen(m_Color, 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        QLineF parallel = line();
        parallel.translate(0, kSelectionOffset);
        aPainter->drawLine(parallel);
        parallel.translate(0, -2 * kSelectionOffset);
        aPainter->drawLine(parallel);
    }
    QGraphicsLineItem::paint(aPainter, aOption, aWidget);
}

void TDilgItemArrow::UpdateCursor(const QPointF& aPos)
{
    // The drag cursor appears only in the connecting mode, when the pointer is within kEndReach of
    // either end. m_bCursorSet makes sure unsetCursor is called only for a cursor this arrow set.
    if (m_SceneMode != kSceneMode_Connect)
        return;
    const bool nearEnd = QLineF(aPos, line().p1()).length() <= FILE_LOCAL::kEndReach ||
                         QLineF(aPos, line().p2()).length() <= FILE_LOCAL::kEndReach;
    if (nearEnd) {
        setCursor(Qt::SizeAllCursor);
        m_bCursorSet = true;
    } else if (m_bCursorSet) {
        unsetCursor();
        m_bCursorSet = false;
    }
}

void TDilgItemArrow::hoverEnterEvent(QGraphicsSceneHoverEvent* aEvent)
{
    UpdateCursor(aEvent->pos());
    QGraphicsLineItem::hoverEnterEvent(aEvent);
}

void TDilgItemArrow::hoverMoveEvent(QGraphicsSceneHoverEvent* aEvent)
{
    UpdateCursor(aEvent->pos());
    QGraphicsLineItem::hoverMoveEvent(aEvent);
}

void TDilgItemArrow::hoverLeaveEvent(QGraphicsSceneHoverEvent* aEvent)
{
    // Leaving the arrow drops its drag cursor, so the cursor does not linger over the scene.
    if (m_bCursorSet) {
        unsetCursor();
        m_bCursorSet = false;
    }
    QGraphicsLineItem::hoverLeaveEvent(aEvent);
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
