#pragma once
// Runs a piece of a test in a pid namespace of its own, as a copy of the program in a sandbox
// runs: its process ids name other processes here, or none.
#include <functional>
#include <sys/types.h>

namespace ParlaTest {

// True when this process may make pid namespaces (it runs as root).
bool CanMakePidNamespace();

// Starts `body` in a forked process of a new pid namespace (as `unshare --pid --fork` does),
// under an id there that no process of this namespace has, so that kill(id, 0) here finds no
// such process. The child to collect with WaitForChild: body's exit value, 120 and up when the
// namespace or the id could not be had; -1 when no child was started.
pid_t StartInPidNamespace(const std::function<int()>& body);

} // namespace ParlaTest
