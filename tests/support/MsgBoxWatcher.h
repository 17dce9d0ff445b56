#pragma once
// Watches the modal message boxes that a piece of code opens, records what they show and
// answers each with its default button, so box-showing code can be tested offscreen.
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QApplication;

namespace ParlaTest {

// The one QApplication of a test binary, created on first use.
QApplication* EnsureGuiApp();

struct SeenMsgBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* parent = nullptr;
    bool modal = false;
    QString informativeText;
    QStringList buttonTexts; // every button, standard or added, in the box's order
    QSize size;              // as shown
};

// Runs `action`; returns every message box that became the active modal widget meanwhile, in
// the order they appeared. Each is closed with its default button (or rejected when it has
// none). Any other modal dialog is rejected so that a test never hangs.
QList<SeenMsgBox> WatchMsgBoxes(const std::function<void()>& action);

// The same, but each box is answered with the button whose text `answer` names for it; an
// empty name, or one no button carries, falls back to the default button.
QList<SeenMsgBox> WatchMsgBoxes(const std::function<void()>& action,
                                const std::function<QString(const SeenMsgBox&)>& answer);

} // namespace ParlaTest
