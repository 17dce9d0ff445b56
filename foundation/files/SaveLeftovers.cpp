#include "foundation/files/SaveLeftovers.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileReplace.h"
#include "foundation/files/SaveGroup.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace NmUtils {

namespace {

// Where locks are refused, a temporary file untouched for this long belongs to no running
// save: a save writes and renames its files within moments.
constexpr int kLeftoverQuietSeconds = 60;

} // namespace

void RemoveSaveLeftovers(const QByteArray& aDir)
{
    // Journals first: the temporary files they name are the new contents they still place.
    RecoverSaveGroups(aDir);
    // What a journal still names stays, also while another process is completing it.
    const QSet<QByteArray> inJournals = JournalNamedFiles(aDir);

    DIR* dir = ::opendir(aDir.constData());
    if (dir == nullptr)
        return;
    std::vector<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (IsSaveTempName(name) && !inJournals.contains(name))
            found.push_back(aDir + '/' + name);
    }
    ::closedir(dir);

    for (const QByteArray& path : found) {
        struct stat held {};
        struct stat named {};
        const int fd = OpenSaveFile(path, held);
        if (fd < 0)
            continue;
        // A running save holds a lock on its file until the file has its final name. Where
        // the file system refuses locks, a file long untouched belongs to no running save.
        bool unused = TryLockFile(fd) == 0;
        if (!unused && errno != EWOULDBLOCK && IsQuietFile(held, kLeftoverQuietSeconds)) {
            unused = true;
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0,
                    "%s cannot be locked here; it has not changed for a minute, so no save is writing it: it is "
                    "removed.\n",
                    path.constData());
        }
        if (unused && ::lstat(path.constData(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace NmUtils
