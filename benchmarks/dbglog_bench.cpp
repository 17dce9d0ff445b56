// The debug log: what one call costs the caller (it must stay far below what a user could
// notice, and allocate nothing), and how many lines per second the writer keeps up with.
// Reference: the same lines written straight from the caller with fprintf and fflush.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "foundation/dbglog/DbgLogMain.h"
#include "support/ThreadAllocations.h"

using ParlaTest::t_Allocations;

namespace {

using Clock = std::chrono::steady_clock;

std::string LogPath(const QTemporaryDir& aDir) { return aDir.filePath("appdbg.log").toStdString(); }

// Batches of 50 calls timed on the caller (time_per_call in seconds), the writer given time to catch up in between so
// every timed call is one that queues its message.
void BM_LogCallerCost(benchmark::State& state)
{
    QTemporaryDir dir;
    NmDbg::CDbgLogMain log;
    if (log.OpenLogFile(LogPath(dir).c_str()) != 0) {
        state.SkipWithError("cannot open the log");
        return;
    }
    const int kBatch = 50;
    long calls = 0, dropped = 0, allocations = 0;
    for (auto _ : state) {
        long allocBefore = t_Allocations;
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            dropped +=
                log.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfo::NmV2::CMtrlInfoFixed::LoadFromFile",
                        "failed to read block %d of \"%s\": %d\n", i, "/home/user/materials/film.mf2", -268435447) != 0;
        auto end = Clock::now();
        allocations += t_Allocations - allocBefore;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        calls += kBatch;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    log.CloseLogFile();
    state.SetItemsProcessed(calls);
    state.counters["dropped"] = static_cast<double>(dropped);
    state.counters["allocs_per_call"] = calls ? static_cast<double>(allocations) / calls : 0.0;
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_LogCallerCost)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

const int kSustainedLines = 20000;

// Lines logged as fast as the pool lets them in, until all are in the file.
void BM_LogSustainedLines(benchmark::State& state)
{
    QTemporaryDir dir;
    long refused = 0;
    for (auto _ : state) {
        NmDbg::CDbgLogMain log;
        if (log.OpenLogFile(LogPath(dir).c_str()) != 0) {
            state.SkipWithError("cannot open the log");
            return;
        }
        for (int i = 0; i < kSustainedLines; ++i) {
            while (log.Log(2, NmDbg::kDbgCat_PlayMtrl, 1, "NmPlayMtrl::FPlayMtrlDilgBase::PlayDilg",
                           "dialogue %d from %d ms to %d ms\n", i, i * 1000, i * 1000 + 900) != 0) {
                ++refused;
                std::this_thread::yield();
            }
        }
        log.CloseLogFile(); // returns when every line is in the file
    }
    state.SetItemsProcessed(state.iterations() * kSustainedLines);
    state.counters["refused_per_line"] = static_cast<double>(refused) / (state.iterations() * kSustainedLines);
}
BENCHMARK(BM_LogSustainedLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceFprintfFlush(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        FILE* file = std::fopen(LogPath(dir).c_str(), "w");
        if (file == nullptr) {
            state.SkipWithError("cannot open the file");
            return;
        }
        for (int i = 0; i < kSustainedLines; ++i) {
            std::fprintf(file, "\tNmPlayMtrl::FPlayMtrlDilgBase::PlayDilg:: dialogue %d from %d ms to %d ms\n", i,
                         i * 1000, i * 1000 + 900);
            std::fflush(file);
        }
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * kSustainedLines);
}
BENCHMARK(BM_ReferenceFprintfFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
