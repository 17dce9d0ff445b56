#include "foundation/files/SaveLock.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileLock.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace NmUtils {

namespace {

constexpr char kLockSuffix[] = ".saving";
// Held only while a stale lock is judged and removed: two saves that both found it stale must
// not remove the lock that one of them has just made in its place.
constexpr char kBreakSuffix[] = ".saving-break";
// A break lock is held for a moment; one this old was left by a save killed meanwhile.
constexpr int kBreakStaleSeconds = 10;
constexpr int kPollMs = 20;
constexpr qsizetype kMaxLockText = 512;

// The save locks this process holds: a lock naming this process is a leftover unless it is
// one of them (a process of an earlier start may have had the same id).
std::mutex g_HeldMutex;
std::set<QByteArray> g_Held;

// The first line of the file at aPath, trimmed; empty where it cannot be read. Opened without
// following a link or waiting for a writer, whatever lies there.
QByteArray FirstLineOf(const char* aPath)
{
    const int fd = ::open(aPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    char buf[kMaxLockText];
    const ssize_t got = ::pread(fd, buf, sizeof buf, 0);
    ::close(fd);
    return got > 0 ? QByteArray(buf, int(got)).split('\n').first().trimmed() : QByteArray();
}

// Host name and boot id: a process id means the same process only under both. Neither changes
// while the program runs.
QByteArray HostText()
{
    static const QByteArray text = [] {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
            return QByteArray();
        QByteArray boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
        if (boot.isEmpty())
            return QByteArray();
        return QByteArray(host).replace(' ', '_') + ' ' + boot.replace(' ', '_');
    }();
    return text;
}

// The pid namespace of this process: its process ids mean something only to a reader of the
// same namespace (a sandboxed copy has namespaces of its own). Empty where it cannot be read.
// Not kept: a forked child may be the first process of a namespace of its own.
QByteArray PidNamespaceText()
{
    struct stat st {};
    return ::stat("/proc/self/ns/pid", &st) == 0 ? QByteArray::number(quint64(st.st_ino)) : QByteArray();
}

// What a lock of this process holds: host name, boot id, process id and pid namespace. A lock
// whose namespace cannot be named leaves it out and is judged by its age alone.
QByteArray HolderText()
{
    QByteArray text = HostText() + ' ' + QByteArray::number(qint64(::getpid()));
    const QByteArray ns = PidNamespaceText();
    if (!ns.isEmpty())
        text += ' ' + ns;
    return text;
}

struct SLockSeen {
    struct stat m_Stat {};
    QByteArray m_Text; // its first line, empty where it cannot be read
};

// The lock file at aPath as it is now; false when there is none.
bool LookAt(const QByteArray& aPath, SLockSeen& aSeen)
{
    if (::lstat(aPath.constData(), &aSeen.m_Stat) != 0)
        return false;
    aSeen.m_Text = S_ISREG(aSeen.m_Stat.st_mode) ? FirstLineOf(aPath.constData()) : QByteArray();
    return true;
}

// Left by a save that no longer runs: it is older than aStaleSeconds, or dated more than that
// in the future (the clocks of two hosts differ), or its process of this host and pid
// namespace has ended. A lock of another host or namespace, one that names no namespace (of
// an older copy) and one whose text is not written yet are judged by their age alone. Only a
// regular file is a save's lock: whatever else lies at its name is left by none.
bool IsStale(const QByteArray& aPath, const SLockSeen& aSeen, int aStaleSeconds)
{
    if (!S_ISREG(aSeen.m_Stat.st_mode))
        return true;
    const std::time_t age = std::time(nullptr) - aSeen.m_Stat.st_mtime;
    if (age >= aStaleSeconds || -age > aStaleSeconds)
        return true;
    const QList<QByteArray> words = aSeen.m_Text.split(' ');
    const QByteArray host = HostText();
    const QByteArray ns = PidNamespaceText();
    if (words.size() != 4 || host.isEmpty() || ns.isEmpty() || words[0] + ' ' + words[1] != host || words[3] != ns)
        return false;
    bool ok = false;
    const long pid = words[2].toLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (pid == long(::getpid())) {
        const std::lock_guard<std::mutex> lock(g_HeldMutex);
        return g_Held.count(aPath) == 0;
    }
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A new lock file naming this process; -1 with errno set (EEXIST: somebody holds it).
int MakeLockFile(const QByteArray& aPath)
{
    const int fd = ::open(aPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return -1;
    // Whoever shares the folder may read who holds it, whatever the umask.
    (void)::fchmod(fd, 0644);
    const QByteArray text = HolderText() + '\n';
    // A text that is not written leaves the lock to be judged by its age.
    if (::write(fd, text.constData(), size_t(text.size())) < 0)
        DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0, "%s: its holder cannot be written.\n",
                aPath.constData());
    return fd;
}

// Removes aPath when it is still the file this process made (aDev, aIno).
void RemoveOwn(const QByteArray& aPath, dev_t aDev, ino_t aIno)
{
    struct stat st {};
    if (::lstat(aPath.constData(), &st) == 0 && st.st_dev == aDev && st.st_ino == aIno)
        ::unlink(aPath.constData());
}

enum EnBreak { kBreak_Freed, kBreak_NotYet, kBreak_Unremovable };

// Removes the lock at aLockPath if it is still stale once the break lock is held.
// kBreak_Unremovable: the stale lock, or a stale break lock, cannot be removed (a folder there,
// another user's file in a sticky folder), so no save will ever hold the lock.
EnBreak BreakStale(const QByteArray& aLockPath, const QByteArray& aBreakPath)
{
    const int fd = MakeLockFile(aBreakPath);
    if (fd < 0) {
        if (errno != EEXIST) {
            const int err = errno;
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0, "%s cannot be made: %s.\n",
                    aBreakPath.constData(), std::strerror(err));
            return kBreak_Unremovable;
        }
        SLockSeen breaker;
        if (!LookAt(aBreakPath, breaker) || !IsStale(aBreakPath, breaker, kBreakStaleSeconds) ||
            ::unlink(aBreakPath.constData()) == 0 || errno == ENOENT)
            return kBreak_NotYet;
        const int err = errno;
        DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
                "%s is held by no running save (\"%s\"), but it cannot be removed: %s.\n", aBreakPath.constData(),
                breaker.m_Text.constData(), std::strerror(err));
        return kBreak_Unremovable;
    }
    struct stat own {};
    (void)::fstat(fd, &own);
    {
        const std::lock_guard<std::mutex> lock(g_HeldMutex);
        g_Held.insert(aBreakPath);
    }
    EnBreak result = kBreak_NotYet;
    SLockSeen seen;
    if (!LookAt(aLockPath, seen)) {
        result = kBreak_Freed;
    } else if (IsStale(aLockPath, seen, CSaveLock::kStaleSeconds)) {
        const bool removed = ::unlink(aLockPath.constData()) == 0 || errno == ENOENT;
        const int err = errno;
        result = removed ? kBreak_Freed : kBreak_Unremovable;
        if (removed)
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
                    "%s was left by a save that no longer runs (\"%s\"): removed.\n", aLockPath.constData(),
                    seen.m_Text.constData());
        else
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
                    "%s is held by no running save (\"%s\"), but it cannot be removed: %s.\n", aLockPath.constData(),
                    seen.m_Text.constData(), std::strerror(err));
    }
    RemoveOwn(aBreakPath, own.st_dev, own.st_ino);
    ::close(fd);
    const std::lock_guard<std::mutex> lock(g_HeldMutex);
    g_Held.erase(aBreakPath);
    return result;
}

} // namespace

