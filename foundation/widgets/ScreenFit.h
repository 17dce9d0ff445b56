#pragma once
// Dialogs are sized for a large screen; on a small one (1280x720 at a scale factor of 2) they
// would outgrow it and put their buttons out of reach.
class QSize;
class QWidget;

namespace UIBase {

// From its next show on, aWindow's minimum size and size are bounded to the screen's available
// area less the window frame.
void KeepOnScreen(QWidget* aWindow);

// The size aWindow can take on its screen (the one of the window it opens over), less its frame;
// empty without a screen.
QSize RoomOnScreen(QWidget* aWindow);

} // namespace UIBase
