#pragma once
// Work that must not hold up the first picture of a window: it runs once the window's first
// paint has reached the screen, from the event loop.
#include <functional>

class QWidget;

namespace UIMain {

// aThen runs once, after the first paint of the top-level widget aWindow has been flushed. It
// does not run when aWindow is deleted first.
void AfterFirstPaint(QWidget* aWindow, std::function<void()> aThen);

// Qt fills a long run of antialiased spans (a pressed button's rounded outline) in parts on its
// global thread pool, which starts a thread for each part it cannot hand to a waiting one; in a
// first paint those starts cost more than the fills. Until aWindow's first paint has been
// flushed, or aWindow is deleted, the pool keeps to one thread.
void KeepPoolSmallForFirstPaint(QWidget* aWindow);

} // namespace UIMain
