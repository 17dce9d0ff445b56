#pragma once
// Runs a piece of a test in a forked child, so what it changes in the process (limits, user)
// stays there.
#include <functional>
#include <vector>

#include <sys/types.h>

namespace ParlaTest {

// Forks; the child runs `body` and exits with its return value (its low 8 bits). Returns that
// value, or -1000 when the child could not be started or died abnormally. GoogleTest
// assertions inside `body` do not reach the parent: return codes.
int RunInChild(const std::function<int()>& body);

// Starts `body` in a forked child without waiting for it: the child's id, -1 when none. For
// several children that run at the same time; WaitForChild collects each.
pid_t StartInChild(const std::function<int()>& body);
// Waits for a child of StartInChild: its exit value, or -1000 when it died abnormally.
int WaitForChild(pid_t child);

// The same for a body that may hang: a child still running after timeoutMs is killed and
// -1001 returned.
int RunInChildWithin(const std::function<int()>& body, int timeoutMs);

// The processes whose parent is aParent, zombies included.
std::vector<pid_t> ChildrenOf(pid_t aParent);

} // namespace ParlaTest
