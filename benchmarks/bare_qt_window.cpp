// The reference of the start-up benchmark: a bare Qt program that shows an empty main window
// maximized and tells its first paint the way the program does (a line on the standard output,
// from the event loop, once the window's first paint has been flushed).
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>

#include <cstdio>

namespace {

class CFirstPaintTeller : public QObject {
public:
    explicit CFirstPaintTeller(QWidget* aWindow) : m_pWindow(aWindow) { aWindow->installEventFilter(this); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aWatched == m_pWindow && aEvent->type() == QEvent::Paint) {
            m_pWindow->removeEventFilter(this);
            QMetaObject::invokeMethod(
                m_pWindow,
                [] {
                    std::fputs("first paint\n", stdout);
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* const m_pWindow;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    CFirstPaintTeller teller(&window);
    window.showMaximized();
    return app.exec();
}
