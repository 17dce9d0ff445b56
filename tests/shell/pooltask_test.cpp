// The start-up's side work on Qt's thread pool: its result whether or not the pool has a thread
// for it, its errors, and a work that never outlives the task.
#include "shell/main/PoolTask.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Holds the global pool's only thread until released, so that nothing else starts there.
class CBusyPool {
public:
    CBusyPool() : m_Size(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] {
            m_Started.release();
            m_Release.acquire();
        });
        m_Started.acquire();
    }
    ~CBusyPool()
    {
        Release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_Size);
    }
    void Release()
    {
        if (!m_bReleased.exchange(true))
            m_Release.release();
    }

private:
    const int m_Size;
    QSemaphore m_Started;
    QSemaphore m_Release;
    std::atomic<bool> m_bReleased{false};
};

TEST(PoolTask, TheResultComesFromThePoolOrFromTheAskingThreadWhenThePoolHasNone)
{
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "pool busy" : "pool free");
        const std::unique_ptr<CBusyPool> hold = busy ? std::make_unique<CBusyPool>() : nullptr;
        QThread* ranOn = nullptr;
        QSemaphore ran;
        UIMain::CPoolTask<int> task([&] {
            ranOn = QThread::currentThread();
            ran.release();
            return 42;
        });
        // A free pool does the work unasked; a busy one must not keep the result waiting.
        if (!busy) {
            ASSERT_TRUE(ran.tryAcquire(1, 5000));
        }
        EXPECT_EQ(task.Take(), 42);
        EXPECT_EQ(ranOn == QThread::currentThread(), busy);
    }
}

TEST(PoolTask, AWorkThatThrowsRethrowsInTheAskingThread)
{
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "pool busy" : "pool free");
        const std::unique_ptr<CBusyPool> hold = busy ? std::make_unique<CBusyPool>() : nullptr;
        UIMain::CPoolTask<int> task([]() -> int { throw std::runtime_error("unreadable"); });
        EXPECT_THROW(task.Take(), std::runtime_error);
    }
}

TEST(PoolTask, AWorkNeverOutlivesItsTask)
{
    {
        SCOPED_TRACE("started: waited for");
        std::atomic<bool> done{false};
        QSemaphore started;
        {
            UIMain::CPoolTask<int> task([&] {
                started.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                done = true;
                return 1;
            });
            started.acquire();
        }
        EXPECT_TRUE(done);
    }
    {
        SCOPED_TRACE("not started: never runs");
        std::atomic<bool> ran{false};
        CBusyPool hold;
        {
            UIMain::CPoolTask<int> task([&] {
                ran = true;
                return 1;
            });
        }
        hold.Release();
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_FALSE(ran);
    }
}

} // namespace
