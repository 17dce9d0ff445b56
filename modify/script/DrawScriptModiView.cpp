#include "modify/script/DrawScriptModiView.h"

#include "modify/script/DrawScriptModi.h"

#include <QKeyEvent>
#include <QResizeEvent>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

WDrawScriptModiView::WDrawScriptModiView(WDrawScriptModi* aScene, QWidget* aParent)
    : QGraphicsView(aScene, aParent), m_pScene(aScene)
{
    setFrameShape(QFrame::WinPanel);
    setFrameShadow(QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing);
    aScene->setSceneRect(0, 0, width(), height());
}

void WDrawScriptModiView::resizeEvent(QResizeEvent* aEvent)
{
    if (aEvent->oldSize() != aEvent->size())
        m_pScene->setSceneRect(0, 0, aEvent->size().width(), aEvent->size().height());
}

void WDrawScriptModiView::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        QGraphicsItem* focus = m_pScene->focusItem();
        if (m_pScene->SceneMode() == kSceneMode_ModifyTxt && focus && focus->type() == kItemType_DilgText)
            QGraphicsView::keyPressEvent(aEvent);
        else
            aEvent->ignore();
        return;
    }
    default:
        QGraphicsView::keyPressEvent(aEvent);
    }
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
