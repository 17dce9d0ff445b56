/*
 * Reports user changes as sigUserAct: every step through stepBy, and each digit, Up or Down key.
 * Any other key is marked ignored, so Qt passes it on to the parent.
 */
#include "foundation/widgets/ZorSpinBox.h"

#include <QKeyEvent>

namespace UIBase {

QZorSpinBox::QZorSpinBox(QWidget* aParent) : QSpinBox(aParent) {}

void QZorSpinBox::stepBy(int aSteps)
{
    QSpinBox::stepBy(aSteps);
    emit sigUserAct();
}

void QZorSpinBox::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->modifiers() != Qt::NoModifier)
        aEvent->ignore();
    const int key = aEvent->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Up || key == Qt::Key_Down) {
        // Up and Down step too, so they report twice.
        QSpinBox::keyPressEvent(aEvent);
        // Emitted only after the base class has handled the key.
        emit sigUserAct();
        return;
    }
    aEvent->ignore();
}

void QZorSpinBox::mousePressEvent(QMouseEvent* aEvent) { QSpinBox::mousePressEvent(aEvent); }

} // namespace UIBase
