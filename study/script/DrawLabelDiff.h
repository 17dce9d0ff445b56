#pragma once
// The difficulty column of intensive listening: each dialogue row's level in its colour, and
// a menu on a click that sets the level.
#include "study/script/DrawLabelBase.h"

class QAction;
class QMenu;

namespace UIDrawMtrl {
namespace UiDrawLabel {

class WDrawLabelDiff : public WDrawLabelBase {
    Q_OBJECT
public:
    explicit WDrawLabelDiff(QWidget* aParent = nullptr);

    // aMarkType is an EnDilgMarkType.
    int SetScope(int aMarkType);
    QMenu* LevelMenu() const { return m_pMenu; }

signals:
    // The level of the dialogue was changed through the menu (and is already stored).
    void sigSetDiff(int a_DilgIndx);

protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    int m_MarkType;
    QMenu* m_pMenu;
    int m_LevelCount;
    QList<QAction*> m_Actions;
};

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
