#include "foundation/files/FileReplace.h"

#include "foundation/files/SaveLeftovers.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

PfnSaveFaultHook g_pfnSaveFaultHook = nullptr;
PfnLockFileHook g_pfnLockFileHook = nullptr;

QByteArray DirOf(const QByteArray& aPath)
{
    const int slash = aPath.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return aPath.left(slash);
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

constexpr char kTempPrefix[] = ".save-";
constexpr int kTempRandomLen = 12;

// A hidden name beside the target that no file has yet. Its length does not depend on the
// target's, whose own name may already be as long as the folder allows.
QByteArray TempNameFor(const QByteArray& aTarget) { return NewSaveTempPath(DirOf(aTarget), ".tmp"); }

} // namespace

QByteArray FolderOf(const QByteArray& aPath) { return DirOf(aPath); }

void SyncFolder(const QByteArray& aDir)
{
    const int fd = ::open(aDir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray NewSaveTempPath(const QByteArray& aDir, const char* aSuffix)
{
    static std::mt19937 rng{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = aDir + "/" + kTempPrefix;
    for (int i = 0; i < kTempRandomLen; ++i)
        name.append(kChars[rng() % (sizeof kChars - 1)]);
    return name + aSuffix;
}

bool IsSaveTempName(const QByteArray& aName, const char* aSuffix)
{
    const int prefixLen = int(sizeof kTempPrefix - 1);
    const int suffixLen = int(std::strlen(aSuffix));
    if (aName.size() != prefixLen + kTempRandomLen + suffixLen || !aName.startsWith(kTempPrefix) ||
        !aName.endsWith(aSuffix))
        return false;
    for (int i = prefixLen; i < prefixLen + kTempRandomLen; ++i) {
        const char c = aName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

void SetSaveFaultHook(PfnSaveFaultHook aHook) { g_pfnSaveFaultHook = aHook; }

int SaveFaultPoint(const char* aPoint) { return g_pfnSaveFaultHook ? g_pfnSaveFaultHook(aPoint) : 0; }

void SetLockFileHook(PfnLockFileHook aHook) { g_pfnLockFileHook = aHook; }

int TryLockFile(int aFd) { return g_pfnLockFileHook ? g_pfnLockFileHook(aFd) : ::flock(aFd, LOCK_EX | LOCK_NB); }

CFileReplace::~CFileReplace() { Abort(); }

int CFileReplace::Begin(const QString& aPath, bool aKeepContent)
{
    Abort();
    m_Committed = false;
    m_SyncFolder = true;
    m_Target = QFile::encodeName(aPath);

    // Rewrite what a symbolic link points to, not the link.
    char resolved[PATH_MAX];
    if (::realpath(m_Target.constData(), resolved))
        m_Target = QByteArray(resolved);

    struct stat st;
    m_Exists = ::stat(m_Target.constData(), &st) == 0;
    m_Prepared = false;
    if (m_Exists) {
        m_Mode = st.st_mode & 07777;
        m_Uid = st.st_uid;
        m_Gid = st.st_gid;
    }
    if (aKeepContent && !m_Exists)
        return -1;

    // The old file's mode is put on the descriptor before the rename. A new file gets what
    // the process's umask (or the folder's default ACL) gives any new file: the kernel applies
    // it at the creation, and the process-wide umask is never changed, which other threads
    // creating files at the same moment would feel.
    const mode_t createMode = m_Exists ? 0600 : 0666;
    const QByteArray dir = DirOf(m_Target);
    // What earlier saves here left behind when they were killed goes first.
    RemoveSaveLeftovers(dir);
    // Without a name a file left by a crash simply vanishes; the name is given just before
    // the rename, which needs /proc to reach the file.
    if (::access("/proc/self/fd", X_OK) == 0) {
        m_Fd = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, createMode);
        m_Unnamed = m_Fd >= 0;
    }
    if (m_Fd < 0) {
        for (int attempt = 0; attempt < 100 && m_Fd < 0; ++attempt) {
            m_TempName = TempNameFor(m_Target);
            m_Fd = ::open(m_TempName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
            if (m_Fd < 0 && errno != EEXIST)
                break;
        }
        if (m_Fd < 0) {
            m_TempName.clear();
            return -1;
        }
    }
    // Held until the file is renamed or dropped: a file of this name that nobody holds is
    // the leftover of a save that died, which a later save in this folder removes.
    (void)TryLockFile(m_Fd);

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

int CFileReplace::Prepare()
{
    if (!m_pStream)
        return -1;
    if (m_Prepared)
        return 0;
    bool ok = std::fflush(m_pStream) == 0;
    if (ok && m_Exists && (m_Uid != ::geteuid() || m_Gid != ::getegid()))
        (void)::fchown(m_Fd, m_Uid, m_Gid); // best effort: only root may give a file away
    // Best effort too: a file system that keeps no modes (FAT, some network and device mounts)
    // refuses them, and the new file keeps the mode it was made with there.
    if (ok && m_Exists)
        (void)::fchmod(m_Fd, m_Mode);
    ok = ok && ::fsync(m_Fd) == 0;
    ok = ok && SaveFaultPoint("synced") == 0;
    if (!ok) {
        Abort();
        return -1;
    }
    m_Prepared = true;
    return 0;
}

int CFileReplace::Name()
{
    if (!m_pStream)
        return -1;
    if (!m_Unnamed || !m_TempName.isEmpty())
        return 0;
    return Link();
}

int CFileReplace::Commit()
{
    if (m_Committed)
        return 0;
    if (m_LeftToJournal)
        return -1;
    if (Prepare() != 0 || Name() != 0 || Rename() != 0) {
        Abort();
        return -1;
    }
    return 0;
}

int CFileReplace::Rename()
{
    if (!m_Prepared || m_TempName.isEmpty())
        return -1;
    // The descriptor, and with it the lock that marks the file as in use, is kept until the
    // file has its new name; its content is already synced.
    if (::rename(m_TempName.constData(), m_Target.constData()) != 0)
        return -1;
    m_TempName.clear();
    std::fclose(m_pStream);
    m_pStream = nullptr;
    m_Fd = -1;
    m_Unnamed = false;
    m_Prepared = false;
    m_Committed = true;
    if (m_SyncFolder)
        SyncFolder(DirOf(m_Target));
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
        if (!m_LeftToJournal)
            ::unlink(m_TempName.constData());
        m_TempName.clear();
    }
    m_Unnamed = false;
    m_Prepared = false;
    m_LeftToJournal = false;
}

void CFileReplace::LeaveToJournal()
{
    if (!m_Prepared || m_TempName.isEmpty())
        return;
    if (m_pStream) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
    } else if (m_Fd >= 0) {
        ::close(m_Fd);
    }
    m_Fd = -1;
    m_Prepared = false;
    m_LeftToJournal = true;
}

namespace {

bool Fail(QString* aError, const char* aWhat, int aErrno)
{
    if (aError != nullptr)
        *aError = QString::fromLatin1(aWhat) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(aErrno));
    return false;
}

} // namespace

bool PrepareFileWhole(CFileReplace& aOut, const QString& aPath, const QByteArray& aBytes, QString* aError)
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
    if (aOut.Begin(aPath, false) != 0)
        return Fail(aError, "cannot create a temporary file", errno);
    if (!aBytes.isEmpty() &&
        std::fwrite(aBytes.constData(), 1, size_t(aBytes.size()), aOut.Stream()) != size_t(aBytes.size())) {
        const int err = errno;
        aOut.Abort();
        return Fail(aError, "cannot write", err);
    }
    if (aOut.Prepare() != 0)
        return Fail(aError, "cannot write", errno);
    return true;
}

bool ReplaceFileWhole(const QString& aPath, const QByteArray& aBytes, QString* aError)
{
    CFileReplace out;
    if (!PrepareFileWhole(out, aPath, aBytes, aError))
        return false;
    if (out.Commit() != 0)
        return Fail(aError, "cannot write", errno);
    return true;
}

} // namespace NmUtils
