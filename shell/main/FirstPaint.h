#pragma once
// Work that must not hold up the first picture of a window: it runs once the window's first
// paint has reached the screen, from the event loop.
#include <functional>

class QWidget;

namespace UIMain {

// aThen runs once, after the first paint of the top-level widget aWindow has been flushed. It
// does not run when aWindow is deleted first.
void AfterFirstPaint(QWidget* aWindow, std::function<void()> aThen);

} // namespace UIMain
