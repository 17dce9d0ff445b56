/*
 * Reports how the current user may access a file, and can add the owner's read and write bits to a
 * file lacking them. GetFileMode rejects a null or empty path as Unknown, maps a failed stat to
 * NotExist or Unknown, and otherwise asks AccessMode. CheckChangeToRW first calls GetFileMode,
 * repairs only ReadOnly, WriteOnly or Neither, then checks access again. The one-argument
 * overloads log under their own function names. The QString overloads encode the path and forward
 * to the char versions.
 */
#include "foundation/files/FileMode.h"

#include "foundation/dbglog/DbgLog.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

// The short CheckChangeToRW logs its status query under GetFileMode's name and logs the mode
// change under its own name.
const char* const kGetFileModeName = "NmUtils::CFileMode::GetFileMode";

// Access as the effective user sees it, which is what opening the file will meet.
int AccessMode(const char* aPath)
{
    // AT_EACCESS checks against the effective uid and gid rather than the real ones, so a setuid
    // process gets the answer its own open would get.
    const bool canWrite = faccessat(AT_FDCWD, aPath, W_OK, AT_EACCESS) == 0;
    const bool canRead = faccessat(AT_FDCWD, aPath, R_OK, AT_EACCESS) == 0;
    if (canRead && canWrite)
        return CFileMode::kFileMode_ReadWrite;
    if (canRead)
        return CFileMode::kFileMode_ReadOnly;
    if (canWrite)
        return CFileMode::kFileMode_WriteOnly;
    return CFileMode::kFileMode_Neither;
}

} // namespace

int CFileMode::GetFileMode(const char* aPath) { return GetFileMode(aPath, DBG_FUNC_NAME); }

int CFileMode::CheckChangeToRW(const char* aPath) { return CheckChangeToRW(aPath, kGetFileModeName, DBG_FUNC_NAME); }

int CFileMode::GetFileMode(const char* aPath, const char* aLogName)
{
    if (aPath == nullptr || *aPath == '\0') {
        DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5, "Invalid parameter to _wstat.\n");
        return kFileMode_Unknown;
    }
    struct stat st {};
    if (stat(aPath, &st) != 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5, "File %s not found.\n", aPath);
            return kFileMode_NotExist;
        }
        if (err == EINVAL || err == ENAMETOOLONG)
            DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5, "Invalid parameter to _wstat.\n");
        else
            DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5, "Unexpected error in _stat.\n");
        return kFileMode_Unknown;
    }
    return AccessMode(aPath);
}

int CFileMode::CheckChangeToRW(const char* aPath, const char* aGetModeLogName, const char* aChangeLogName)
{
    const int mode = GetFileMode(aPath, aGetModeLogName);
    // ReadWrite needs nothing. NotExist and Unknown have nothing chmod could repair, so all three
    // are returned unchanged.
    if (mode != kFileMode_ReadOnly && mode != kFileMode_WriteOnly && mode != kFileMode_Neither)
        return mode;

    // Only ever add the owner's read and write bits: setting "write" alone, as a plain
    // permission call would, leaves the file unreadable here.
    struct stat st {};
    int err = 0;
    if (stat(aPath, &st) != 0)
        err = errno;
    else {
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits, which chmod does not take. For example, 0444 becomes 0644.
        const mode_t oldMode = st.st_mode & 07777;
        const mode_t newMode = oldMode | S_IRUSR | S_IWUSR;
        if (chmod(aPath, newMode) != 0)
            err = errno;
        else
            DBG_LOG_AS(aChangeLogName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_FileOper, 5,
                       "File %s mode changed from %04o to %04o\n", aPath, unsigned(oldMode), unsigned(newMode));
    }
    // On any failure the mode found before is returned, so the caller still sees a file that is
    // not readable and writable.
    if (err != 0) {
        if (err == ENOENT || err == ENOTDIR)
            DBG_LOG_AS(aChangeLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5, "File %s not found\n", aPath);
        else if (err == EINVAL)
            DBG_LOG_AS(aChangeLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5,
                       "Invalid parameter to chmod.\n");
        else
            DBG_LOG_AS(aChangeLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 5,
                       "Unexpected error in chmod.\n");
        return mode;
    }
    // The owner bits are not always enough (an ACL entry, another user's file that chmod
    // let through as root): report what the file really allows now.
    const int after = AccessMode(aPath);
    // If the file is, for example, still only readable after the chmod, the original mode is
    // returned rather than ReadWrite.
    return after == kFileMode_ReadWrite ? kFileMode_ReadWrite : mode;
}

int CFileMode::GetFileMode(const QString& aPath, const char* aLogName)
{
    // The temporary QByteArray lives until the end of the full expression, so the pointer stays
    // valid for the whole call.
    return GetFileMode(QFile::encodeName(aPath).constData(), aLogName);
}

int CFileMode::CheckChangeToRW(const QString& aPath, const char* aGetModeLogName, const char* aChangeLogName)
{
    return CheckChangeToRW(QFile::encodeName(aPath).constData(), aGetModeLogName, aChangeLogName);
}

} // namespace NmUtils
