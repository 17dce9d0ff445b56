#include "foundation/files/FileLock.h"

#include "foundation/files/FileReplace.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

namespace FILE_LOCAL {
constexpr int kMaxNameBytes = 255;
// Hex digits of the full name's hash in a shortened lock name.
constexpr int kNameHashDigits = 16;
} // namespace FILE_LOCAL

// Every user who may write the target may lock it, whatever the umask of whoever made the
// lock file first; who may only read it may still see that it is locked.
mode_t LockFileMode(const QByteArray& aTarget)
{
    struct stat st {};
    if (::stat(aTarget.constData(), &st) != 0 && ::stat(FolderOf(aTarget).constData(), &st) != 0)
        return 0644;
    const mode_t mode = st.st_mode & 0666;
    return mode | ((mode & 0222) << 1);
}

gid_t LockFileGroup(const QByteArray& aTarget)
{
    struct stat st {};
    if (::stat(aTarget.constData(), &st) != 0 && ::stat(FolderOf(aTarget).constData(), &st) != 0)
        return gid_t(-1);
    return st.st_gid;
}

// The lock file opened, made if missing (aMade); read-only where writing it is refused, since
// a lock needs no write access. -1 with errno set.
int OpenLockFile(const QByteArray& aLockPath, const QByteArray& aTarget, bool& aMade)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(aLockPath.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0600);
    aMade = fd >= 0;
    if (fd >= 0) {
        // The creator's umask and group are not what decides who shares the material.
        (void)::fchown(fd, uid_t(-1), LockFileGroup(aTarget));
        (void)::fchmod(fd, LockFileMode(aTarget));
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = ::open(aLockPath.constData(), O_RDWR | kFlags);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(aLockPath.constData(), O_RDONLY | kFlags);
    return fd;
}

} // namespace

CFileLock::~CFileLock() { Release(); }

QByteArray CFileLock::LockPathFor(const QByteArray& aPath, const char* aSuffix)
{
    const int slash = aPath.lastIndexOf('/');
    const QByteArray dir = aPath.left(slash + 1);
    QByteArray name = aPath.mid(slash + 1);
    const int room = FILE_LOCAL::kMaxNameBytes - 1 - int(std::strlen(aSuffix));
    if (name.size() > room) {
        // A name cut to fit would be shared by every name with the same beginning: the hash of
        // the whole name keeps them apart.
        const QByteArray hash =
            QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(FILE_LOCAL::kNameHashDigits);
        int keep = room - 1 - FILE_LOCAL::kNameHashDigits;
        while (keep > 0 && (uchar(name[keep]) & 0xC0) == 0x80) // not inside a UTF-8 sequence
            --keep;
        name = name.left(keep) + '~' + hash;
    }
    return dir + '.' + name + aSuffix;
}

CFileLock::EnResult CFileLock::Acquire(const QString& aPath)
{
    Release();
    const QByteArray target = QFile::encodeName(aPath);
    const QByteArray lockPath = LockPathFor(target);
    // The file a lock is taken on must still be the one under the name: a holder that
    // releases removes it, and whoever locked the removed file tries again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        bool made = false;
        const int fd = OpenLockFile(lockPath, target, made);
        if (fd < 0) {
            if (errno == ENOENT) // removed between the two opens
                continue;
            return kLock_Unavailable;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return kLock_Unavailable;
        }
        // The save's fault point "lock" stands for a file system whose locks fail.
        const bool refused = SaveFaultPoint("lock") != 0;
        if (refused || TryLockFile(fd) != 0) {
            const int err = refused ? ENOLCK : errno;
            // Where locks fail, a lock file would only stay behind in the learner's folder.
            if (made && err != EWOULDBLOCK)
                ::unlink(lockPath.constData());
            ::close(fd);
            return err == EWOULDBLOCK ? kLock_TakenElsewhere : kLock_Unavailable;
        }
        struct stat named {};
        if (::lstat(lockPath.constData(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            m_Fd = fd;
            m_LockPath = lockPath;
            return kLock_Held;
        }
        ::close(fd);
    }
    return kLock_Unavailable;
}

void CFileLock::Release()
{
    if (m_Fd < 0)
        return;
    ::unlink(m_LockPath.constData());
    ::close(m_Fd);
    m_Fd = -1;
    m_LockPath.clear();
}

} // namespace NmUtils
