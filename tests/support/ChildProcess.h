#pragma once
// Runs a piece of a test in a forked child, so what it changes in the process (limits, user)
// stays there.
#include <functional>

namespace ParlaTest {

// Forks; the child runs `body` and exits with its return value (its low 8 bits). Returns that
// value, or -1000 when the child could not be started or died abnormally. GoogleTest
// assertions inside `body` do not reach the parent: return codes.
int RunInChild(const std::function<int()>& body);

// The same for a body that may hang: a child still running after timeoutMs is killed and
// -1001 returned.
int RunInChildWithin(const std::function<int()>& body, int timeoutMs);

} // namespace ParlaTest
