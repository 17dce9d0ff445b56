#pragma once
// Opens a link of the program's own texts in the user's browser or mail program. Only web and
// mail addresses are opened: a link of another kind (a local file, a program, a script) could
// start anything, so it is refused and logged.
#include <QString>

class QWidget;

namespace UIMain {

// True when aUrl is an http, https or mailto address that was handed to the desktop. When the
// desktop has no program for it (no web browser installed), a box tells the user and shows the
// address to open by hand.
bool OpenWebLink(const QString& aUrl, QWidget* aParent = nullptr);

// Tells the user that aAddress (a web address or a local page) could not be opened here.
void ShowLinkNotOpened(const QString& aAddress, QWidget* aParent);

} // namespace UIMain
