#pragma once
// Times whole processes for the benchmarks that compare the program with a command line or a
// reference program: wall time from the start of the process, and its CPU time.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ParlaTest {

struct SProcessTime {
    bool ok = false;
    double wallSec = 0; // from the spawn to the exit, or to the awaited line
    double cpuSec = 0;  // user + system of the process, up to its end
};

// Runs aArgv (the first entry a path, no shell) with aEnv ("NAME=value") added to this
// process's environment and the standard error discarded. With an empty aUntilLine the time
// runs to the exit, which must be 0; otherwise to the first line on the standard output that
// equals aUntilLine, after which the process is killed.
SProcessTime TimeProcess(const QStringList& aArgv, const QStringList& aEnv = {}, const QByteArray& aUntilLine = {},
                         int aTimeoutMs = 600000);

struct SSpread {
    double min = 0;
    double median = 0;
    double max = 0;
};
SSpread Spread(std::vector<double> aValues);

} // namespace ParlaTest
