/*
 * Reads colours and the hover line from strip pictures by logical column, and sends synthetic
 * mouse and leave events to a strip.
 */
#include "support/ThumbStripProbe.h"

#include "support/ThumbStripFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ParlaTest {
namespace ThumbStripTest {

QColor At(const QImage& aImage, int aX, int aY)
{
    // The ratio is cut to an integer, and the top-left device pixel of the dpr x dpr block must
    // match all the others.
    const int dpr = int(aImage.devicePixelRatio());
    const QColor c = aImage.pixelColor(aX * dpr, aY * dpr);
    for (int dx = 0; dx < dpr; ++dx)
        for (int dy = 0; dy < dpr; ++dy)
            if (aImage.pixelColor(aX * dpr + dx, aY * dpr + dy) != c)
                return QColor(1, 2, 3); // a column smeared over its neighbours
    return c;
}

bool IsHoverLine(const QImage& aPicture, int aX)
{
    const int dpr = int(aPicture.devicePixelRatio());
    const QColor black(Qt::black);
    // Rows 0 to 3 must read black, not black, not black, black in every device column of aX.
    for (int x = aX * dpr; x < (aX + 1) * dpr; ++x) {
        if (aPicture.pixelColor(x, 0) != black || aPicture.pixelColor(x, 1) == black ||
            aPicture.pixelColor(x, 2) == black || aPicture.pixelColor(x, 3) != black)
            return false;
    }
    return true;
}

void MouseAt(QWidget* aWidget, QEvent::Type aType, int aX, int aY, Qt::MouseButton aButton)
{
    // Adding 0.5 aims at the middle of the column; a move carries no button, a press carries
    // aButton in both fields, and a release carries aButton as the changed button with none held.
    const QPointF pos(aX + 0.5, aY);
    const Qt::MouseButtons buttons = aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(aButton);
    QMouseEvent event(aType, pos, aWidget->mapToGlobal(pos), aType == QEvent::MouseMove ? Qt::NoButton : aButton,
                      aType == QEvent::MouseMove ? Qt::MouseButtons() : buttons, Qt::NoModifier);
    QApplication::sendEvent(aWidget, &event);
}

void Mouse(QWidget* aWidget, QEvent::Type aType, int aX, Qt::MouseButton aButton)
{
    // Half of kHeight, that is row 20.
    MouseAt(aWidget, aType, aX, kHeight / 2, aButton);
}
void Press(QWidget* w, int x, Qt::MouseButton b) { Mouse(w, QEvent::MouseButtonPress, x, b); }
void Release(QWidget* w, int x) { Mouse(w, QEvent::MouseButtonRelease, x); }
void Move(QWidget* w, int x) { Mouse(w, QEvent::MouseMove, x); }
void Leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

} // namespace ThumbStripTest
} // namespace ParlaTest
