/*
 * Lists one folder with POSIX calls and records a folder's device and inode pair. Entries are
 * sorted into folders and files by the type readdir reports, with a stat through the folder's
 * descriptor when that type is a link or unknown.
 */
#include "mtrlmgr/MtrlDirEntries.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace NmMtrlMgr {

int ReadMtrlDirEntries(const QString& aDir, SMtrlDirEntries& aEntries)
{
    aEntries.m_Dirs.clear();
    aEntries.m_Files.clear();
    DIR* dir = opendir(QFile::encodeName(aDir).constData());
    if (!dir)
        return errno == ENOENT ? kDirList_Missing : kDirList_Failed;
    const int fd = dirfd(dir);
    int result = kDirList_Ok;
    for (;;) {
        // errno is cleared before each readdir because a null return means either the end or an
        // error, told apart only by errno.
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            if (errno != 0)
                result = kDirList_Failed;
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        bool isDir = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            // A dangling link is neither and is left out.
            if (fstatat(fd, entry->d_name, &st, 0) == 0) {
                isDir = S_ISDIR(st.st_mode);
                isFile = S_ISREG(st.st_mode);
            }
        }
        if (isDir)
            aEntries.m_Dirs.append(QFile::decodeName(entry->d_name));
        else if (isFile)
            aEntries.m_Files.append(QFile::decodeName(entry->d_name));
    }
    // closedir may change errno, which callers read after kDirList_Failed.
    const int savedErrno = errno;
    closedir(dir);
    errno = savedErrno;
    return result;
}

bool GetMtrlDirId(const QString& aDir, SMtrlDirId& aId)
{
    struct stat st {};
    if (stat(QFile::encodeName(aDir).constData(), &st) != 0)
        return false;
    aId.m_Dev = st.st_dev;
    aId.m_Ino = st.st_ino;
    return true;
}

} // namespace NmMtrlMgr
