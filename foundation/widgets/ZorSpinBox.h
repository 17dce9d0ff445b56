#pragma once
// A spin box that tells its owner about the user's own changes: steps, typed digits and the
// Up and Down keys. Every other key is left to the parent (a dialog's Enter, the frame's
// hotkeys).
#include <QSpinBox>

class QKeyEvent;
class QMouseEvent;

namespace UIBase {

class QZorSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit QZorSpinBox(QWidget* aParent = nullptr);

    void stepBy(int aSteps) override;

signals:
    void sigUserAct();

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
};

} // namespace UIBase
