#pragma once
// What the thumbnail strip tests read from a strip's picture and send to it: pixels at a
// logical column, the hover line, and mouse input at a column.
#include <QColor>
#include <QEvent>
#include <QImage>

class QWidget;

namespace ParlaTest {
namespace ThumbStripTest {

// The colour of logical pixel (x, y): all device pixels of it must agree (at ratio 2, four),
// otherwise a colour no strip paints, (1, 2, 3), tells that a column was smeared.
QColor At(const QImage& aImage, int aX, int aY);

// A dotted line, one device pixel on and two off, over every device column of column aX.
bool IsHoverLine(const QImage& aPicture, int aX);

// Mouse input as the window system delivers it to the strip, at the middle of column aX and at
// row aY: a press carries aButton, a release no button, a move none.
void MouseAt(QWidget* aWidget, QEvent::Type aType, int aX, int aY, Qt::MouseButton aButton = Qt::LeftButton);

// The same half way down a strip of kHeight.
void Mouse(QWidget* aWidget, QEvent::Type aType, int aX, Qt::MouseButton aButton = Qt::LeftButton);
void Press(QWidget* w, int x, Qt::MouseButton b = Qt::LeftButton);
void Release(QWidget* w, int x);
void Move(QWidget* w, int x);
void Leave(QWidget* w);

} // namespace ThumbStripTest
} // namespace ParlaTest
