// The thread pool kept small for a window's first paint: back to its size once that paint is on
// the screen, or once the window is gone without one.
#include "shell/main/FirstPaint.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <memory>

namespace {

TEST(FirstPaintPool, OneThreadUntilTheFirstPaintOrTheWindowIsGone)
{
    ParlaTest::EnsureGuiApp();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int size = pool->maxThreadCount();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "painted" : "deleted unshown");
        auto window = std::make_unique<QWidget>();
        int atPaint = 0;
        UIMain::KeepPoolSmallForFirstPaint(window.get());
        UIMain::AfterFirstPaint(window.get(), [&] { atPaint = pool->maxThreadCount(); });
        EXPECT_EQ(pool->maxThreadCount(), 1);
        if (shown) {
            window->show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return pool->maxThreadCount() == size; }, 5000));
            // The size comes back only after the paint was flushed, not before.
            EXPECT_EQ(atPaint, 1);
        } else {
            window.reset();
            EXPECT_EQ(pool->maxThreadCount(), size);
        }
    }
}

} // namespace
