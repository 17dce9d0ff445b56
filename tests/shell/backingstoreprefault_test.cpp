// The backing store readied at show: the window's first paint still lands whole in it, whatever
// size the window ends up with.
#include "shell/main/BackingStorePrefault.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

namespace {

// Runs once maximized and once at 120×80. The red window background makes any part not covered by
// the first paint show in another colour.
TEST(BackingStorePrefault, TheFirstPaintFillsTheWindowAtItsSize)
{
    ParlaTest::EnsureGuiApp();
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized ? "maximized" : "small");
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::red);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        // Called before show, which is the order under test.
        UIMain::PrefaultBackingStore(&window);
        if (maximized) {
            window.showMaximized();
        } else {
            window.resize(120, 80);
            window.show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Work queued on the global thread pool is allowed to finish, and pending events are run,
        // before anything is checked.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        ASSERT_NE(window.backingStore(), nullptr);
        // The backing store must have the window's final size, not a size taken before the window
        // was maximized or resized.
        EXPECT_EQ(window.backingStore()->size(), window.size());
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        ASSERT_FALSE(shown.isNull());
        // The top-left and bottom-right pixels must both be red, so the paint covers the whole
        // window.
        for (const QPoint& at : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)})
            EXPECT_EQ(shown.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    }
}

} // namespace
