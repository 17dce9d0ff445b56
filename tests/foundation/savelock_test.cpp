// The lock that orders two copies' saves where flock is refused: a lock left by a save that no
// longer runs is taken over, one of a save that may still run is waited for, also where its
// holder runs in a sandbox; one that can never be taken over lets the save go on without it.
#include "foundation/files/FileReplace.h"
#include "foundation/files/SaveLeftovers.h"
#include "foundation/files/SaveLock.h"
#include "support/ChildProcess.h"
#include "support/PidNamespace.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <poll.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using NmUtils::CSaveLock;
using namespace ParlaTest;

namespace {

// Host name and boot id, as a holder of this machine writes them.
QByteArray ThisHost()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QByteArray(host) + ' ' + ReadAll(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
}

// The inode of this process's pid namespace, as a holder of this namespace writes it.
QByteArray ThisPidNamespace()
{
    struct stat st {};
    return ::stat("/proc/self/ns/pid", &st) == 0 ? QByteArray::number(quint64(st.st_ino)) : QByteArray("none");
}

QByteArray Line(const QByteArray& aHost, qint64 aPid, const QByteArray& aPidNamespace = ThisPidNamespace())
{
    return aHost + ' ' + QByteArray::number(aPid) + ' ' + aPidNamespace + '\n';
}

// As older copies write it: without the pid namespace.
QByteArray OlderLine(const QByteArray& aHost, qint64 aPid) { return aHost + ' ' + QByteArray::number(aPid) + '\n'; }

void Backdate(const QString& aPath, int aSeconds)
{
    struct timespec times[2]{};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - aSeconds;
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(aPath).constData(), times, AT_SYMLINK_NOFOLLOW));
}

QStringList FilesIn(const QString& aDir) { return QDir(aDir).entryList(QDir::Files | QDir::Hidden | QDir::System); }

