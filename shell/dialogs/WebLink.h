#pragma once
// Opens a link of the program's own texts in the user's browser or mail program. Only web and
// mail addresses are opened: a link of another kind (a local file, a program, a script) could
// start anything, so it is refused and logged.
#include <QString>

namespace UIMain {

// True when aUrl is an http, https or mailto address that was handed to the desktop.
bool OpenWebLink(const QString& aUrl);

} // namespace UIMain
