// The stopwatch: cleared, running, stopped and continued.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/core/PerfTimer.h"

namespace {

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(PerfTimer, ClearedTimerShowsNothing)
{
    NmDbg::CPerfTimer timer(false);
    EXPECT_EQ(timer.GetElapsedUs(), 0.0);
    SleepMs(2);
    EXPECT_EQ(timer.GetElapsedUs(), 0.0);
    timer.Stop(); // not running: nothing happens
    EXPECT_EQ(timer.GetElapsedUs(), 0.0);
}

TEST(PerfTimer, StoppedTimerKeepsItsTime)
{
    NmDbg::CPerfTimer timer(true);
    SleepMs(5);
    double running = timer.GetElapsedUs();
    EXPECT_GE(running, 5000.0);
    EXPECT_GE(timer.GetElapsedUs(), running); // reading does not stop it
    timer.Stop();
    double stopped = timer.GetElapsedUs();
    EXPECT_GE(stopped, 5000.0);
    SleepMs(3);
    EXPECT_EQ(timer.GetElapsedUs(), stopped);
    timer.Stop();
    EXPECT_EQ(timer.GetElapsedUs(), stopped);
}

TEST(PerfTimer, StartingAStoppedTimerContinuesIt)
{
    NmDbg::CPerfTimer timer(true);
    SleepMs(4);
    timer.Stop();
    double first = timer.GetElapsedUs();
    SleepMs(50); // not counted
    timer.Start();
    SleepMs(4);
    timer.Stop();
    double total = timer.GetElapsedUs();
    EXPECT_GE(total, first + 4000.0);
    EXPECT_LT(total, first + 50000.0); // the stopped interval is left out

    // Starting a running timer starts it afresh.
    NmDbg::CPerfTimer restarted(true);
    SleepMs(50);
    restarted.Start();
    EXPECT_LT(restarted.GetElapsedUs(), 50000.0);
}

} // namespace
