#include "foundation/files/FileReplace.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

PfnSaveFaultHook g_pfnSaveFaultHook = nullptr;

QByteArray DirOf(const QByteArray& aPath)
{
    const int slash = aPath.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return aPath.left(slash);
}

QByteArray BaseOf(const QByteArray& aPath)
{
    return aPath.mid(aPath.lastIndexOf('/') + 1);
}

mode_t DefaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool CopyAll(int aFrom, int aTo)
{
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(aFrom, buf, sizeof buf);
        if (got == 0)
            return true;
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

void SyncDir(const QByteArray& aDir)
{
    const int fd = ::open(aDir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name beside the target that no file has yet: "." + base + "." + 6 random characters.
QByteArray TempNameFor(const QByteArray& aTarget)
{
    static std::mt19937 rng{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = DirOf(aTarget) + "/." + BaseOf(aTarget) + ".";
    for (int i = 0; i < 6; ++i)
        name.append(kChars[rng() % (sizeof kChars - 1)]);
    return name;
}

} // namespace

void SetSaveFaultHook(PfnSaveFaultHook aHook)
{
    g_pfnSaveFaultHook = aHook;
}

int SaveFaultPoint(const char* aPoint)
{
    return g_pfnSaveFaultHook ? g_pfnSaveFaultHook(aPoint) : 0;
}

CFileReplace::~CFileReplace()
{
    Abort();
}

int CFileReplace::Begin(const QString& aPath, bool aKeepContent)
{
    Abort();
    m_Target = QFile::encodeName(aPath);

    // Rewrite what a symbolic link points to, not the link.
    char resolved[PATH_MAX];
    if (::realpath(m_Target.constData(), resolved))
        m_Target = QByteArray(resolved);

    struct stat st;
    m_Exists = ::stat(m_Target.constData(), &st) == 0;
    if (m_Exists) {
        m_Mode = st.st_mode & 07777;
        m_Uid = st.st_uid;
        m_Gid = st.st_gid;
    } else {
        m_Mode = DefaultMode();
    }
    if (aKeepContent && !m_Exists)
        return -1;

    const QByteArray dir = DirOf(m_Target);
    // Without a name a file left by a crash simply vanishes; the name is given just before
    // the rename, which needs /proc to reach the file.
    if (::access("/proc/self/fd", X_OK) == 0) {
        m_Fd = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        m_Unnamed = m_Fd >= 0;
    }
    if (m_Fd < 0) {
        for (int attempt = 0; attempt < 100 && m_Fd < 0; ++attempt) {
            m_TempName = TempNameFor(m_Target);
            m_Fd = ::open(m_TempName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (m_Fd < 0 && errno != EEXIST)
                break;
        }
        if (m_Fd < 0) {
            m_TempName.clear();
            return -1;
        }
    }

    if (aKeepContent) {
        const int src = ::open(m_Target.constData(), O_RDONLY | O_CLOEXEC);
        const bool copied = src >= 0 && CopyAll(src, m_Fd);
        if (src >= 0)
            ::close(src);
        if (!copied) {
            Abort();
            return -1;
        }
    }

    m_pStream = ::fdopen(m_Fd, "r+b");
    if (!m_pStream) {
        Abort();
        return -1;
    }
    return 0;
}

int CFileReplace::Link()
{
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", m_Fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_TempName = TempNameFor(m_Target);
        if (::linkat(AT_FDCWD, procPath, AT_FDCWD, m_TempName.constData(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            break;
    }
    m_TempName.clear();
    return -1;
}

int CFileReplace::Commit()
{
    if (!m_pStream)
        return -1;
    bool ok = std::fflush(m_pStream) == 0;
    if (ok && m_Exists && (m_Uid != ::geteuid() || m_Gid != ::getegid()))
        (void)::fchown(m_Fd, m_Uid, m_Gid);  // best effort: only root may give a file away
    ok = ok && ::fchmod(m_Fd, m_Mode) == 0;
    ok = ok && ::fsync(m_Fd) == 0;
    ok = ok && SaveFaultPoint("synced") == 0;
    ok = ok && (!m_Unnamed || Link() == 0);
    const bool closed = std::fclose(m_pStream) == 0;
    m_pStream = nullptr;
    m_Fd = -1;
    ok = ok && closed;
    ok = ok && ::rename(m_TempName.constData(), m_Target.constData()) == 0;
    if (!ok) {
        Abort();
        return -1;
    }
    m_TempName.clear();
    SyncDir(DirOf(m_Target));
    return 0;
}

void CFileReplace::Abort()
{
    if (m_pStream) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
        m_Fd = -1;
    } else if (m_Fd >= 0) {
        ::close(m_Fd);
        m_Fd = -1;
    }
    if (!m_TempName.isEmpty()) {
        ::unlink(m_TempName.constData());
        m_TempName.clear();
    }
    m_Unnamed = false;
}

namespace {

bool Fail(QString* aError, const char* aWhat, int aErrno)
{
    if (aError != nullptr)
        *aError = QString::fromLatin1(aWhat) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(aErrno));
    return false;
}

} // namespace

bool ReplaceFileWhole(const QString& aPath, const QByteArray& aBytes, QString* aError)
{
    if (aPath.isEmpty())
        return Fail(aError, "no file name", EINVAL);
    const QByteArray path = QFile::encodeName(aPath);
    struct stat old {};
    if (::stat(path.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return Fail(aError, "not a regular file", EINVAL);
        if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
            return Fail(aError, "file not writable", errno);
    }
    CFileReplace out;
    if (out.Begin(aPath, false) != 0)
        return Fail(aError, "cannot create a temporary file", errno);
    if (!aBytes.isEmpty() && std::fwrite(aBytes.constData(), 1, size_t(aBytes.size()), out.Stream()) != size_t(aBytes.size()))
        return Fail(aError, "cannot write", errno);
    if (out.Commit() != 0)
        return Fail(aError, "cannot write", errno);
    return true;
}

} // namespace NmUtils
