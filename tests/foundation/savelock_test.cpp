// The lock that orders two copies' saves where flock is refused: a lock left by a save that no
// longer runs is taken over, one of a save that may still run is waited for.
#include "foundation/files/FileReplace.h"
#include "foundation/files/SaveLeftovers.h"
#include "foundation/files/SaveLock.h"
#include "support/ChildProcess.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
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

QByteArray Line(const QByteArray& aHost, qint64 aPid) { return aHost + ' ' + QByteArray::number(aPid) + '\n'; }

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
    const struct {
        const char* what;
        QByteArray text;
        int ageSeconds;
        bool taken;
    } cases[] = {
        {"process of this machine that ended", Line(host, ended), 0, true},
        {"process of this machine that runs", Line(host, running), 0, false},
        {"this process's id, but no lock of this process", Line(host, ::getpid()), 0, true},
        {"another machine", Line("elsewhere 5b1c2d3e-aaaa-bbbb-cccc-0123456789ab", ended), 0, false},
        {"another machine, for longer than any save", Line("elsewhere 5b1c2d3e", running), 120, true},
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

} // namespace
