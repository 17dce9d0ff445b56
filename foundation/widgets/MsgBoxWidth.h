#pragma once
// A message box sizes itself to its text and buttons; with a text of two words it is narrower
// than its title bar needs, and the window manager cuts the title ("W… g").
class QMessageBox;

namespace UIBase {

// Makes the box wide enough for its window title beside the title bar's own buttons.
void FitMsgBoxToTitle(QMessageBox* aBox);

} // namespace UIBase
