#include "foundation/files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

FILE* OpenRegularFileForRead(const char* aPath)
{
    if (aPath == nullptr || *aPath == '\0') {
        errno = ENOENT;
        return nullptr;
    }
    // Non-blocking, so that opening a pipe returns at once; the type is then checked on the
    // descriptor itself, not on a name that may have changed in between.
    const int fd = ::open(aPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

} // namespace NmUtils
