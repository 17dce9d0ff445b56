// Whole-file replacement: any file name the folder allows, the permissions a new or an old
// file must have where the file system keeps them, no trace of a save that died, and no
// disturbance of other threads.
#include "foundation/files/FileReplace.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace ParlaTest;

namespace {

// Plays a file system that keeps no file modes: fchmod fails with this code (0: it works).
int g_FchmodErrno = 0;
int g_FchmodCalls = 0;

} // namespace

// Stands in for the C library's, for every caller in this program.
extern "C" int fchmod(int aFd, mode_t aMode) noexcept
{
    ++g_FchmodCalls;
    if (g_FchmodErrno != 0) {
        errno = g_FchmodErrno;
        return -1;
    }
    return int(::syscall(SYS_fchmod, aFd, aMode));
}

namespace {

mode_t ModeOf(const QString& aPath)
{
    struct stat st {};
    ::stat(QFile::encodeName(aPath).constData(), &st);
    return st.st_mode & 07777;
}

QStringList FilesIn(const QTemporaryDir& aDir)
{
    return QDir(aDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The temporary file's name must not grow with the file's: a name of 255 bytes, the most a
// folder allows, is created and replaced like a short one.
TEST(FileReplace, NamesUpToTheFolderLimit)
{
    const QString names[] = {
        QStringLiteral("a"),
        QString(255, QLatin1Char('x')),
        QString(85, QChar(0x4e2d)), // 255 bytes in UTF-8
        QStringLiteral(".hidden ") + QString(240, QLatin1Char('y')),
    };
    for (const QString& name : names) {
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QString error;
        ASSERT_TRUE(NmUtils::ReplaceFileWhole(path, "first", &error)) << name.size() << " " << error.toStdString();
        ASSERT_TRUE(NmUtils::ReplaceFileWhole(path, "second", &error)) << name.size() << " " << error.toStdString();
        EXPECT_EQ(QByteArray("second"), ReadAll(path));
        EXPECT_EQ(QStringList{name}, FilesIn(dir));
    }
}

TEST(FileReplace, NewFilesFollowTheUmaskOldFilesKeepTheirMode)
{
    QTemporaryDir dir;
    const mode_t oldMask = ::umask(077);
    EXPECT_TRUE(NmUtils::ReplaceFileWhole(dir.filePath("private"), "x"));
    ::umask(022);
    EXPECT_TRUE(NmUtils::ReplaceFileWhole(dir.filePath("shared"), "x"));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.filePath("private")).constData(), 0640));
    EXPECT_TRUE(NmUtils::ReplaceFileWhole(dir.filePath("private"), "y"));
    EXPECT_EQ(022u, ::umask(oldMask));
    EXPECT_EQ(0640u, ModeOf(dir.filePath("private")));
    EXPECT_EQ(0644u, ModeOf(dir.filePath("shared")));
}

