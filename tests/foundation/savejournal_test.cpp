// The journal of a group save as the next load finds it: a journal copied in with a folder
// can touch nothing but its own material, and the leftover cleanup of another save never
// takes a file that a journal still has to place.
#include "foundation/files/FileReplace.h"
#include "foundation/files/SaveGroup.h"
#include "foundation/files/SaveLeftovers.h"
#include "support/ChildProcess.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ParlaTest;

namespace {

QByteArray Enc(const QString& aPath) { return QFile::encodeName(aPath); }

// Every entry of a folder: its type and, for a file, its bytes; for a link, where it points.
QMap<QString, QByteArray> Snapshot(const QString& aDir)
{
    QMap<QString, QByteArray> all;
    for (const QString& name :
         QDir(aDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = Enc(aDir + '/' + name);
        struct stat st {};
        ::lstat(path.constData(), &st);
        if (S_ISREG(st.st_mode))
            all[name] = "file:" + ReadAll(aDir + '/' + name);
        else if (S_ISLNK(st.st_mode))
            all[name] = "link:" + QFile::symLinkTarget(aDir + '/' + name).toUtf8();
        else
            all[name] = "other:" + QByteArray::number(st.st_mode & S_IFMT);
    }
    return all;
}

void Backdate(const QString& aPath, int aSeconds)
{
    const timespec when[2] = {{std::time(nullptr) - aSeconds, 0}, {std::time(nullptr) - aSeconds, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, Enc(aPath).constData(), when, AT_SYMLINK_NOFOLLOW));
}

const char kTempA[] = ".save-aaaaaaaaaaaa.tmp";
const char kTempB[] = ".save-bbbbbbbbbbbb.tmp";
const char kTempOut[] = ".save-cccccccccccc.tmp";
const char kTempLinked[] = ".save-dddddddddddd.tmp";
const char kJournal[] = ".save-jjjjjjjjjjjj.group";

// A folder of two materials with temporary files and a journal that its save could not have
// written, and a folder beside it. Nothing in either may change.
TEST(SaveJournal, HostileJournalsChangeNothing)
{
    enum EnKind { kText, kFifo, kLink };
    const struct {
        const char* what;
        EnKind kind;
        const char* text;         // {D} is the material folder, {N} the one beside it
        bool inNeighbour = false; // run from the folder beside: relative names would land there
    } cases[] = {
        {"absolute paths into the folder beside", kText,
         "parlavista save group 1\n{N}/.save-cccccccccccc.tmp {N}/victim.txt\nend\n"},
        {"a path climbing out", kText,
         "parlavista save group 1\n{D}/.save-aaaaaaaaaaaa.tmp {D}/../out/victim.txt\nend\n"},
        {"relative paths", kText, "parlavista save group 1\n.save-cccccccccccc.tmp victim.txt\nend\n", true},
        {"another material in absolute paths", kText,
         "parlavista save group 1\n{D}/.save-aaaaaaaaaaaa.tmp {D}/Film.mf2\n{D}/.save-bbbbbbbbbbbb.tmp "
         "{D}/Other.mf2\nend\n"},
        {"a name climbing out", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp ../out/victim.txt\nend\n"},
        {"an absolute name", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp {N}/victim.txt\nend\n"},
        {"a relative name", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-cccccccccccc.tmp victim.txt\nend\n", true},
        {"another material's history", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Other.mha\nend\n"},
        {"two materials", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Other.mf2\nend\n"},
        {"a file that is no material's", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp notes.txt\nend\n"},
        {"a source that is no temporary file", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\nnotes.txt Film.mf2\nend\n"},
        {"a temporary name linked to a file elsewhere", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-dddddddddddd.tmp Film.mf2\nend\n"},
        {"the same file twice", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.mf2\nend\n"},
        {"a truncated journal", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Fil"},
        {"a FIFO", kFifo, ""},
        {"a link to a journal elsewhere", kLink,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.mha\nend\n"},
    };
    const QString startDir = QDir::currentPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString dir = root.filePath("mtrl");
        const QString out = root.filePath("out");
        ASSERT_TRUE(QDir().mkdir(dir) && QDir().mkdir(out));
        for (const char* name : {"Film.mf2", "Film.mha", "Other.mf2", "Other.mha", "notes.txt", kTempA, kTempB})
            ASSERT_TRUE(WriteAll(dir + '/' + name, QByteArray("bytes of ") + name));
        for (const char* name : {"victim.txt", kTempOut})
            ASSERT_TRUE(WriteAll(out + '/' + name, QByteArray("bytes of ") + name));
        ASSERT_EQ(0, ::link(Enc(out + "/victim.txt").constData(), Enc(dir + '/' + kTempLinked).constData()));
        QByteArray text(c.text);
        text.replace("{D}", Enc(dir)).replace("{N}", Enc(out));
        const QString journal = dir + '/' + kJournal;
        if (c.kind == kText) {
            ASSERT_TRUE(WriteAll(journal, text));
        } else if (c.kind == kFifo) {
            ASSERT_EQ(0, ::mkfifo(Enc(journal).constData(), 0600));
        }
        if (c.kind == kLink) {
            ASSERT_TRUE(WriteAll(out + "/journal", text));
            ASSERT_TRUE(QFile::link(out + "/journal", journal));
        }
        const auto dirBefore = Snapshot(dir);
        const auto outBefore = Snapshot(out);

        const int status = RunInChildWithin(
            [&] {
                if (c.inNeighbour && ::chdir(Enc(out).constData()) != 0)
                    return 2;
                NmUtils::RecoverSaveGroups(Enc(dir));
                return 0;
            },
            10000);
        EXPECT_EQ(0, status) << "the recovery did not return";
        EXPECT_EQ(dirBefore, Snapshot(dir));
        EXPECT_EQ(outBefore, Snapshot(out));
        EXPECT_EQ(startDir, QDir::currentPath());
    }
}

// A journal of the first format, which held absolute paths, is still completed where it
// was written; once its folder has moved, its paths name nothing of it and it is left alone.
TEST(SaveJournal, FirstFormatIsCompletedOnlyInItsFolder)
{
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "folder moved" : "folder in place");
        QTemporaryDir root;
        const QString written = root.filePath("before");
        ASSERT_TRUE(QDir().mkdir(written));
        ASSERT_TRUE(WriteAll(written + "/Film.mf2", "old"));
        ASSERT_TRUE(WriteAll(written + "/Film.mha", "old history"));
        ASSERT_TRUE(WriteAll(written + '/' + kTempA, "new"));
        ASSERT_TRUE(WriteAll(written + '/' + kTempB, "new history"));
        const QByteArray w = Enc(written);
        ASSERT_TRUE(WriteAll(written + '/' + kJournal, "parlavista save group 1\n" + w + '/' + kTempA + ' ' + w +
                                                           "/Film.mf2\n" + w + '/' + kTempB + ' ' + w +
                                                           "/Film.mha\nend\n"));
        const QString dir = moved ? root.filePath("after") : written;
        if (moved) {
            ASSERT_TRUE(QDir().rename(written, dir));
        }
        const auto before = Snapshot(dir);

        NmUtils::RecoverSaveGroups(Enc(dir));
        if (moved) {
            EXPECT_EQ(before, Snapshot(dir));
        } else {
            EXPECT_EQ(QByteArray("new"), ReadAll(dir + "/Film.mf2"));
            EXPECT_EQ(QByteArray("new history"), ReadAll(dir + "/Film.mha"));
            EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), QDir(dir).entryList(QDir::Files | QDir::Hidden));
        }
    }
}

// A material and history save killed after its journal was written, as the next load finds it.
void KillAfterJournal(const QString& aDir)
{
    ASSERT_TRUE(WriteAll(aDir + "/Film.mf2", "old"));
    ASSERT_TRUE(WriteAll(aDir + "/Film.mha", "old history"));
    const int status = RunInChild([&] {
        NmUtils::CFileReplace fixed;
        NmUtils::CFileReplace hist;
        if (!NmUtils::PrepareFileWhole(fixed, aDir + "/Film.mf2", "new") ||
            !NmUtils::PrepareFileWhole(hist, aDir + "/Film.mha", "new history"))
            return 1;
        NmUtils::SetSaveFaultHook([](const char* aPoint) -> int {
            if (QByteArray(aPoint) == "group-journal")
                ::_exit(0);
            return 0;
        });
        NmUtils::CFileReplace* const both[] = {&fixed, &hist};
        NmUtils::CommitSaveGroup(both, 2);
        return 2;
    });
    ASSERT_EQ(0, status);
}

std::mutex g_Mutex;
std::condition_variable g_Changed;
bool g_Recovering = false;
bool g_OtherSaved = false;

// Holds the recovery after its first rename until the other save is through.
int HoldRecovery(const char* aPoint)
{
    if (QByteArray(aPoint) != "group-recovered")
        return 0;
    std::unique_lock<std::mutex> lock(g_Mutex);
    if (!g_Recovering) {
        g_Recovering = true;
        g_Changed.notify_all();
        g_Changed.wait_for(lock, std::chrono::seconds(5), [] { return g_OtherSaved; });
    }
    return 0;
}

// One copy completes a journal left by a kill while another copy saves another material of
// the same folder: that save's cleanup must leave the files the journal has still to place.
TEST(SaveJournal, CleanupLeavesWhatARecoveryIsPlacing)
{
    QTemporaryDir dir;
    KillAfterJournal(dir.path());
    // The journal, two temporary files and the two old files.
    ASSERT_EQ(5, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size());

    NmUtils::SetSaveFaultHook(HoldRecovery);
    std::thread recovery([&] { NmUtils::RecoverSaveGroups(Enc(dir.path())); });
    {
        std::unique_lock<std::mutex> lock(g_Mutex);
        EXPECT_TRUE(g_Changed.wait_for(lock, std::chrono::seconds(5), [] { return g_Recovering; }));
    }
    EXPECT_TRUE(NmUtils::ReplaceFileWhole(dir.filePath("Other.mf2"), "other"));
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_OtherSaved = true;
    }
    g_Changed.notify_all();
    recovery.join();
    NmUtils::SetSaveFaultHook(nullptr);

    EXPECT_EQ(QByteArray("new"), ReadAll(dir.filePath("Film.mf2")));
    EXPECT_EQ(QByteArray("new history"), ReadAll(dir.filePath("Film.mha")));
    EXPECT_EQ((QStringList{"Film.mf2", "Film.mha", "Other.mf2"}),
              QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

// Where the file system refuses locks, a leftover is told from the file of a running save by
// its age: one untouched for minutes goes, a fresh one stays.
TEST(SaveJournal, LeftoversWithoutLocksGoOnceStill)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath(kTempA), "left by a killed save"));
    Backdate(dir.filePath(kTempA), 120);
    ASSERT_TRUE(WriteAll(dir.filePath(kTempB), "being written"));
    NmUtils::SetLockFileHook([](int) {
        errno = ENOLCK;
        return -1;
    });
    NmUtils::RemoveSaveLeftovers(Enc(dir.path()));
    NmUtils::SetLockFileHook(nullptr);
    EXPECT_EQ(QStringList{kTempB}, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

} // namespace
