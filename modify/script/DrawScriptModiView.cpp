/*
 * Shows the script editor's scene and moves the keyboard around a text edit. A press on a text
 * line in text mode gives the view the focus. The scene's focus-item signal hands the focus back
 * to the parent once no item holds it. Navigation keys reach the scene only during that edit.
 */
#include "modify/script/DrawScriptModiView.h"

#include "modify/script/DrawScriptModi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

WDrawScriptModiView::WDrawScriptModiView(WDrawScriptModi* aScene, QWidget* aParent)
    : QGraphicsView(aScene, aParent), m_pScene(aScene)
{
    setFrameShape(QFrame::WinPanel);
    setFrameShadow(QFrame::Sunken);
    // No scroll bars are needed, because the scene rectangle follows the view's size and there is
    // nothing to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing);
    aScene->setSceneRect(0, 0, width(), height());
    // Only the new focus item is read; a null one means the edit ended.
    connect(
        aScene, &QGraphicsScene::focusItemChanged, this,
        [this](QGraphicsItem* aNewFocus, QGraphicsItem*, Qt::FocusReason) { mDrawScene_focusItemChanged(aNewFocus); });
}

void WDrawScriptModiView::mousePressEvent(QMouseEvent* aEvent)
{
    // Without the keyboard the scene could not give a line the focus, and the keys typed into
    // it would reach the page's hotkeys instead.
    if (m_pScene->SceneMode() == kSceneMode_ModifyTxt && !hasFocus()) {
        const QGraphicsItem* item = itemAt(aEvent->position().toPoint());
        if (item != nullptr && item->type() == kItemType_DilgText)
            setFocus(Qt::MouseFocusReason);
    }
    QGraphicsView::mousePressEvent(aEvent);
}

void WDrawScriptModiView::mDrawScene_focusItemChanged(QGraphicsItem* aNewFocus)
{
    // The edit ended (Enter, Escape, a click beside the lines): the hotkeys work again.
    if (aNewFocus == nullptr && hasFocus() && parentWidget() != nullptr)
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void WDrawScriptModiView::resizeEvent(QResizeEvent* aEvent)
{
    // The scene is resized only on a real change, which keeps scene coordinates equal to view
    // pixels.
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
        // An ignored key event goes on to the parent widget, where the pane's and the page's
        // hotkeys read it.
        if (m_pScene->SceneMode() == kSceneMode_ModifyTxt && focus && focus->type() == kItemType_DilgText)
            QGraphicsView::keyPressEvent(aEvent);
        else
            aEvent->ignore();
        // Returning here keeps the navigation keys from also reaching the default branch.
        return;
    }
    default:
        QGraphicsView::keyPressEvent(aEvent);
    }
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
