#pragma once
// The view of the script editor. Its scene is exactly as large as the view, so scene
// coordinates are the view's pixels. Arrow and page keys reach the scene only while a text
// line is being edited; otherwise they go on to the pane and the page as hotkeys. The view
// takes no focus by itself: a click into a text line gives it the keyboard for that edit, and
// the end of the edit gives the keyboard back to the pane.
#include <QGraphicsView>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

class WDrawScriptModi;

class WDrawScriptModiView : public QGraphicsView {
    Q_OBJECT
public:
    WDrawScriptModiView(WDrawScriptModi* aScene, QWidget* aParent = nullptr);

    WDrawScriptModi* DrawScene() const { return m_pScene; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    void mDrawScene_focusItemChanged(QGraphicsItem* aNewFocus);

    WDrawScriptModi* m_pScene;
};

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
