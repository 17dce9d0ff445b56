#pragma once
// Dialogs are sized for a large screen; on a small one (1280x720 at a scale factor of 2) they
// would outgrow it and put their buttons out of reach.
class QWidget;

namespace UIBase {

// From its next show on, aWindow's minimum size and size are bounded to the screen's available
// area less the window frame.
void KeepOnScreen(QWidget* aWindow);

} // namespace UIBase