CSaveLock::~CSaveLock() { Release(); }

QByteArray CSaveLock::LockPathFor(const QByteArray& aPath) { return CFileLock::LockPathFor(aPath, kLockSuffix); }

CSaveLock::EnResult CSaveLock::Acquire(const QString& aPath, int aWaitMs)
{
    Release();
    const QByteArray target = QFile::encodeName(aPath);
    const QByteArray lockPath = LockPathFor(target);
    const QByteArray breakPath = CFileLock::LockPathFor(target, kBreakSuffix);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(aWaitMs);
    // Tries again at once after a lock went away, a bounded number of times.
    for (int freedTimes = 0;;) {
        const int fd = MakeLockFile(lockPath);
        if (fd >= 0) {
            struct stat st {};
            (void)::fstat(fd, &st);
            m_Fd = fd;
            m_LockPath = lockPath;
            m_Dev = st.st_dev;
            m_Ino = st.st_ino;
            const std::lock_guard<std::mutex> lock(g_HeldMutex);
            g_Held.insert(lockPath);
            return kSaveLock_Held;
        }
        if (errno != EEXIST)
            return kSaveLock_Unavailable;
        SLockSeen seen;
        const EnBreak broken = !LookAt(lockPath, seen)                  ? kBreak_Freed
                               : IsStale(lockPath, seen, kStaleSeconds) ? BreakStale(lockPath, breakPath)
                                                                        : kBreak_NotYet;
        // Waiting would only end in a failed save, at every save from now on: the save goes
        // on as where no lock can be made.
        if (broken == kBreak_Unremovable) {
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
                    "%s can never be taken over: the save goes on without it.\n", lockPath.constData());
            return kSaveLock_Unavailable;
        }
        if (broken == kBreak_Freed && ++freedTimes < 100)
            continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0,
                    "%s is held by another save (\"%s\") for longer than %d ms.\n", lockPath.constData(),
                    seen.m_Text.constData(), aWaitMs);
            return kSaveLock_Busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

void CSaveLock::Release()
{
    if (m_Fd < 0)
        return;
    RemoveOwn(m_LockPath, m_Dev, m_Ino);
    ::close(m_Fd);
    m_Fd = -1;
    const std::lock_guard<std::mutex> lock(g_HeldMutex);
    g_Held.erase(m_LockPath);
    m_LockPath.clear();
}

} // namespace NmUtils
