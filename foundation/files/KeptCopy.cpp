#include "foundation/files/KeptCopy.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

namespace FILE_LOCAL {
constexpr int kMaxNameBytes = 255;
} // namespace FILE_LOCAL
constexpr int kMaxNumber = 9999;

// aName with aSuffix, its own bytes cut at a character boundary so that the whole fits.
QByteArray FittedName(const QByteArray& aName, const QByteArray& aSuffix)
{
    int keep = int(aName.size());
    if (keep + aSuffix.size() > FILE_LOCAL::kMaxNameBytes) {
        keep = FILE_LOCAL::kMaxNameBytes - int(aSuffix.size());
        while (keep > 0 && (uchar(aName[keep]) & 0xC0) == 0x80) // not inside a UTF-8 sequence
            --keep;
    }
    return aName.left(keep) + aSuffix;
}

bool CopyInto(int aFrom, int aTo)
{
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(aFrom, buf, sizeof buf);
        if (got == 0)
            return ::fsync(aTo) == 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(aTo, buf + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
        }
    }
}

// A new file aCopy with the content and mode of aFrom; false (and no file) when it exists.
bool CopyTo(const QByteArray& aFrom, const QByteArray& aCopy)
{
    const int in = ::open(aFrom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        errno = EINVAL;
        return false;
    }
    const int out = ::open(aCopy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    const bool copied = CopyInto(in, out);
    const int err = errno;
    ::close(in);
    const bool closed = ::close(out) == 0;
    if (!copied || !closed) {
        ::unlink(aCopy.constData());
        errno = copied ? EIO : err;
        return false;
    }
    return true;
}

} // namespace

QString KeepCopyAside(const QString& aPath)
{
    const QByteArray path = QFile::encodeName(aPath);
    const int slash = path.lastIndexOf('/');
    const QByteArray dir = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty())
        return QString();
    bool links = true;
    for (int n = 1; n <= kMaxNumber; ++n) {
        const QByteArray kept = dir + FittedName(name, ".kept" + QByteArray::number(n));
        // Both refuse a name that is taken, so no earlier copy is ever replaced.
        // A symbolic link is followed: what is kept is the content, not the link.
        if (links && ::linkat(AT_FDCWD, path.constData(), AT_FDCWD, kept.constData(), AT_SYMLINK_FOLLOW) == 0)
            return QFile::decodeName(kept);
        if (links && errno != EEXIST) {
            if (errno != EPERM && errno != ENOTSUP && errno != EMLINK && errno != EXDEV)
                return QString();
            links = false; // no hard link possible here: a copy instead
        }
        if (!links) {
            if (CopyTo(path, kept))
                return QFile::decodeName(kept);
            if (errno != EEXIST)
                return QString();
        }
    }
    return QString();
}

} // namespace NmUtils
