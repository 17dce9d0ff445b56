#include "foundation/files/SaveLeftovers.h"

#include "foundation/files/FileReplace.h"
#include "foundation/files/SaveGroup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace NmUtils {

void RemoveSaveLeftovers(const QByteArray& aDir)
{
    // Journals first: the temporary files they name are the new contents they still place.
    RecoverSaveGroups(aDir);

    DIR* dir = ::opendir(aDir.constData());
    if (dir == nullptr)
        return;
    std::vector<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (IsSaveTempName(name))
            found.push_back(aDir + '/' + name);
    }
    ::closedir(dir);

    for (const QByteArray& path : found) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // A running save holds a lock on its file until the file has its final name.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.constData(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace NmUtils
