#pragma once
// A window shown maximized paints its first picture into a backing store as large as the screen,
// fresh memory that the paint then faults in page by page; where page faults are dear (a virtual
// machine) that is most of the first paint's time. One call populates the same pages for a
// fraction of it.
class QWidget;

namespace UIMain {

// When the top-level aWindow is shown, its backing store is sized for its screen's available
// area, which a maximized window does not outgrow, so that the first paint keeps that memory;
// its pages are populated on Qt's thread pool while the window manager maps the window.
void PrefaultBackingStore(QWidget* aWindow);

} // namespace UIMain
