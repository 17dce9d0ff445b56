// The journal of a group save as the next load finds it: a journal copied in with a folder
// can touch nothing but its own material's file and history, the journals of every format
// that saves wrote are completed, a killed save's journal never over a later save, a fresh one
// is left to its save where locks fail, and the leftover cleanup of another save never takes a
// file that a journal still has to place.
#include "foundation/dbglog/DbgLogMain.h"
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
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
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

// In the material object's place: a material file names its audio with the extension "Ogg",
// as the converter writes it, and the histories are "mha".
bool AudioIsOgg(const QByteArray& aPath, QList<QByteArray>& aExts)
{
    if (!QFile::exists(QFile::decodeName(aPath)))
        return false;
    aExts << "Ogg";
    return true;
}

const NmUtils::SMaterialRules kRules{"mha", &AudioIsOgg};

// A material folder and the folder beside it.
struct SFolders {
    QTemporaryDir m_Root;
    QString m_Dir = m_Root.filePath("mtrl");
    QString m_Out = m_Root.filePath("out");
    bool Made() const { return QDir().mkdir(m_Dir) && QDir().mkdir(m_Out); }
};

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
        const char* text;              // {D} is the material folder, {N} the one beside it
        bool inNeighbour = false;      // run from the folder beside: relative names would land there
        const char* partner = nullptr; // a journal in the folder beside, for a save over two folders
        const char* loaderExt = "mha"; // the history extension of the material object that recovers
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
        {"a material file's name climbing out", kText,
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory mha\n.save-aaaaaaaaaaaa.tmp ../out/victim.mf2\nend\n"},
        {"the audio as the history", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.ogg\nend\n"},
        {"the audio under the journal's extension", kText,
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory mha\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film.ogg\nend\n"},
        {"the audio's extension as the history's", kText,
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory ogg\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film.ogg\nend\n"},
        // A user whose history extension is the audio's: the journal's extension is the loader's.
        {"the audio's extension as the history's, loaded under it", kText,
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory ogg\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film.ogg\nend\n",
         false, nullptr, "ogg"},
        {"the audio as the history, second format, loaded under the audio's extension", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.ogg\nend\n",
         false, nullptr, "ogg"},
        {"another file of the material's name under an extension of its own", kText,
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory txt\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film.txt\nend\n"},
        {"a longer extension", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.mhaaaa\nend\n"},
        {"a doubled dot", kText,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film..mha\nend\n"},
        {"an extension that begins with a dot", kText,
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory .mha\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film..mha\nend\n"},
        {"two folders: another material and a history of another name", kText,
         "parlavista save group 2\nparts 2 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Other.mf2\nend\n", false,
         "parlavista save group 2\nparts 2 abcdefabcdef\n.save-cccccccccccc.tmp big.mha\nend\n"},
        {"two folders: a file that is no history", kText,
         "parlavista save group 2\nparts 2 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\nend\n", false,
         "parlavista save group 2\nparts 2 abcdefabcdef\n.save-cccccccccccc.tmp victim.txt\nend\n"},
        {"two folders: the audio's extension as the history's", kText,
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory ogg\n.save-aaaaaaaaaaaa.tmp Film.mf2\nend\n", false,
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory ogg\n.save-cccccccccccc.tmp Film.ogg\nend\n"},
        {"a FIFO", kFifo, ""},
        {"a link to a journal elsewhere", kLink,
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.mha\nend\n"},
    };
    const QString startDir = QDir::currentPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SFolders folders;
        const QString& dir = folders.m_Dir;
        const QString& out = folders.m_Out;
        ASSERT_TRUE(folders.Made());
        for (const char* name :
             {"Film.mf2", "Film.mha", "Film.ogg", "Film.txt", "Other.mf2", "Other.mha", "notes.txt", kTempA, kTempB})
            ASSERT_TRUE(WriteAll(dir + '/' + name, QByteArray("bytes of ") + name));
        for (const char* name : {"victim.txt", "big.mha", "Film.ogg", kTempOut})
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
        if (c.partner != nullptr) {
            ASSERT_TRUE(WriteAll(out + '/' + kJournal, c.partner));
        }
        const auto dirBefore = Snapshot(dir);
        const auto outBefore = Snapshot(out);

        const int status = RunInChildWithin(
            [&] {
                if (c.inNeighbour && ::chdir(Enc(out).constData()) != 0)
                    return 2;
                const NmUtils::SMaterialRules rules{c.loaderExt, &AudioIsOgg};
                NmUtils::RecoverSaveGroups(Enc(dir), Enc(out), &rules);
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

        NmUtils::RecoverSaveGroups(Enc(dir), QByteArray(), &kRules);
        if (moved) {
            EXPECT_EQ(before, Snapshot(dir));
        } else {
            EXPECT_EQ(QByteArray("new"), ReadAll(dir + "/Film.mf2"));
            EXPECT_EQ(QByteArray("new history"), ReadAll(dir + "/Film.mha"));
            EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), QDir(dir).entryList(QDir::Files | QDir::Hidden));
        }
    }
}

// A journal of one material's save is completed in the formats that saves have written, under
// the loader's own history extension only (the earlier formats held none; a journal of a save
// under another extension is left for a load under that one). In two folders the
// history is named after the material or after the link through which it is opened.
TEST(SaveJournal, JournalsOfOneMaterialAreCompleted)
{
    const struct {
        const char* what;
        const char* text;
        const char* partner; // the journal in the folder beside, or none
        const char* loaderExt;
        const char* placedHistory; // the history that gets the new content, or none: left as it is
    } cases[] = {
        {"current format", "parlavista save group 3\nparts 1 abcdefabcdef\nhistory mha\n{A} Film.mf2\n{B} Film.mha\n",
         nullptr, "mha", "mtrl/Film.mha"},
        {"current format, loaded under another extension",
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory mha\n{A} Film.mf2\n{B} Film.mha\n", nullptr, "hst",
         nullptr},
        {"second format", "parlavista save group 2\nparts 1 abcdefabcdef\n{A} Film.mf2\n{B} Film.mha\n", nullptr, "mha",
         "mtrl/Film.mha"},
        {"second format, loaded under another extension",
         "parlavista save group 2\nparts 1 abcdefabcdef\n{A} Film.mf2\n{B} Film.mha\n", nullptr, "hst", nullptr},
        {"two folders, the history named after the material",
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory mha\n{A} Film.mf2\n",
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory mha\n{C} Film.mha\n", "mha", "out/Film.mha"},
        {"two folders, the history named after a link",
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory mha\n{A} Film.mf2\n",
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory mha\n{C} Lesson.mha\n", "mha", "out/Lesson.mha"},
        {"two folders, second format", "parlavista save group 2\nparts 2 abcdefabcdef\n{A} Film.mf2\n",
         "parlavista save group 2\nparts 2 abcdefabcdef\n{C} Lesson.mha\n", "mha", "out/Lesson.mha"},
        {"two folders, parts of two extensions",
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory mha\n{A} Film.mf2\n",
         "parlavista save group 3\nparts 2 abcdefabcdef\nhistory mhb\n{C} Lesson.mha\n", "mha", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SFolders folders;
        const QString& dir = folders.m_Dir;
        const QString& out = folders.m_Out;
        ASSERT_TRUE(folders.Made());
        for (const QString& name : {dir + "/Film.mf2", dir + "/Film.mha", out + "/Film.mha", out + "/Lesson.mha"})
            ASSERT_TRUE(WriteAll(name, "old"));
        ASSERT_TRUE(QFile::link("../mtrl/Film.mf2", out + "/Lesson.mf2"));
        const QByteArray texts = QByteArray(c.text) + (c.partner != nullptr ? c.partner : "");
        for (const auto& [mark, temp] : {std::pair{"{A}", dir + '/' + kTempA}, std::pair{"{B}", dir + '/' + kTempB},
                                         std::pair{"{C}", out + '/' + kTempOut}})
            if (texts.contains(mark)) {
                ASSERT_TRUE(WriteAll(temp, "new"));
            }
        const auto fill = [](const char* aText) {
            return QByteArray(aText).replace("{A}", kTempA).replace("{B}", kTempB).replace("{C}", kTempOut) + "end\n";
        };
        ASSERT_TRUE(WriteAll(dir + '/' + kJournal, fill(c.text)));
        if (c.partner != nullptr) {
            ASSERT_TRUE(WriteAll(out + '/' + kJournal, fill(c.partner)));
        }
        const auto dirBefore = Snapshot(dir);
        const auto outBefore = Snapshot(out);

        const NmUtils::SMaterialRules rules{c.loaderExt, &AudioIsOgg};
        NmUtils::RecoverSaveGroups(Enc(dir), Enc(out), &rules);
        if (c.placedHistory == nullptr) {
            EXPECT_EQ(dirBefore, Snapshot(dir));
            EXPECT_EQ(outBefore, Snapshot(out));
            continue;
        }
        EXPECT_EQ(QByteArray("new"), ReadAll(dir + "/Film.mf2"));
        EXPECT_EQ(QByteArray("new"), ReadAll(folders.m_Root.filePath(c.placedHistory)));
        const QStringList left =
            QDir(dir).entryList(QDir::Files | QDir::Hidden) + QDir(out).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ((QStringList{"Film.mf2", "Film.mha", "Film.mha", "Lesson.mf2", "Lesson.mha"}), left);
    }
}

int RefuseLocks(int)
{
    errno = ENOLCK;
    return -1;
}

const char* g_KillPoint = "";
int g_KillCountdown = 0;

int KillAtPoint(const char* aPoint)
{
    if (QByteArray(aPoint) == g_KillPoint && --g_KillCountdown == 0)
        ::kill(::getpid(), SIGKILL);
    return 0;
}

// A save of a material file and its history as one group, as a running copy makes it.
bool SaveBoth(const QString& aFixed, const QByteArray& aFixedBytes, const QString& aHist, const QByteArray& aHistBytes)
{
    NmUtils::CFileReplace fixed;
    NmUtils::CFileReplace hist;
    if (!NmUtils::PrepareFileWhole(fixed, aFixed, aFixedBytes) || !NmUtils::PrepareFileWhole(hist, aHist, aHistBytes))
        return false;
    NmUtils::CFileReplace* const both[] = {&fixed, &hist};
    return NmUtils::CommitSaveGroup(both, 2, kRules) == 0;
}

// The hidden files of a folder whose bytes are aBytes.
QStringList HiddenHolding(const QString& aDir, const QByteArray& aBytes)
{
    QStringList names;
    for (const QString& name : QDir(aDir).entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith('.') && ReadAll(aDir + '/' + name) == aBytes)
            names << name;
    return names;
}

// A copy's save killed once its journal is in place, and what befell its files before the next
// load looks at the journal: it completes that save over the very files it replaces, or where
// there were none, or where part of it is already placed; where a later save has replaced one,
// that save stays whole, and the journal goes with its temporary files and a Warning.
TEST(SaveJournal, KilledSavesJournalCompletesOnlyItsOwnSave)
{
    enum EnSince { kNothing, kLaterSave, kLaterHistorySave, kModesChanged, kTempGone };
    const struct {
        const char* what;
        bool refuseLocks;
        const char* killAt; // the save dies at the first fault point of this name
        bool historyBefore; // the history exists before the killed save
        bool twoFolders;    // the material is reached through a link beside the history
        EnSince since;      // what happens between the kill and the next load
        const char* fixed;  // the material file and the history after the next load
        const char* hist;
        bool voided;
    } cases[] = {
        {"a later save, flock refused", true, "group-journal", true, false, kLaterSave, "later", "later history", true},
        {"a later save, flock working", false, "group-journal", true, false, kLaterSave, "later", "later history",
         true},
        {"a later save of a first history", false, "group-journal", false, false, kLaterSave, "later", "later history",
         true},
        {"nothing since, a first history", false, "group-journal", false, false, kNothing, "killed", "killed history",
         false},
        {"nothing since, flock working", false, "group-journal", true, false, kNothing, "killed", "killed history",
         false},
        {"only the files' modes changed since", false, "group-journal", true, false, kModesChanged, "killed",
         "killed history", false},
        {"the material file placed", true, "group-renamed", true, false, kNothing, "killed", "killed history", false},
        {"the material file placed, then a later save of the history", false, "group-renamed", true, false,
         kLaterHistorySave, "killed", "later history", true},
        {"a temporary file gone", false, "group-journal", true, false, kTempGone, "old", "old history", true},
        {"two folders, a later save", true, "group-journal", true, true, kLaterSave, "later", "later history", true},
        {"two folders, nothing since", false, "group-journal", true, true, kNothing, "killed", "killed history", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SFolders folders;
        ASSERT_TRUE(folders.Made());
        const QString& dir = folders.m_Dir;
        const QString histDir = c.twoFolders ? folders.m_Out : dir;
        const QString fixed = histDir + "/Film.mf2";
        const QString hist = histDir + "/Film.mha";
        ASSERT_TRUE(WriteAll(dir + "/Film.mf2", "old"));
        if (c.twoFolders) {
            ASSERT_TRUE(QFile::link("../mtrl/Film.mf2", fixed));
        }
        if (c.historyBefore) {
            ASSERT_TRUE(WriteAll(hist, "old history"));
        }

        const int killed = RunInChild([&] {
            if (c.refuseLocks)
                NmUtils::SetLockFileHook(RefuseLocks);
            g_KillPoint = c.killAt;
            g_KillCountdown = 1;
            NmUtils::SetSaveFaultHook(KillAtPoint);
            return SaveBoth(fixed, "killed", hist, "killed history") ? 1 : 2;
        });
        ASSERT_EQ(-1000, killed) << "the save was not killed";
        ASSERT_EQ(1, QDir(histDir).entryList({"*.group"}, QDir::Files | QDir::Hidden).size());

        const auto later = [&](const std::function<bool()>& aSave) {
            return RunInChild([&] {
                if (c.refuseLocks)
                    NmUtils::SetLockFileHook(RefuseLocks);
                return aSave() ? 0 : 1;
            });
        };
        if (c.since == kLaterSave) {
            ASSERT_EQ(0, later([&] { return SaveBoth(fixed, "later", hist, "later history"); }));
        } else if (c.since == kLaterHistorySave) {
            ASSERT_EQ(0, later([&] { return NmUtils::ReplaceFileWhole(hist, "later history"); }));
        } else if (c.since == kModesChanged) {
            for (const QString& path : {dir + "/Film.mf2", hist}) {
                struct stat st {};
                ASSERT_EQ(0, ::stat(Enc(path).constData(), &st));
                ASSERT_EQ(0, ::chmod(Enc(path).constData(), (st.st_mode & 07777) ^ 0040));
            }
        } else if (c.since == kTempGone) {
            const QStringList temp = HiddenHolding(histDir, "killed history");
            ASSERT_EQ(1, temp.size());
            ASSERT_TRUE(QFile::remove(histDir + '/' + temp.first()));
        }

        QTemporaryDir logDir;
        const QByteArray logPath = Enc(logDir.filePath("appdbg.log"));
        ASSERT_EQ(0, g_DbgLogMain.OpenLogFile(logPath.constData()));
        if (c.refuseLocks)
            NmUtils::SetLockFileHook(RefuseLocks);
        NmUtils::RecoverSaveGroups(Enc(dir), Enc(folders.m_Out), &kRules);
        NmUtils::SetLockFileHook(nullptr);
        g_DbgLogMain.CloseLogFile();
        const QByteArray log = ReadAll(QFile::decodeName(logPath));

        EXPECT_EQ(QByteArray(c.fixed), ReadAll(dir + "/Film.mf2"));
        EXPECT_EQ(QByteArray(c.hist), ReadAll(hist));
        EXPECT_EQ(c.voided, log.contains("cannot complete its save")) << log.constData();
        // Nothing of either save stays behind: no journal, no temporary file.
        const QStringList all = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System) +
                                QDir(folders.m_Out).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(c.twoFolders ? QStringList({"Film.mf2", "Film.mf2", "Film.mha"})
                               : QStringList({"Film.mf2", "Film.mha"}),
                  all);
    }
}

// What a journal records of a file, written here as the journal holds it: device, inode, size
// and modification time in ns. With aRenumbered other device and inode numbers stand in, as a
// file system mounted anew may give its files.
QByteArray RecordOf(const QString& aPath, bool aRenumbered)
{
    struct stat st {};
    if (::lstat(Enc(aPath).constData(), &st) != 0)
        return "-";
    const QByteArray numbers =
        aRenumbered ? QByteArray("7:7")
                    : QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
    return numbers + ':' + QByteArray::number(qlonglong(st.st_size)) + ':' +
           QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

// A journal found after its file system was mounted anew, which may number its folder and files
// anew: it still completes its save where sizes and times are the ones it recorded, also where
// part of the save is placed, and is void where a later save has written a target.
TEST(SaveJournal, JournalOnAFileSystemMountedAnewIsJudgedBySizeAndTime)
{
    const struct {
        const char* what;
        bool fixedPlaced;  // the material file took its place before the save was interrupted
        bool laterHistory; // the history was written since
        const char* fixed; // after the recovery
        const char* hist;
    } cases[] = {
        {"nothing placed", false, false, "new", "new history"},
        {"the material file placed", true, false, "new", "new history"},
        {"a later save of the history", false, true, "old", "a later history"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(WriteAll(dir.filePath("Film.mf2"), "old"));
        ASSERT_TRUE(WriteAll(dir.filePath("Film.mha"), "old history"));
        ASSERT_TRUE(WriteAll(dir.filePath(kTempA), "new"));
        ASSERT_TRUE(WriteAll(dir.filePath(kTempB), "new history"));
        QByteArray text = "parlavista save group 4\nparts 1 abcdefabcdef\nhistory mha\nfolder 7:7\n";
        text += QByteArray(kTempA) + " Film.mf2 " + RecordOf(dir.filePath(kTempA), true) + ' ' +
                RecordOf(dir.filePath("Film.mf2"), true) + '\n';
        text += QByteArray(kTempB) + " Film.mha " + RecordOf(dir.filePath(kTempB), true) + ' ' +
                RecordOf(dir.filePath("Film.mha"), true) + "\nend\n";
        ASSERT_TRUE(WriteAll(dir.filePath(kJournal), text));
        if (c.fixedPlaced) {
            ASSERT_EQ(0, ::rename(Enc(dir.filePath(kTempA)).constData(), Enc(dir.filePath("Film.mf2")).constData()));
        }
        if (c.laterHistory) {
            ASSERT_TRUE(WriteAll(dir.filePath("Film.mha"), "a later history"));
        }

        NmUtils::RecoverSaveGroups(Enc(dir.path()), QByteArray(), &kRules);
        EXPECT_EQ(QByteArray(c.fixed), ReadAll(dir.filePath("Film.mf2")));
        EXPECT_EQ(QByteArray(c.hist), ReadAll(dir.filePath("Film.mha")));
        EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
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
        NmUtils::CommitSaveGroup(both, 2, kRules);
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
    std::thread recovery([&] { NmUtils::RecoverSaveGroups(Enc(dir.path()), QByteArray(), &kRules); });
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

struct SRunningSave {
    std::thread::id m_Saver;
    std::thread m_Recovery;
    QByteArray m_Dir;
    bool m_JournalSeen = false; // the recovery has found the journal and asked for its lock
} g_Running;

int RefuseLocksNotingRecovery(int)
{
    if (std::this_thread::get_id() != g_Running.m_Saver) {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Running.m_JournalSeen = true;
        g_Changed.notify_all();
    }
    errno = ENOLCK;
    return -1;
}

// Once the journal is written, another copy's load looks at the folder, and the save goes on
// a little later than it would.
int RecoverWhileSaving(const char* aPoint)
{
    if (QByteArray(aPoint) != "group-journal")
        return 0;
    g_Running.m_Recovery = std::thread([] { NmUtils::RecoverSaveGroups(g_Running.m_Dir, QByteArray(), &kRules); });
    std::unique_lock<std::mutex> lock(g_Mutex);
    g_Changed.wait_for(lock, std::chrono::seconds(5), [] { return g_Running.m_JournalSeen; });
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return 0;
}

// Where the file system refuses locks, a journal that has just been written may belong to a
// save still running: a recovery leaves it to that save, which places its files itself.
TEST(SaveJournal, FreshJournalIsLeftToItsSaveWhereLocksFail)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath("Film.mf2"), "old"));
    ASSERT_TRUE(WriteAll(dir.filePath("Film.mha"), "old history"));
    g_Running.m_Saver = std::this_thread::get_id();
    g_Running.m_Dir = Enc(dir.path());
    NmUtils::SetLockFileHook(RefuseLocksNotingRecovery);
    NmUtils::CFileReplace fixed;
    NmUtils::CFileReplace hist;
    ASSERT_TRUE(NmUtils::PrepareFileWhole(fixed, dir.filePath("Film.mf2"), "new"));
    ASSERT_TRUE(NmUtils::PrepareFileWhole(hist, dir.filePath("Film.mha"), "new history"));
    NmUtils::SetSaveFaultHook(RecoverWhileSaving);
    NmUtils::CFileReplace* const both[] = {&fixed, &hist};
    EXPECT_EQ(0, NmUtils::CommitSaveGroup(both, 2, kRules));
    NmUtils::SetSaveFaultHook(nullptr);
    ASSERT_TRUE(g_Running.m_Recovery.joinable());
    g_Running.m_Recovery.join();
    NmUtils::SetLockFileHook(nullptr);

    EXPECT_TRUE(g_Running.m_JournalSeen);
    EXPECT_EQ(QByteArray("new"), ReadAll(dir.filePath("Film.mf2")));
    EXPECT_EQ(QByteArray("new history"), ReadAll(dir.filePath("Film.mha")));
    EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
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
