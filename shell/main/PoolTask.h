#pragma once
// A result worked out on Qt's global thread pool while the caller goes on. Qt's painting uses
// that pool too, so the thread started here is one the first paint then finds waiting. A result
// asked for before the pool has started the work is worked out by the asking thread itself: a
// pool with no thread to spare never leaves it waiting.
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <memory>

namespace UIMain {

template <typename T>
class CPoolTask {
public:
    explicit CPoolTask(std::function<T()> aWork) : m_State(std::make_shared<SState>())
    {
        m_State->mWork = std::move(aWork);
        m_Result = m_State->mResult.get_future();
        QThreadPool::globalInstance()->start([state = m_State] {
            if (!state->mClaimed.exchange(true))
                state->Run();
        });
    }

    // The work must not outlive what it uses: a work started is waited for, one not started
    // never runs.
    ~CPoolTask()
    {
        if (m_State->mClaimed.exchange(true) && m_Result.valid())
            m_Result.wait();
    }

    CPoolTask(const CPoolTask&) = delete;
    CPoolTask& operator=(const CPoolTask&) = delete;

    // Once only.
    T Take()
    {
        if (!m_State->mClaimed.exchange(true))
            m_State->Run();
        return m_Result.get();
    }

private:
    struct SState {
        std::function<T()> mWork;
        std::atomic<bool> mClaimed{false};
        std::promise<T> mResult;

        void Run()
        {
            try {
                mResult.set_value(mWork());
            } catch (...) {
                mResult.set_exception(std::current_exception());
            }
        }
    };

    std::shared_ptr<SState> m_State;
    std::future<T> m_Result;
};

} // namespace UIMain
