/*
 * Each started routine runs on a std::thread through Run, which shares an SRunState with this
 * object: the kernel thread id, the finished flag and the priority asked for, all under its mutex.
 * SetPriority may come before Start; the state is then made early, and Start carries its priority
 * into the new state. Priorities are indexes 0 to 6 into the value table. They are applied as nice
 * values to the thread id once Run has recorded it.
 */
#include "foundation/core/StdThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <new>
#include <system_error>

namespace NmThread {

namespace {

const int kPriorityCount = 7;
// Index 3 (value 0, nice 0) is normal; lower indexes get higher nice values, so less CPU time.
const int kPriorityValue[kPriorityCount] = {-15, -2, -1, 0, 1, 2, 15};
// Linux has no per-thread priority for ordinary threads; a thread's nice value comes closest.
const int kPriorityNice[kPriorityCount] = {19, 10, 5, 0, -5, -10, -20};
const int kNormalIndex = 3;

// Maps a table value back to its index, e.g. 2 gives 5.
int IndexOfValue(int aValue)
{
    for (int i = 0; i < kPriorityCount; ++i)
        if (kPriorityValue[i] == aValue)
            return i;
    return aValue;
}

} // namespace

// Null when the allocation fails.
CThread* CreateWin32Thread() { return new (std::nothrow) CStdThread(); }

CStdThread::CStdThread() : m_pRoutine(nullptr), m_pArg(nullptr) {}

CStdThread::~CStdThread()
{
    // A joinable std::thread would end the process in its destructor, so a thread still attached
    // is let go.
    if (m_Thread.joinable())
        m_Thread.detach();
}

void CStdThread::Run(std::shared_ptr<SRunState> aState, PFnThreadRoutine aRoutine, void* aArg)
{
    {
        std::lock_guard<std::mutex> guard(aState->m_Lock);
        // The id is recorded under the lock. A SetPriority on another thread therefore either
        // finds 0 and leaves the priority to this step, or finds the id and applies it itself.
        aState->m_ThreadId = static_cast<uint32_t>(::syscall(SYS_gettid));
        if (aState->m_PriorityValue != kPriorityValue[kNormalIndex])
            ApplyPriority(*aState);
    }
    aRoutine(aArg);
    std::lock_guard<std::mutex> guard(aState->m_Lock);
    aState->m_ThreadId = 0; // the id may be reused by another thread from now on
    aState->m_Finished = true;
}

bool CStdThread::Start(PFnThreadRoutine aRoutine, void* aArg)
{
    if (aRoutine == nullptr || m_Thread.joinable())
        return false;
    // Keeps a priority set before the first Start, or during an earlier run.
    int priority = m_pState ? m_pState->m_PriorityValue : kPriorityValue[kNormalIndex];
    try {
        auto state = std::make_shared<SRunState>();
        state->m_PriorityValue = priority;
        m_Thread = std::thread(&CStdThread::Run, state, aRoutine, aArg);
        // The state is stored only once the thread exists, so a failed start leaves the earlier
        // state in place.
        m_pState = state;
    } catch (const std::exception&) {
        return false;
    }
    m_pRoutine = aRoutine;
    m_pArg = aArg;
    return true;
}

void CStdThread::Terminate()
{
    if (!m_Thread.joinable())
        return;
    bool finished;
    {
        std::lock_guard<std::mutex> guard(m_pState->m_Lock);
        finished = m_pState->m_Finished;
    }
    // Join only a thread that has ended and is not the caller, since joining oneself fails. Either
    // way the thread object is no longer joinable afterwards.
    if (finished && m_Thread.get_id() != std::this_thread::get_id())
        m_Thread.join();
    else
        m_Thread.detach();
}

int CStdThread::Suspend() { return -1; }

int CStdThread::Resume() { return -1; }

int CStdThread::Wait()
{
    // A thread waiting on itself would never return, so it is refused.
    if (!m_Thread.joinable() || m_Thread.get_id() == std::this_thread::get_id())
        return -1;
    m_Thread.join();
    return 0;
}

int CStdThread::GetPriority()
{
    // With no state yet, the thread reports the normal index.
    if (!m_pState)
        return kNormalIndex;
    std::lock_guard<std::mutex> guard(m_pState->m_Lock);
    return IndexOfValue(m_pState->m_PriorityValue);
}

int CStdThread::SetPriority(int aPriority)
{
    if (aPriority < 0 || aPriority >= kPriorityCount)
        return -1;
    if (!m_pState)
        m_pState = std::make_shared<SRunState>(); // kept for the thread that starts later
    std::lock_guard<std::mutex> guard(m_pState->m_Lock);
    int previous = m_pState->m_PriorityValue;
    m_pState->m_PriorityValue = kPriorityValue[aPriority];
    ApplyPriority(*m_pState);
    return IndexOfValue(previous);
}

void CStdThread::ApplyPriority(SRunState& aState)
{
    // With no thread running there is no id to set; Run applies the stored priority when the
    // routine starts.
    if (aState.m_ThreadId == 0)
        return;
    int index = IndexOfValue(aState.m_PriorityValue);
    // Refused without the right to raise it; the priority asked for is kept all the same.
    if (index >= 0 && index < kPriorityCount)
        ::setpriority(PRIO_PROCESS, aState.m_ThreadId, kPriorityNice[index]);
}

} // namespace NmThread
