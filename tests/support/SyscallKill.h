#pragma once
// Kills a piece of a test at a chosen system call, as an outside kill -9 would at that moment:
// a loop over every step shows what a kill anywhere in a save leaves on disk.
#include <QByteArray>
#include <QString>

#include <functional>

namespace ParlaTest {

// Returned by RunKilledAtSyscall when the child was killed at the step asked for.
constexpr int kKilledAtStep = -1;

// Forks; the child runs `before` unobserved, then `counted` under ptrace and is killed with
// SIGKILL as it enters its `step`-th system call (1 for the first) of `counted`. Returns
// kKilledAtStep, or the child's exit value (its return value of `counted`) when it finished
// before that step, or -1000 when it could not be traced or died otherwise.
int RunKilledAtSyscall(const std::function<void()>& before, const std::function<int()>& counted, int step);

// Kills a save of the file at `path` at each of its system calls in turn, from the first until
// it finishes. Before each run the file's folder holds that file alone, with `oldBytes` and
// mode 0640; in the child `before` prepares the save and `save` runs it (0 for success). After
// each run the file must hold `oldBytes` or `newBytes`, with its mode; `nextSave` is then told
// which (true: the new bytes), reads the file as the program does and saves again, after which
// the file must be alone in its folder.
void KillSaveAtEveryStep(const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes,
                         const std::function<void()>& before, const std::function<int()>& save,
                         const std::function<void(bool)>& nextSave);

} // namespace ParlaTest