TEST(SaveLock, LocksOfEndedSavesAreTakenOverOthersAreWaitedFor)
{
    // A process of this machine that has ended, and one that runs.
    const pid_t ended = StartInChild([] { return 0; });
    ASSERT_EQ(0, WaitForChild(ended));
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const QByteArray host = ThisHost();
    const QByteArray otherBoot = host.left(host.indexOf(' ')) + " 00000000-0000-0000-0000-000000000000";
    const QByteArray otherNamespace = QByteArray::number(ThisPidNamespace().toULongLong() + 1);
    const QByteArray elsewhere = "elsewhere 5b1c2d3e-aaaa-bbbb-cccc-0123456789ab";
    const struct {
        const char* what;
        QByteArray text;
        int ageSeconds; // below 0: dated in the future
        bool taken;
    } cases[] = {
        {"process of this machine that ended", Line(host, ended), 0, true},
        {"process of this machine that runs", Line(host, running), 0, false},
        {"this process's id, but no lock of this process", Line(host, ::getpid()), 0, true},
        {"another pid namespace, whose ids are not this one's", Line(host, ended, otherNamespace), 0, false},
        {"an older copy, which names no pid namespace", OlderLine(host, ended), 0, false},
        {"another machine", Line(elsewhere, ended), 0, false},
        {"another machine, for longer than any save", Line(elsewhere, running), 120, true},
        {"another machine whose clock is ahead by less than a save", Line(elsewhere, running), -30, false},
        {"another machine whose clock is ahead by more than a save", Line(elsewhere, running), -120, true},
        {"this machine's name before a restart", Line(otherBoot, ended), 0, false},
        {"holder not written yet", "", 0, false},
        {"holder never written", "", 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath("Film.mf2");
        const QString lockPath = QFile::decodeName(CSaveLock::LockPathFor(QFile::encodeName(target)));
        ASSERT_EQ(dir.filePath(".Film.mf2.saving"), lockPath);
        ASSERT_TRUE(WriteAll(lockPath, c.text));
        Backdate(lockPath, c.ageSeconds);

        CSaveLock lock;
        EXPECT_EQ(c.taken ? CSaveLock::kSaveLock_Held : CSaveLock::kSaveLock_Busy, lock.Acquire(target, 100));
        EXPECT_EQ(c.taken ? Line(host, ::getpid()) : c.text, ReadAll(lockPath));
        lock.Release();
        EXPECT_EQ(c.taken ? QStringList() : QStringList{".Film.mf2.saving"}, FilesIn(dir.path()));
    }
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

// A lock this process holds is no leftover for its other saves, and the cleanup of the folder
// leaves it alone; a material whose name leaves no room for the lock's suffix is locked all
// the same.
TEST(SaveLock, HeldLockKeepsOtherSavesOfTheFileWaiting)
{
    for (const QString& name : {QStringLiteral("Film.mf2"), QString(251, QLatin1Char('m')) + QStringLiteral(".mf2")}) {
        SCOPED_TRACE(name.size());
        QTemporaryDir dir;
        const QString target = dir.filePath(name);
        CSaveLock first;
        ASSERT_EQ(CSaveLock::kSaveLock_Held, first.Acquire(target));
        CSaveLock second;
        EXPECT_EQ(CSaveLock::kSaveLock_Busy, second.Acquire(target, 100));
        EXPECT_EQ(0, RunInChild([&] {
                      CSaveLock other;
                      return other.Acquire(target, 100) == CSaveLock::kSaveLock_Busy ? 0 : 1;
                  }));

        NmUtils::RemoveSaveLeftovers(QFile::encodeName(dir.path()));
        ASSERT_TRUE(NmUtils::ReplaceFileWhole(dir.filePath("Other.mf2"), "other"));
        const QStringList held = FilesIn(dir.path());
        ASSERT_EQ(2, held.size());
        EXPECT_TRUE(held[0].startsWith('.') && held[0].endsWith(".saving")) << held[0].toStdString();
        EXPECT_EQ(QStringLiteral("Other.mf2"), held[1]);

        first.Release();
        EXPECT_EQ(CSaveLock::kSaveLock_Held, second.Acquire(target, 100));
        second.Release();
        EXPECT_EQ(QStringList{"Other.mf2"}, FilesIn(dir.path()));
    }
}

// A copy in a sandbox has a pid namespace of its own: the id its lock names is another process
// here, or none. Its lock is judged by its age alone: waited for while its save may still run,
// taken over once it is older than any save.
TEST(SaveLock, LockOfACopyInAnotherPidNamespaceIsJudgedByItsAge)
{
    if (!CanMakePidNamespace())
        GTEST_SKIP() << "needs root to make a pid namespace";
    for (const bool holderRuns : {true, false}) {
        SCOPED_TRACE(holderRuns ? "holder runs" : "holder ended without releasing it");
        QTemporaryDir dir;
        const QString target = dir.filePath("Film.mf2");
        const QString lockPath = QFile::decodeName(CSaveLock::LockPathFor(QFile::encodeName(target)));
        int ready[2];
        int go[2];
        ASSERT_EQ(0, ::pipe(ready));
        ASSERT_EQ(0, ::pipe(go));
        const pid_t sandbox = StartInPidNamespace([&] {
            CSaveLock lock;
            if (lock.Acquire(target, 100) != CSaveLock::kSaveLock_Held)
                return 1;
            if (::write(ready[1], "r", 1) != 1)
                return 2;
            if (!holderRuns)
                ::_exit(0);
            // Bounded: a test that failed half-way never tells it to go on.
            struct pollfd wait = {go[0], POLLIN, 0};
            return ::poll(&wait, 1, 10000) == 1 ? 0 : 3;
        });
        ASSERT_GT(sandbox, 0);
        ::close(ready[1]);
        ::close(go[0]);
        char byte = 0;
        const bool held = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (!holderRuns) {
            EXPECT_EQ(0, WaitForChild(sandbox));
        }
        ASSERT_TRUE(held);

        CSaveLock lock;
        EXPECT_EQ(CSaveLock::kSaveLock_Busy, lock.Acquire(target, 100));
        if (holderRuns) {
            EXPECT_EQ(1, ::write(go[1], "g", 1));
            EXPECT_EQ(0, WaitForChild(sandbox));
        } else {
            Backdate(lockPath, 120);
        }
        EXPECT_EQ(CSaveLock::kSaveLock_Held, lock.Acquire(target, 100));
        ::close(go[1]);
    }
}

QStringList EntriesIn(const QString& aDir)
{
    return QDir(aDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A lock left by no running save that cannot be removed would hold back every save of the file
// for good: the save goes on without a lock, as where none can be made, at once, and what lies
// there stays.
TEST(SaveLock, StaleLockThatCannotBeRemovedIsNoLock)
{
    const pid_t ended = StartInChild([] { return 0; });
    ASSERT_EQ(0, WaitForChild(ended));
    const QByteArray stale = Line(ThisHost(), ended);
    const struct {
        const char* what;
        bool asAnotherUser; // the save runs as another user than the lock's, in a sticky folder
        std::function<bool(const QString& aLock, const QString& aBreakLock)> leave;
    } cases[] = {
        {"a folder at the lock", false, [](const QString& aLock, const QString&) { return QDir().mkdir(aLock); }},
        {"a folder at the break lock of a stale lock", false,
         [&](const QString& aLock, const QString& aBreakLock) {
             return WriteAll(aLock, stale) && QDir().mkdir(aBreakLock);
         }},
        {"another user's stale lock", true,
         [&](const QString& aLock, const QString&) { return WriteAll(aLock, stale); }},
        {"another user's stale break lock", true,
         [&](const QString& aLock, const QString& aBreakLock) {
             return WriteAll(aLock, stale) && ::chown(QFile::encodeName(aLock).constData(), 65534, 65534) == 0 &&
                    WriteAll(aBreakLock, stale);
         }},
    };
    bool skipped = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asAnotherUser && !CanDropPrivileges()) {
            skipped = true;
            continue;
        }
        QTemporaryDir dir;
        if (c.asAnotherUser) {
            ASSERT_TRUE(OpenStickyFolderToEverybody(dir.path().toStdString()));
        }
        const QString target = dir.filePath("Film.mf2");
        const QString lockPath = QFile::decodeName(CSaveLock::LockPathFor(QFile::encodeName(target)));
        ASSERT_TRUE(c.leave(lockPath, lockPath + "-break"));
        const QStringList left = EntriesIn(dir.path());

        const auto acquire = [&] {
            CSaveLock lock;
            return int(lock.Acquire(target, 100));
        };
        EXPECT_EQ(int(CSaveLock::kSaveLock_Unavailable), c.asAnotherUser ? RunUnprivileged(acquire) : acquire());
        EXPECT_EQ(left, EntriesIn(dir.path()));
    }
    if (skipped)
        GTEST_SKIP() << "the cases of another user's lock need root";
}

} // namespace
