#include "shell/main/FirstPaint.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace UIMain {

namespace {

class CFirstPaintWatch : public QObject {
public:
    CFirstPaintWatch(QWidget* aWindow, std::function<void()> aThen)
        : QObject(aWindow), m_pWindow(aWindow), m_Then(std::move(aThen))
    {
        aWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aWatched == m_pWindow && aEvent->type() == QEvent::Paint) {
            m_pWindow->removeEventFilter(this);
            // The window's own paint starts a pass that paints its children and flushes them;
            // a queued call comes after that pass.
            QMetaObject::invokeMethod(m_pWindow, std::move(m_Then), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* const m_pWindow;
    std::function<void()> m_Then;
};

} // namespace

void AfterFirstPaint(QWidget* aWindow, std::function<void()> aThen) { new CFirstPaintWatch(aWindow, std::move(aThen)); }

} // namespace UIMain