// A file system that keeps no file modes (FAT through FUSE, some network and device mounts)
// refuses to take the old file's: the save goes on all the same, while a failed sync still
// fails it and leaves the old file.
TEST(FileReplace, ModesTheFileSystemRefusesDoNotFailTheSave)
{
    const struct {
        const char* what;
        int err;
    } refusals[] = {{"ENOSYS", ENOSYS}, {"ENOTSUP", ENOTSUP}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EPERM", EPERM}};
    for (const auto& r : refusals) {
        for (const bool syncFails : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.what << (syncFails ? ", sync failing" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath("Film.mf2");
            ASSERT_TRUE(WriteAll(path, "old"));
            g_FchmodErrno = r.err;
            g_FchmodCalls = 0;
            if (syncFails)
                NmUtils::SetSaveFaultHook([](const char* aPoint) { return QByteArray(aPoint) == "synced" ? 1 : 0; });
            QString error;
            const bool saved = NmUtils::ReplaceFileWhole(path, "new", &error);
            NmUtils::SetSaveFaultHook(nullptr);
            g_FchmodErrno = 0;
            EXPECT_EQ(1, g_FchmodCalls);
            EXPECT_EQ(!syncFails, saved) << error.toStdString();
            EXPECT_EQ(QByteArray(syncFails ? "old" : "new"), ReadAll(path));
            EXPECT_EQ(QStringList{"Film.mf2"}, FilesIn(dir));
        }
    }
}

// Saving a new file must not open a moment in which files that another thread creates get
// other permissions than the process asks for.
TEST(FileReplace, OtherThreadsCreateFilesWithTheirOwnPermissions)
{
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/replace-XXXXXX")
                                                                : QDir::tempPath() + QStringLiteral("/replace-XXXXXX"));
    const mode_t oldMask = ::umask(022);
    const QByteArray probe = QFile::encodeName(dir.filePath("probe"));
    std::atomic<bool> stop{false};
    std::atomic<int> wrongModes{0};
    std::thread creator([&] {
        while (!stop) {
            const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0)
                continue;
            struct stat st {};
            ::fstat(fd, &st);
            if ((st.st_mode & 07777) != 0644)
                ++wrongModes;
            ::close(fd);
            ::unlink(probe.constData());
        }
    });
    const QString saved = dir.filePath("saved");
    for (int i = 0; i < 3000 && wrongModes == 0; ++i) {
        QFile::remove(saved);
        ASSERT_TRUE(NmUtils::ReplaceFileWhole(saved, "x"));
    }
    stop = true;
    creator.join();
    ::umask(oldMask);
    EXPECT_EQ(0, wrongModes.load());
}

// A process that dies after writing the new content leaves the old file and nothing else.
TEST(FileReplace, DeathBeforeTheRenameLeavesNoTrace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("setting.xml");
    ASSERT_TRUE(WriteAll(path, "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NmUtils::SetSaveFaultHook([](const char*) -> int { ::_exit(0); });
        NmUtils::ReplaceFileWhole(path, QByteArray(100000, 'n'));
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(QByteArray("old"), ReadAll(path));
    EXPECT_EQ(QStringList{"setting.xml"}, FilesIn(dir));
}

// Temporary files of saves that were killed are removed by the next save in their folder;
// the file of a save still running, and files that only look similar, stay.
TEST(FileReplace, LeftoversOfKilledSavesGoAtTheNextSave)
{
    QTemporaryDir dir;
    // A save that was killed after its file got a name.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NmUtils::CFileReplace out;
        if (out.Begin(dir.filePath("killed"), false) != 0 || out.Prepare() != 0 || out.Name() != 0)
            ::_exit(1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QStringList strangers = {".save-short.tmp", "x.save-abcdefghijkl.tmp", ".save-abcdefghijkl.tmpx"};
    for (const QString& name : strangers + QStringList{".save-abcdefghijkl.tmp", ".save-ABCDEF012345.tmp"})
        ASSERT_TRUE(WriteAll(dir.filePath(name), "left"));
    ASSERT_EQ(strangers.size() + 3, FilesIn(dir).size());

    // A save running at the same time.
    NmUtils::CFileReplace running;
    ASSERT_EQ(0, running.Begin(dir.filePath("running"), false));
    ASSERT_EQ(0, running.Prepare());
    ASSERT_EQ(0, running.Name());

    ASSERT_TRUE(NmUtils::ReplaceFileWhole(dir.filePath("settings"), "new"));
    QStringList expected =
        strangers +
        QStringList{QString::fromUtf8(running.TempName().mid(running.TempName().lastIndexOf('/') + 1)), "settings"};
    expected.sort();
    QStringList found = FilesIn(dir);
    found.sort();
    EXPECT_EQ(expected, found);
    EXPECT_EQ(0, running.Commit());
    EXPECT_TRUE(QFile::exists(dir.filePath("running")));
}

} // namespace
