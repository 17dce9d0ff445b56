// The thread object: running a routine, waiting for it, letting it go, and priorities.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/core/Thread.h"

namespace {

struct SRun {
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    std::thread::id ranOn;
};

void CountCall(void* aArg)
{
    SRun* run = static_cast<SRun*>(aArg);
    run->ranOn = std::this_thread::get_id();
    ++run->calls;
}

void BlockUntilReleased(void* aArg)
{
    SRun* run = static_cast<SRun*>(aArg);
    while (!run->release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++run->calls;
}

TEST(Thread, RunsTheRoutineOnItsOwnThreadAndWaitsForIt)
{
    std::unique_ptr<NmThread::CThread> thread(NmThread::CreateWin32Thread());
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->Wait(), -1); // nothing started yet

    SRun run;
    ASSERT_TRUE(thread->Start(&CountCall, &run));
    EXPECT_EQ(thread->Wait(), 0);
    EXPECT_EQ(run.calls, 1);
    EXPECT_NE(run.ranOn, std::this_thread::get_id());
    EXPECT_EQ(thread->Wait(), -1); // already waited for

    // The object can run the next routine once the first has been waited for.
    ASSERT_TRUE(thread->Start(&CountCall, &run));
    EXPECT_EQ(thread->Wait(), 0);
    thread->Terminate(); // after the end: only releases it
    EXPECT_EQ(run.calls, 2);
    EXPECT_EQ(thread->Wait(), -1);
}

TEST(Thread, RefusesASecondStartWhileRunning)
{
    SRun run;
    std::unique_ptr<NmThread::CThread> thread(NmThread::CreateWin32Thread());
    ASSERT_TRUE(thread->Start(&BlockUntilReleased, &run));
    EXPECT_FALSE(thread->Start(&CountCall, &run));
    std::unique_ptr<NmThread::CThread> none(NmThread::CreateWin32Thread());
    EXPECT_FALSE(none->Start(nullptr, &run));
    run.release = true;
    EXPECT_EQ(thread->Wait(), 0);
    EXPECT_EQ(run.calls, 1);
}

TEST(Thread, DeletingOrTerminatingNeverBlocksOnARunningThread)
{
    auto run = std::make_shared<SRun>();
    NmThread::CThread* deleted = NmThread::CreateWin32Thread();
    ASSERT_TRUE(deleted->Start(&BlockUntilReleased, run.get()));
    delete deleted; // lets the thread go

    std::unique_ptr<NmThread::CThread> terminated(NmThread::CreateWin32Thread());
    ASSERT_TRUE(terminated->Start(&BlockUntilReleased, run.get()));
    terminated->Terminate();
    EXPECT_EQ(terminated->Wait(), -1);

    // Both routines still run to their end on their own.
    run->release = true;
    for (int i = 0; i < 5000 && run->calls < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(run->calls, 2);
}

TEST(Thread, SuspendAndResumeAreNotAvailable)
{
    SRun run;
    std::unique_ptr<NmThread::CThread> thread(NmThread::CreateWin32Thread());
    ASSERT_TRUE(thread->Start(&BlockUntilReleased, &run));
    EXPECT_EQ(thread->Suspend(), -1);
    EXPECT_EQ(thread->Resume(), -1);
    run.release = true;
    thread->Wait();
}

TEST(Thread, PriorityIsReportedAsTheIndexOfItsTable)
{
    SRun run;
    std::unique_ptr<NmThread::CThread> thread(NmThread::CreateWin32Thread());
    ASSERT_TRUE(thread->Start(&BlockUntilReleased, &run));
    EXPECT_EQ(thread->GetPriority(), 3);
    EXPECT_EQ(thread->SetPriority(6), 3);
    EXPECT_EQ(thread->GetPriority(), 6);
    EXPECT_EQ(thread->SetPriority(0), 6);
    EXPECT_EQ(thread->GetPriority(), 0);
    EXPECT_EQ(thread->SetPriority(7), -1);
    EXPECT_EQ(thread->SetPriority(-1), -1);
    EXPECT_EQ(thread->GetPriority(), 0);
    run.release = true;
    thread->Wait();

    // Set before the start, kept for the thread that starts.
    std::unique_ptr<NmThread::CThread> later(NmThread::CreateWin32Thread());
    EXPECT_EQ(later->SetPriority(1), 3);
    SRun second;
    second.release = true;
    ASSERT_TRUE(later->Start(&BlockUntilReleased, &second));
    EXPECT_EQ(later->GetPriority(), 1);
    later->Wait();
}

struct SNiceRun {
    std::atomic<long> tid{0};
    std::atomic<bool> release{false};
};

void RecordTidUntilReleased(void* aArg)
{
    SNiceRun* run = static_cast<SNiceRun*>(aArg);
    run->tid = ::syscall(SYS_gettid);
    while (!run->release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The nice value of a thread of this process, as /proc shows it (field 19 of its stat line).
int NiceOf(long aTid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(aTid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i) {}
    return std::stoi(field);
}

// The priority asked for reaches the running thread, whether it is set before or after the
// start. Raising it needs the right to do so, which the tests have as root.
TEST(Thread, PriorityReachesTheRunningThread)
{
    struct Case {
        int index;
        bool beforeStart;
        int nice;
    };
    const Case cases[] = {{0, false, 19}, {1, true, 10}, {4, false, -5}, {6, true, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << (c.beforeStart ? " before" : " after")
                                        << " the start");
        if (c.nice < 0 && ::geteuid() != 0)
            continue;
        SNiceRun run;
        std::unique_ptr<NmThread::CThread> thread(NmThread::CreateWin32Thread());
        if (c.beforeStart)
            thread->SetPriority(c.index);
        ASSERT_TRUE(thread->Start(&RecordTidUntilReleased, &run));
        while (run.tid == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!c.beforeStart)
            thread->SetPriority(c.index);
        EXPECT_EQ(NiceOf(run.tid), c.nice);
        EXPECT_EQ(thread->GetPriority(), c.index);
        run.release = true;
        EXPECT_EQ(thread->Wait(), 0);
    }
}

} // namespace
