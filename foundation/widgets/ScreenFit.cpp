#include "foundation/widgets/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace UIBase {

namespace {

// The frame the window manager adds. A window not yet shown has none of its own, and the
// window it opens over stands for it.
QSize FrameOf(QWidget* aWindow)
{
    QSize frame;
    if (const QWindow* handle = aWindow->windowHandle()) {
        const QMargins m = handle->frameMargins();
        frame = QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    if (QWidget* parent = aWindow->parentWidget()) {
        const QWidget* over = parent->window();
        frame = frame.expandedTo(over->frameGeometry().size() - over->size());
    }
    return frame;
}

class CScreenFit : public QObject {
public:
    explicit CScreenFit(QWidget* aWindow) : QObject(aWindow) {}

    // On Show the size is final (a dialog that was not resized has taken its size hint) and the
    // window is not yet placed: a dialog centres itself after this.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Show && aWatched == parent())
            Fit(static_cast<QWidget*>(aWatched));
        return false;
    }

private:
    static void Fit(QWidget* aWindow)
    {
        const QSize room = RoomOnScreen(aWindow);
        if (room.isEmpty())
            return;
        aWindow->setMinimumSize(aWindow->minimumSize().boundedTo(room));
        if (aWindow->width() > room.width() || aWindow->height() > room.height())
            aWindow->resize(aWindow->size().boundedTo(room));
    }
};

} // namespace

QSize RoomOnScreen(QWidget* aWindow)
{
    QWidget* over = aWindow->parentWidget() ? aWindow->parentWidget()->window() : aWindow;
    const QScreen* screen = over->screen();
    if (screen == nullptr)
        return QSize();
    return (screen->availableGeometry().size() - FrameOf(aWindow)).expandedTo(QSize(1, 1));
}

void KeepOnScreen(QWidget* aWindow)
{
    if (aWindow != nullptr)
        aWindow->installEventFilter(new CScreenFit(aWindow));
}

} // namespace UIBase
