/*
 * Runs test code while a 5 ms timer inspects whatever modal widget is active, records each message
 * box and closes it, so code that opens boxes returns without user input. The timer can fire
 * because a shown message box runs its own event loop on the test's thread. EnsureGuiApp makes
 * sure a QApplication exists before any widget is made.
 */
#include "MsgBoxWatcher.h"

#include <QPushButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace ParlaTest {

QApplication* EnsureGuiApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    // Static, because QApplication keeps referring to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "parla_test";
    static char* argv[] = {name, nullptr};
    // Never deleted: it must outlive every widget a test leaves to static destruction.
    return new QApplication(argc, argv);
}

QList<SeenMsgBox> WatchMsgBoxes(const std::function<void()>& action)
{
    // Answers every box with an empty name, which always falls back to the default button.
    return WatchMsgBoxes(action, [](const SeenMsgBox&) { return QString(); });
}

QList<SeenMsgBox> WatchMsgBoxes(const std::function<void()>& action,
                                const std::function<QString(const SeenMsgBox&)>& answer)
{
    EnsureGuiApp();
    QList<SeenMsgBox> seen;
    QTimer timer;
    timer.setInterval(5);
    // Captures locals by reference; the timer is stopped before they go out of scope.
    QObject::connect(&timer, &QTimer::timeout, [&seen, &answer]() {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing open, or not yet shown: the next tick tries again.
        if (modal == nullptr || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            // Dialogs that are not message boxes are rejected without being recorded.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        SeenMsgBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.icon = box->icon();
        s.buttons = box->standardButtons();
        if (QPushButton* def = box->defaultButton())
            s.defaultButton = box->standardButton(def);
        s.parent = box->parentWidget();
        s.modal = box->isModal();
        s.informativeText = box->informativeText();
        s.size = box->size();
        for (QAbstractButton* b : box->buttons())
            s.buttonTexts << b->text();
        // Recorded before answering, so answer sees the box as shown and seen keeps it even if the
        // click opens another box.
        seen.append(s);
        const QString wanted = answer(s);
        for (QAbstractButton* b : box->buttons()) {
            if (!wanted.isEmpty() && b->text() == wanted) {
                b->click();
                return;
            }
        }
        if (QPushButton* def = box->defaultButton())
            def->click();
        else
            box->reject();
    });
    timer.start();
    action();
    timer.stop();
    return seen;
}

} // namespace ParlaTest
