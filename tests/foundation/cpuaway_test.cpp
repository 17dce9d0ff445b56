// Keeping a helper thread off the CPU of the thread that started it, and giving the CPUs back.
#include "foundation/core/CpuAway.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Pid 0 asks for the calling thread's own mask. EXPECT is used instead of ASSERT because this
// helper returns a value.
cpu_set_t Affinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    return set;
}

// Returns -1 when the set is empty.
int FirstCpu(const cpu_set_t& aSet)
{
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &aSet))
            return cpu;
    }
    return -1;
}

// On a thread of its own, so that the test's affinity changes stay there.
template <typename F>
void OnThread(F aTest)
{
    // Joining before returning means every expectation in the lambda has run before the test ends.
    std::thread(aTest).join();
}

TEST(CpuAway, KeepsTheThreadOffTheCpuAndGivesItBack)
{
    const cpu_set_t process = Affinity();
    // With one CPU there is no other CPU to move the thread to.
    if (CPU_COUNT(&process) < 2)
        GTEST_SKIP() << "the process may run on one CPU only";
    OnThread([] {
        const cpu_set_t before = Affinity();
        const int cpu = NmThread::CurrentCpu();
        ASSERT_TRUE(CPU_ISSET(cpu, &before));
        {
            const NmThread::CCpuAway away(cpu);
            const cpu_set_t inside = Affinity();
            EXPECT_FALSE(CPU_ISSET(cpu, &inside));
            EXPECT_EQ(CPU_COUNT(&inside), CPU_COUNT(&before) - 1);
            // The thread is moved off the CPU at once, not just barred from it later.
            EXPECT_NE(NmThread::CurrentCpu(), cpu);
        }
        const cpu_set_t after = Affinity();
        // On destruction the exact mask from before comes back.
        EXPECT_TRUE(CPU_EQUAL(&after, &before));
    });
}

TEST(CpuAway, StaysWhereThereIsNowhereElseToGo)
{
    OnThread([] {
        const cpu_set_t all = Affinity();
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(FirstCpu(all), &one);
        const struct {
            const char* what;
            int cpu;
            bool onlyOne;
        } cases[] = {
            {"unknown CPU", -1, false},
            {"CPU past the set", CPU_SETSIZE, false},
            {"the only allowed CPU", FirstCpu(all), true},
        };
        // The single-CPU case is last because it narrows this thread's affinity for good.
        for (const auto& c : cases) {
            if (c.onlyOne) {
                ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
            }
            const cpu_set_t before = Affinity();
            {
                const NmThread::CCpuAway away(c.cpu);
                const cpu_set_t inside = Affinity();
                // Unchanged inside the scope, so the thread has not been left with no CPU at all.
                EXPECT_TRUE(CPU_EQUAL(&inside, &before)) << c.what;
            }
            const cpu_set_t after = Affinity();
            EXPECT_TRUE(CPU_EQUAL(&after, &before)) << c.what;
        }
    });
}

} // namespace
