#pragma once
// The connection between the target line and the native line of one dialogue: a line with a
// head at each end, from the middle of the target line's right edge to the middle of the
// native line's left edge. In the connecting mode it can be selected and its ends dragged.
#include "modify/script/ScriptModiTypes.h"

#include <QColor>
#include <QGraphicsLineItem>
#include <QPolygonF>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

class TDilgItemArrow : public QGraphicsLineItem {
public:
    TDilgItemArrow(QGraphicsItem* aNativeItem, QGraphicsItem* aTargetItem, QGraphicsItem* aParent = nullptr,
                   QGraphicsScene* aScene = nullptr);

    QGraphicsItem* NativeItem() const { return m_NativeItem; }
    QGraphicsItem* TargetItem() const { return m_TargetItem; }
    void SetSceneMode(int aSceneMode);
    // Puts the line between the two lines' edges where they stand now.
    void UpdatePosition();
    bool CursorSet() const { return m_bCursorSet; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* aPainter, const QStyleOptionGraphicsItem* aOption, QWidget* aWidget) override;
    int type() const override { return kItemType_DilgArrow; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* aEvent) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* aEvent) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* aEvent) override;

private:
    void UpdateCursor(const QPointF& aPos);
    void UpdateHeads();

    QGraphicsItem* m_NativeItem;
    QGraphicsItem* m_TargetItem;
    QColor m_Color;
    QPolygonF m_HeadTarget;
    QPolygonF m_HeadNative;
    bool m_bCursorSet;
    int m_SceneMode;
};

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
