#pragma once
// A thread object that runs one routine with one argument.

namespace NmThread {

typedef void (*PFnThreadRoutine)(void* aArg);

// Priorities are indexes 0..6: idle, lowest, below normal, normal, above normal, highest,
// time critical.
class CThread {
public:
    // Releases the thread without waiting for it or ending it.
    virtual ~CThread() {}
    // Starts a thread that calls aRoutine(aArg) at once; true when it was started.
    virtual bool Start(PFnThreadRoutine aRoutine, void* aArg) = 0;
    // Releases a thread that has ended. A running thread cannot be killed safely here: it
    // is let go and runs to its end on its own.
    virtual void Terminate() = 0;
    // Not available on this platform: -1.
    virtual int Suspend() = 0;
    virtual int Resume() = 0;
    // Waits without time limit for the thread to end; 0, or -1 when there is no thread to
    // wait for (none started, already released, or the caller is the thread itself).
    virtual int Wait() = 0;
    virtual int GetPriority() = 0;
    // Returns the previous priority. Applied as far as the system lets this process.
    virtual int SetPriority(int aPriority) = 0;
};

// A new thread object (the std::thread one of StdThread.h) with no thread started yet; null
// when memory is short. The caller owns it.
CThread* CreateWin32Thread();

} // namespace NmThread
