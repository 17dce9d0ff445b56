#pragma once
// Runs a piece of a test as an unprivileged user, so permission checks apply even when the
// tests run as root (as they do in CI).
#include <functional>
#include <string>

namespace ParlaTest {

// True when the process can switch to another user (it runs as root).
bool CanDropPrivileges();

// Forks; the child drops to the "nobody" user (uid/gid 65534) when it runs as root, runs
// `body` and exits with its return value. Returns that value, or -1000 when the child
// died abnormally. GoogleTest assertions inside `body` do not reach the parent: return codes.
int RunUnprivileged(const std::function<int()>& body);

// Makes `path` and every folder above it reachable (o+x) and `path` itself writable by
// everybody, so the unprivileged child can work inside a test's temporary folder.
void OpenFolderToEverybody(const std::string& path);

// The same, and makes `path` sticky, as a folder shared by several users is: a file in it may
// be removed or replaced only by its owner. False when it cannot be made so.
bool OpenStickyFolderToEverybody(const std::string& path);

} // namespace ParlaTest
