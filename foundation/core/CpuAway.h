#pragma once
// A thread started to work beside the one that started it is first put on that thread's CPU, and
// the scheduler can leave the two sharing it for several milliseconds while other CPUs are idle:
// the work then delays the very thread it was meant to spare. For as long as it lives, this keeps
// the current thread off the given CPU, where the process may run elsewhere.
#include <sched.h>

namespace NmThread {

// The CPU the calling thread runs on; -1 when unknown.
int CurrentCpu();

class CCpuAway {
public:
    explicit CCpuAway(int aCpu);
    ~CCpuAway();
    CCpuAway(const CCpuAway&) = delete;
    CCpuAway& operator=(const CCpuAway&) = delete;

private:
    cpu_set_t m_Allowed;
    bool m_bMoved = false;
};

} // namespace NmThread
