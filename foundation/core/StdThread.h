#pragma once
// The thread object of this platform, over std::thread. Suspend and Resume are not available,
// and Terminate never kills: it joins a thread that has ended and lets a running one go
// (detaches it), so the routine runs to its end on its own and must not rely on this object.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/core/Thread.h"

namespace NmThread {

class CStdThread : public CThread {
public:
    CStdThread();
    ~CStdThread() override;

    CStdThread(const CStdThread&) = delete;
    CStdThread& operator=(const CStdThread&) = delete;

    bool Start(PFnThreadRoutine aRoutine, void* aArg) override;
    // Joins an ended thread, detaches a running one; either way this object has none after.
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
