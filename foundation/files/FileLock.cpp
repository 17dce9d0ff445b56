#include "foundation/files/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

namespace FILE_LOCAL {
constexpr int kMaxNameBytes = 255;
} // namespace FILE_LOCAL

} // namespace

CFileLock::~CFileLock() { Release(); }

QByteArray CFileLock::LockPathFor(const QByteArray& aPath)
{
    const int slash = aPath.lastIndexOf('/');
    const QByteArray dir = aPath.left(slash + 1);
    QByteArray name = aPath.mid(slash + 1);
    const int room = FILE_LOCAL::kMaxNameBytes - 6; // "." and ".lock"
    if (name.size() > room) {
        int keep = room;
        while (keep > 0 && (uchar(name[keep]) & 0xC0) == 0x80) // not inside a UTF-8 sequence
            --keep;
        name.truncate(keep);
    }
    return dir + '.' + name + ".lock";
}

CFileLock::EnResult CFileLock::Acquire(const QString& aPath)
{
    Release();
    const QByteArray lockPath = LockPathFor(QFile::encodeName(aPath));
    // The file a lock is taken on must still be the one under the name: a holder that
    // releases removes it, and whoever locked the removed file tries again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return kLock_Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? kLock_TakenElsewhere : kLock_Unavailable;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(lockPath.constData(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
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
