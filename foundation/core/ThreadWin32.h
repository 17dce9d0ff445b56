#pragma once
// The thread object over std::thread. The class keeps the name its callers know it by.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/core/Thread.h"

namespace NmThread {

class win32Thread : public CThread {
public:
    win32Thread();
    ~win32Thread() override;

    win32Thread(const win32Thread&) = delete;
    win32Thread& operator=(const win32Thread&) = delete;

    bool Start(PFnThreadRoutine aRoutine, void* aArg) override;
    void Terminate() override;
    int Suspend() override;
    int Resume() override;
    int Wait() override;
    int GetPriority() override;
    int SetPriority(int aPriority) override;

private:
    // Shared with the running thread, which may outlive this object once it is let go.
    struct SRunState {
        std::mutex m_Lock;
        uint32_t m_ThreadId = 0; // kernel thread id while the routine runs, else 0
        bool m_Finished = false;
        int m_PriorityValue = 0; // the table's value (-15, -2, -1, 0, 1, 2, 15)
    };

    static void Run(std::shared_ptr<SRunState> aState, PFnThreadRoutine aRoutine, void* aArg);
    static void ApplyPriority(SRunState& aState);

    std::thread m_Thread;
    std::shared_ptr<SRunState> m_pState;
    PFnThreadRoutine m_pRoutine;
    void* m_pArg;
};

} // namespace NmThread
