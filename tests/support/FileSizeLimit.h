#pragma once
// Makes file writes fail part-way, as on a full disk, without filling a disk.
#include <functional>

namespace ParlaTest {

// Forks; the child may not write past aMaxBytes in any file (writes beyond fail with EFBIG
// instead of raising SIGXFSZ), runs `body` and exits with its return value. Returns that
// value, or -1000 when the child died abnormally.
int RunWithFileSizeLimit(long aMaxBytes, const std::function<int()>& body);

} // namespace ParlaTest
