// Automatic paragraphing of the largest material (32,767 dialogues), where the learner waits
// between "Start" and the new paragraphs; the budget is 50 ms.
#include "modify/prgp/AutoPrgpCalc.h"
#include "support/FakeMtrlFixed.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Dialogues of 1.2 to 3.1 s with gaps of 0.1 to 1.6 s that vary, as in a film.
ParlaTest::CFakeMtrlFixed& LargeMaterial()
{
    static ParlaTest::CFakeMtrlFixed fixed;
    if (fixed.mDilgs.empty()) {
        int t = 500;
        for (int i = 0; i < 32767; ++i) {
            const int length = 1200 + int(int64_t(i) * 7919 % 1900);
            const int gap = 100 + int(int64_t(i) * 104729 % 1500);
            fixed.mDilgs.push_back({t, t + length});
            t += length + gap;
        }
        fixed.mDurationMs = t;
        fixed.mPrgps.push_back({0, t});
    }
    return fixed;
}

void BM_AutoPrgp32767(benchmark::State& aState)
{
    ParlaTest::CFakeMtrlFixed& fixed = LargeMaterial();
    const int n = int(aState.range(0));
    size_t count = 0;
    for (auto _ : aState) {
        std::vector<int> times = NmPlayMtrlModi::NmChpt::CalcAutoPrgpDlmtTimes(&fixed, n);
        count = times.size();
        benchmark::DoNotOptimize(times.data());
    }
    aState.counters["delimiters"] = double(count);
}
BENCHMARK(BM_AutoPrgp32767)->Arg(10)->Arg(22)->Arg(65)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
