#include "foundation/widgets/QuietScroll.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>

namespace UIBase {

TQuietScroll::TQuietScroll(QWidget* aParent) : QScrollArea(aParent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

bool TQuietScroll::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // What the widget needs changes what the area asks of the layout around it; the widget may be
    // laid out after it was put here.
    if (aObject == widget() && aEvent->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The area itself resizes its widget only when the area is resized; a widget whose
        // minimum grew while the area kept its size would stay squeezed, its parts overlapping.
        setWidgetResizable(widgetResizable());
    }
    return QScrollArea::eventFilter(aObject, aEvent);
}

void TQuietScroll::keyPressEvent(QKeyEvent* aEvent) { aEvent->ignore(); }

TContentScroll::TContentScroll(QWidget* aParent) : TQuietScroll(aParent) {}

QSize TContentScroll::sizeHint() const { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

} // namespace UIBase
