#pragma once
// Opening a file that the program reads whole from a name the user chose.
#include <cstdio>

namespace NmUtils {

// aPath (UTF-8) opened for binary reading when it is a regular file; null otherwise, with
// errno set. A pipe, a device or a folder under a material's name is refused without the
// open ever waiting for a writer.
FILE* OpenRegularFileForRead(const char* aPath);

} // namespace NmUtils
