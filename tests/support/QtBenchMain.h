#pragma once
// The main function of a benchmark that needs a Qt application (widgets, painting): offscreen
// unless a platform is chosen, no sound card unless a driver is chosen. Header only: only the
// benchmarks link Google Benchmark.
#include <QApplication>
#include <benchmark/benchmark.h>

namespace ParlaTest {

inline int RunQtBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ParlaTest
