#pragma once
// A fresh program folder for a test that starts the whole program: the assembled one of the build
// without its executable and without what a run adds (materials, output, tmp).
#include <QString>

namespace ParlaTest {

// Copies the build's program folder into aTo (created); false when a file cannot be copied.
bool CopyProgramFolder(const QString& aTo);

} // namespace ParlaTest
