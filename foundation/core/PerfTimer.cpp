/*
 * The sign of m_Start holds the timer state. The first timer constructed in the process calibrates
 * s_Overhead once, through call_once, by timing its own Start and Stop.
 */
#include "foundation/core/PerfTimer.h"

#include <chrono>
#include <mutex>

namespace NmDbg {

int64_t CPerfTimer::s_Frequency = 0;
int64_t CPerfTimer::s_Overhead = 0;

namespace {
std::once_flag g_CalibrateOnce;
}

CPerfTimer::CPerfTimer(bool aStart) : m_Start(0)
{
    std::call_once(g_CalibrateOnce, &CPerfTimer::Calibrate, std::ref(*this));
    // Calibration leaves its measurement in this timer, so it is cleared before use.
    m_Start = 0;
    if (aStart)
        Start();
}

void CPerfTimer::Calibrate(CPerfTimer& aTimer)
{
    s_Frequency = 1000000000; // the counter reads nanoseconds
    s_Overhead = 0;
    aTimer.m_Start = 0;
    aTimer.Start();
    aTimer.Stop();
    // With s_Overhead still 0, Stop left minus the elapsed ticks; that value is kept as minus the
    // cost of one Start and Stop.
    s_Overhead = aTimer.m_Start;
}

int64_t CPerfTimer::ReadCounter()
{
    // Kept positive: a positive start value is what marks a running timer.
    int64_t ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return ticks > 0 ? ticks : 1;
}

void CPerfTimer::Start()
{
    Lock();
    int64_t reading = ReadCounter();
    // Resuming: a stopped value of −960 plus the reading makes the start 960 ticks earlier, so the
    // next Stop includes them.
    if (m_Start < 0)
        m_Start += reading;
    else
        m_Start = reading;
    Unlock();
}

void CPerfTimer::Stop()
{
    Lock();
    if (m_Start > 0) {
        int64_t elapsed = ReadCounter() - m_Start;
        int64_t overheadTicks = -s_Overhead;
        // Example: elapsed 1000, cost 40 gives −960. An elapsed time no greater than the cost
        // gives 0, which reads as cleared.
        m_Start = elapsed > overheadTicks ? -(elapsed - overheadTicks) : 0;
    }
    Unlock();
}

double CPerfTimer::GetElapsedUs()
{
    Lock();
    // The copy is stopped instead of this timer, so a running timer keeps running and reports the
    // time up to now.
    CPerfTimer copy(*this);
    Unlock();
    copy.Stop();
    return static_cast<double>(-copy.m_Start) * 1000000.0 / static_cast<double>(s_Frequency);
}

} // namespace NmDbg
