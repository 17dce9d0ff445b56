#pragma once
// Stopwatch over the monotonic clock, in nanosecond ticks. Stopping takes off what a start
// and a stop cost, measured once per process.
#include <cstdint>

namespace NmDbg {

class CPerfTimer {
public:
    explicit CPerfTimer(bool aStart);
    virtual ~CPerfTimer() {}
    virtual void Lock() {}
    virtual void Unlock() {}

    // Starts, or continues from the elapsed time of a stopped timer.
    void Start();
    // Stops a running timer, keeping its elapsed time; nothing when it is not running.
    void Stop();
    // Elapsed microseconds, without stopping the timer; 0 for a cleared timer.
    double GetElapsedUs();

private:
    static void Calibrate(CPerfTimer& aTimer);
    static int64_t ReadCounter();

    // > 0 running since this reading; < 0 stopped, minus the elapsed ticks; 0 cleared.
    int64_t m_Start;

    static int64_t s_Frequency; // ticks per second
    static int64_t s_Overhead;  // minus the ticks of one start and stop, or 0
};

} // namespace NmDbg
