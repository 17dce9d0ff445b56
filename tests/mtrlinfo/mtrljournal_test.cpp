// A material and history save killed between its two renames, as the learner opens the
// material again: from a folder that was moved since, through a link from another folder,
// on a file system that refuses locks. Journals that no save of the folder's materials wrote
// change nothing. And one lock for a material however it is reached, also where flock is
// refused.
#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/ChildProcess.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/PidNamespace.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

using namespace NmMtrlInfo;
using namespace ParlaTest;

namespace {

SMf2Fixture ThreeDialogues()
{
    SMf2Fixture fx;
    fx.durationMs = 20000;
    fx.prgps = {{0, 20000, {}, {}}};
    for (int i = 0; i < 3; ++i) {
        STxtDilgFixture d;
        d.beginMs = 1000 + i * 5000;
        d.endMs = 3000 + i * 5000;
        d.txt[0] = QStringLiteral("Line %1").arg(i);
        fx.dilgs.push_back(d);
    }
    return fx;
}

int KillOnceJournalIsWritten(const char* aPoint)
{
    if (QByteArray(aPoint) == "group-journal")
        ::kill(::getpid(), SIGKILL);
    return 0;
}

int KillAfterFirstRename(const char* aPoint)
{
    if (QByteArray(aPoint) == "group-renamed")
        ::_exit(0);
    return 0;
}

// Stands in for a file system that refuses the history's new name once the material file has
// its place.
std::function<bool()> g_BlockHistory;

int BlockHistoryAfterFirstRename(const char* aPoint)
{
    if (QByteArray(aPoint) == "group-renamed" && g_BlockHistory) {
        const bool blocked = g_BlockHistory();
        g_BlockHistory = nullptr;
        return blocked ? 0 : 1;
    }
    return 0;
}

int RefuseLocks(int)
{
    errno = ENOLCK;
    return -1;
}

std::vector<int> MarksOf(IMtrlInfo& aInfo)
{
    std::vector<int> marks;
    for (int i = 0; i < aInfo.GetMtrlInfoFixed()->getDilgCount(); ++i)
        marks.push_back(aInfo.GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, i));
    return marks;
}

QStringList FilesIn(const QString& aDir) { return QDir(aDir).entryList(QDir::Files | QDir::Hidden | QDir::System); }

std::map<QString, QByteArray> ContentsOf(const QString& aDir)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : FilesIn(aDir))
        files[name] = ReadAll(aDir + '/' + name);
    return files;
}

class MtrlJournal : public ::testing::Test {
protected:
    void TearDown() override
    {
        NmUtils::SetSaveFaultHook(nullptr);
        NmUtils::SetLockFileHook(nullptr);
    }
    QTemporaryDir m_Root;
};

// Once opened again, the material shows the new dialogue with the new mark: the journal was
// found and completed, and nothing of the killed save stays behind after the next save.
TEST_F(MtrlJournal, KilledSaveIsCompletedAtTheNextLoad)
{
    const struct {
        const char* what;
        const char* link;  // where Film.mf2 in the learner's folder points, if it is a link
        bool moved;        // the learner's folder is renamed after the kill
        bool refuseLocks;  // a file system on which flock fails
        QStringList files; // in the learner's folder in the end
    } cases[] = {
        {"folder moved", nullptr, true, false, {"Film.mf2", "Film.mha"}},
        {"material through a link from another folder", "../library/Film.mf2", false, false, {"Film.mf2", "Film.mha"}},
        {"material through a link, folder moved", "../library/Film.mf2", true, false, {"Film.mf2", "Film.mha"}},
        {"material through a link beside it", "Real.mf2", true, false, {"Film.mf2", "Film.mha", "Real.mf2"}},
        {"locks refused", nullptr, false, true, {"Film.mf2", "Film.mha"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString study = root.filePath("study");
        const QString library = root.filePath("library");
        ASSERT_TRUE(QDir().mkdir(study) && QDir().mkdir(library));
        const QString real = c.link != nullptr ? study + '/' + c.link : study + "/Film.mf2";
        ASSERT_TRUE(WriteAll(real, Mf2FileBytes(ThreeDialogues())));
        if (c.link != nullptr) {
            ASSERT_EQ(0, ::symlink(c.link, QFile::encodeName(study + "/Film.mf2").constData()));
        }
        SHistFixture h;
        h.dlgs.resize(3);
        for (int i = 0; i < 3; ++i)
            h.dlgs[i].marks[1] = i + 1;
        ASSERT_TRUE(WriteAll(study + "/Film.mha", HistXmlBytes(h)));

        const int status = RunInChild([&] {
            if (c.refuseLocks)
                NmUtils::SetLockFileHook(RefuseLocks);
            std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
            const QString base = study + "/Film";
            if (info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) != 0)
                return 1;
            info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500);
            info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 3, 9);
            NmUtils::SetSaveFaultHook(KillAfterFirstRename);
            info->UpdateToMtrlFile();
            return 2;
        });
        ASSERT_EQ(0, status);

        const QString opened = c.moved ? root.filePath("moved") : study;
        if (c.moved) {
            ASSERT_TRUE(QDir().rename(study, opened));
        }
        if (c.refuseLocks)
            NmUtils::SetLockFileHook(RefuseLocks);
        std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
        const QString base = opened + "/Film";
        ASSERT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        EXPECT_EQ(std::vector<int>({0, 1, 2, 9}), MarksOf(*info));

        info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 7);
        EXPECT_EQ(0, info->UpdateToMtrlFile());
        info->CloseMtrl();
        NmUtils::SetLockFileHook(nullptr);
        EXPECT_EQ(c.files, FilesIn(opened));
        EXPECT_EQ(QByteArray("../library/Film.mf2") == c.link ? QStringList{"Film.mf2"} : QStringList(),
                  FilesIn(library));
    }
}

// A copy that opened the material at aBase, where flock is refused when aRefuseLocks: once the
// test lets it go on, it puts in a first dialogue and a mark of its own and saves. 0 when it
// was told its save succeeded.
int SaveAsLaterCopy(const QString& aBase, bool aRefuseLocks, int aReady, int aGo)
{
    if (aRefuseLocks)
        NmUtils::SetLockFileHook(RefuseLocks);
    std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
    if (info->LoadFromMtrlFile(aBase, QFile::encodeName(aBase).constData()) != 0)
        return 1;
    char go = 0;
    if (::write(aReady, "r", 1) != 1 || ::read(aGo, &go, 1) != 1)
        return 2;
    info->GetMtrlInfoModify()->InsertDialogue(0, 20, 60);
    info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 11);
    return info->UpdateToMtrlFile() == 0 ? 0 : 3;
}

// A copy is killed while it saves, once its journal is in place; another copy then saves the
// material and is told it succeeded. The next opening shows that copy's save whole, nothing
// of the killed save is left, and where the killed save's journal had to be dropped, the log
// says so. Where flock is refused both copies have the material open when the first one dies;
// where it works the second can only open the material once the first is gone, and its load
// completes the killed save, on which it then saves its own.
TEST_F(MtrlJournal, KilledSavesJournalNeverReplacesALaterSave)
{
    const struct {
        const char* what;
        bool refuseLocks;
        const char* openedNext;  // the material of the folder that is opened next
        std::vector<int> begins; // of the dialogues, at the next opening of the material
        std::vector<int> marks;
        bool warned;
    } cases[] = {
        {"flock refused", true, "Film", {20, 1000, 6000, 11000}, {11, 1, 2, 3}, true},
        {"flock refused, another material of the folder opened next",
         true,
         "Other",
         {20, 1000, 6000, 11000},
         {11, 1, 2, 3},
         true},
        {"flock working", false, "Film", {20, 100, 1000, 6000, 11000}, {11, 10, 1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString base = dir.filePath("Film");
        ASSERT_TRUE(WriteAll(base + ".mf2", Mf2FileBytes(ThreeDialogues())));
        ASSERT_TRUE(WriteAll(dir.filePath("Other.mf2"), Mf2FileBytes(ThreeDialogues())));
        SHistFixture h;
        h.dlgs.resize(3);
        for (int i = 0; i < 3; ++i)
            h.dlgs[i].marks[1] = i + 1;
        ASSERT_TRUE(WriteAll(base + ".mha", HistXmlBytes(h)));

        // The later copy, once it has opened the material; it ends whatever becomes of the test.
        struct SLaterCopy {
            int m_Go = -1;
            pid_t m_Pid = -1;
            int m_Result = -1;
            int Finish()
            {
                if (m_Go >= 0)
                    ::close(m_Go);
                m_Go = -1;
                if (m_Pid > 0)
                    m_Result = WaitForChild(m_Pid);
                m_Pid = -1;
                return m_Result;
            }
            ~SLaterCopy() { Finish(); }
        } later;
        const auto openLater = [&] {
            int ready[2];
            int go[2];
            ASSERT_EQ(0, ::pipe(ready));
            ASSERT_EQ(0, ::pipe(go));
            later.m_Pid = StartInChild([&] {
                ::close(go[1]);
                return SaveAsLaterCopy(base, c.refuseLocks, ready[1], go[0]);
            });
            later.m_Go = go[1];
            ::close(ready[1]);
            ::close(go[0]);
            char byte = 0;
            const bool opened = ::read(ready[0], &byte, 1) == 1;
            ::close(ready[0]);
            ASSERT_TRUE(opened) << later.Finish();
        };
        if (c.refuseLocks) {
            ASSERT_NO_FATAL_FAILURE(openLater());
        }
        const int killed = RunInChild([&] {
            if (c.refuseLocks)
                NmUtils::SetLockFileHook(RefuseLocks);
            std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
            if (info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) != 0)
                return 1;
            info->GetMtrlInfoModify()->InsertDialogue(0, 100, 200);
            info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 10);
            NmUtils::SetSaveFaultHook(KillOnceJournalIsWritten);
            info->UpdateToMtrlFile();
            return 2;
        });
        ASSERT_EQ(-1000, killed) << "the first copy was not killed";
        ASSERT_EQ(1, QDir(dir.path()).entryList({"*.group"}, QDir::Files | QDir::Hidden).size());
        if (!c.refuseLocks) {
            ASSERT_NO_FATAL_FAILURE(openLater());
        }
        ASSERT_EQ(1, ::write(later.m_Go, "g", 1));
        EXPECT_EQ(0, later.Finish()) << "the later copy was not told its save succeeded";

        QTemporaryDir logDir;
        const QByteArray logPath = QFile::encodeName(logDir.filePath("appdbg.log"));
        ASSERT_EQ(0, g_DbgLogMain.OpenLogFile(logPath.constData()));
        if (c.refuseLocks)
            NmUtils::SetLockFileHook(RefuseLocks);
        std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
        const QString next = dir.filePath(c.openedNext);
        EXPECT_EQ(0, info->LoadFromMtrlFile(next, QFile::encodeName(next).constData()));
        EXPECT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        std::vector<int> begins;
        for (int i = 0; i < info->GetMtrlInfoFixed()->getDilgCount(); ++i)
            begins.push_back(info->GetMtrlInfoFixed()->getDilgBeginMs(i));
        EXPECT_EQ(c.begins, begins);
        EXPECT_EQ(c.marks, MarksOf(*info));
        info->CloseMtrl();
        NmUtils::SetLockFileHook(nullptr);
        g_DbgLogMain.CloseLogFile();
        const QByteArray log = ReadAll(QFile::decodeName(logPath));
        EXPECT_EQ(c.warned, log.contains("cannot complete its save")) << log.constData();
        EXPECT_EQ((QStringList{"Film.mf2", "Film.mha", "Other.mf2"}), FilesIn(dir.path()));
    }
}

// The material file took its place but its history could not (a full disk can refuse the
// history's new name): the new history stays for the journal, so the pair becomes whole at
// the next save of this opening or, failing that, at the next load; never the new dialogues
// with the old history's marks.
TEST_F(MtrlJournal, HistoryThatCannotTakeItsPlaceIsLeftToTheJournal)
{
    const struct {
        const char* what;
        bool saveAgain;         // this opening saves once more (a mark set to 7 before)
        bool stillBlocked;      // and the history's place is still refused then
        std::vector<int> marks; // at the next load
    } cases[] = {
        {"opened again", false, false, {0, 1, 2, 9}},
        {"saved again", true, false, {7, 1, 2, 9}},
        {"saved again while still refused", true, true, {0, 1, 2, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString base = dir.filePath("Film");
        ASSERT_TRUE(WriteAll(base + ".mf2", Mf2FileBytes(ThreeDialogues())));
        SHistFixture h;
        h.dlgs.resize(3);
        for (int i = 0; i < 3; ++i)
            h.dlgs[i].marks[1] = i + 1;
        ASSERT_TRUE(WriteAll(base + ".mha", HistXmlBytes(h)));
        // A folder in the history's place makes its rename fail while the old file is kept aside.
        const QString hist = base + ".mha", aside = dir.filePath("aside.mha");
        auto block = [&] { return QFile::rename(hist, aside) && QDir().mkpath(hist + "/in"); };
        auto unblock = [&] { return QDir(hist).removeRecursively() && QFile::rename(aside, hist); };
        g_BlockHistory = [&] { return block(); };

        std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
        ASSERT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500);
        info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 3, 9);
        NmUtils::SetSaveFaultHook(BlockHistoryAfterFirstRename);
        EXPECT_EQ(kMtrlErr_HistWrite, info->UpdateToMtrlFile());
        NmUtils::SetSaveFaultHook(nullptr);
        ASSERT_TRUE(unblock());
        if (c.saveAgain) {
            info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 7);
            if (c.stillBlocked) {
                ASSERT_TRUE(block());
                EXPECT_EQ(kMtrlErr_HistWrite, info->UpdateToMtrlFile());
                ASSERT_TRUE(unblock());
            } else {
                EXPECT_EQ(0, info->UpdateToMtrlFile());
            }
        }
        info->CloseMtrl();

        std::unique_ptr<IMtrlInfo> again(CreateMtrlInfo());
        ASSERT_EQ(0, again->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        EXPECT_EQ(c.marks, MarksOf(*again));
        again->CloseMtrl();
        EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), FilesIn(dir.path()));
    }
}

// A journal copied in with a folder, as the learner opens another material of that folder:
// what the material file names (its audio) is never taken for a history, and nothing outside
// the folder is touched.
TEST_F(MtrlJournal, HostileJournalsLeaveTheFolderAsItIs)
{
    const struct {
        const char* what;
        const char* text;
        const char* histExt = "mha"; // the learner's history extension
    } cases[] = {
        {"the audio's extension as the history's",
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory ogg\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film.ogg\nend\n"},
        {"the audio as the history, second format",
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.ogg\nend\n"},
        {"the audio as the history of a learner whose history extension is the audio's",
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory ogg\n.save-aaaaaaaaaaaa.tmp Film.mf2\n"
         ".save-bbbbbbbbbbbb.tmp Film.ogg\nend\n",
         "ogg"},
        {"the audio as the history, second format, of a learner whose history extension is the audio's",
         "parlavista save group 2\nparts 1 abcdefabcdef\n.save-aaaaaaaaaaaa.tmp Film.mf2\n.save-bbbbbbbbbbbb.tmp "
         "Film.ogg\nend\n",
         "ogg"},
        {"a material file's name climbing out",
         "parlavista save group 3\nparts 1 abcdefabcdef\nhistory mha\n.save-aaaaaaaaaaaa.tmp ../out/victim.mf2\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString study = root.filePath("study");
        const QString out = root.filePath("out");
        ASSERT_TRUE(QDir().mkdir(study) && QDir().mkdir(out));
        // The audio's extension as the converter stores it.
        SMf2Fixture mtrl = ThreeDialogues();
        mtrl.audioExt = QStringLiteral("Ogg");
        for (const char* name : {"Film.mf2", "Other.mf2", ".save-aaaaaaaaaaaa.tmp"})
            ASSERT_TRUE(WriteAll(study + '/' + name, Mf2FileBytes(mtrl)));
        ASSERT_TRUE(WriteAll(study + "/Film.ogg", "OggS audio"));
        ASSERT_TRUE(WriteAll(study + "/.save-bbbbbbbbbbbb.tmp", "<not audio/>"));
        ASSERT_TRUE(WriteAll(study + "/.save-jjjjjjjjjjjj.group", c.text));
        const auto studyBefore = ContentsOf(study);

        std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
        ASSERT_EQ(0, info->SetHistFileExt(c.histExt));
        const QString base = study + "/Other";
        EXPECT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        info->CloseMtrl();
        EXPECT_EQ(studyBefore, ContentsOf(study));
        EXPECT_EQ(QStringList(), FilesIn(out));
    }
}

// Two copies of the program, one reaching the material through a link, the other through
// its real path, share one lock: only the first may write it.
TEST_F(MtrlJournal, LinkAndTargetTakeOneLock)
{
    const QString library = m_Root.filePath("library");
    const QString study = m_Root.filePath("study");
    ASSERT_TRUE(QDir().mkdir(library) && QDir().mkdir(study));
    ASSERT_TRUE(WriteAll(library + "/Film.mf2", Mf2FileBytes(ThreeDialogues())));
    ASSERT_TRUE(QFile::link(library + "/Film.mf2", study + "/Film.mf2"));
    const QString bases[2] = {study + "/Film", library + "/Film"};
    for (int first = 0; first < 2; ++first) {
        SCOPED_TRACE(first == 0 ? "link first" : "real path first");
        std::unique_ptr<IMtrlInfo> one(CreateMtrlInfo());
        std::unique_ptr<IMtrlInfo> two(CreateMtrlInfo());
        const QString& a = bases[first];
        const QString& b = bases[1 - first];
        ASSERT_EQ(0, one->LoadFromMtrlFile(a, QFile::encodeName(a).constData()));
        ASSERT_EQ(0, two->LoadFromMtrlFile(b, QFile::encodeName(b).constData()));
        EXPECT_FALSE(one->IsMtrlOpenElsewhere());
        EXPECT_TRUE(two->IsMtrlOpenElsewhere());
    }
}

enum EnCopyResult : int { kCopy_Saved = 0, kCopy_RefusedAsChanged, kCopy_OtherFailure, kCopy_LoadFailed };

// One running copy on a file system that refuses flock: it opens the material at aBase, puts
// in a first dialogue and a mark of its own, and saves once the other copy is ready too.
int SaveAsCopy(const QString& aBase, int aCopy, int aReady, int aGo)
{
    NmUtils::SetLockFileHook(RefuseLocks);
    std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
    if (info->LoadFromMtrlFile(aBase, QFile::encodeName(aBase).constData()) != 0)
        return kCopy_LoadFailed;
    info->GetMtrlInfoModify()->InsertDialogue(0, 100 + 300 * aCopy, 200 + 300 * aCopy);
    info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 10 + aCopy);
    char go = 0;
    if (::write(aReady, "r", 1) != 1 || ::read(aGo, &go, 1) != 1)
        return kCopy_OtherFailure;
    const int result = info->UpdateToMtrlFile();
    return result == 0 ? kCopy_Saved : result == kMtrlErr_ChangedOnDisk ? kCopy_RefusedAsChanged : kCopy_OtherFailure;
}

// Whose save the material at aBase shows: the copy whose dialogue its file holds, and the copy
// whose mark its history holds (-1: none).
std::pair<int, int> WhoseSave(const QString& aBase)
{
    std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
    if (info->LoadFromMtrlFile(aBase, QFile::encodeName(aBase).constData()) != 0)
        return {-1, -1};
    const int begin = info->GetMtrlInfoFixed()->getDilgBeginMs(0);
    const int mark = info->GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, 0);
    const std::vector<int> older = {1, 2, 3};
    std::vector<int> marks = MarksOf(*info);
    const bool historyWhole = marks.size() == 4 && std::vector<int>(marks.begin() + 1, marks.end()) == older;
    return {begin == 100 ? 0 : begin == 400 ? 1 : -1, !historyWhole ? -1 : mark == 10 ? 0 : mark == 11 ? 1 : -1};
}

// Where flock is refused, two running copies that save one material at the same moment save
// one after the other: the second is told that the material changed on disk and writes
// nothing, so what each copy opens next is one copy's whole save, and no save that reported
// success is gone. Also where one copy runs in a sandbox, whose process ids are not the other's.
TEST_F(MtrlJournal, WithoutFlockCopiesSavingAtOnceSaveOneAfterTheOther)
{
    const struct {
        const char* what;
        bool throughLink; // the second copy opens the material through a link from another folder
        bool sandboxed;   // the second copy runs in a pid namespace of its own
    } cases[] = {
        {"both through the real path", false, false},
        {"one through a link", true, false},
        {"one in a pid namespace of its own", false, true},
    };
    constexpr int kRounds = 100;
    bool skipped = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sandboxed && !CanMakePidNamespace()) {
            skipped = true;
            continue;
        }
        int mixed = 0;
        int silentlyLost = 0;
        int otherwise = 0;
        for (int round = 0; round < kRounds; ++round) {
            QTemporaryDir root;
            const QString library = root.filePath("library");
            const QString study = root.filePath("study");
            ASSERT_TRUE(QDir().mkdir(library) && QDir().mkdir(study));
            ASSERT_TRUE(WriteAll(library + "/Film.mf2", Mf2FileBytes(ThreeDialogues())));
            SHistFixture h;
            h.dlgs.resize(3);
            for (int i = 0; i < 3; ++i)
                h.dlgs[i].marks[1] = i + 1;
            ASSERT_TRUE(WriteAll(library + "/Film.mha", HistXmlBytes(h)));
            if (c.throughLink) {
                ASSERT_EQ(0, ::symlink("../library/Film.mf2", QFile::encodeName(study + "/Film.mf2").constData()));
                ASSERT_TRUE(WriteAll(study + "/Film.mha", HistXmlBytes(h)));
            }
            const QString bases[2] = {library + "/Film", (c.throughLink ? study : library) + "/Film"};

            int ready[2];
            int go[2];
            ASSERT_EQ(0, ::pipe(ready));
            ASSERT_EQ(0, ::pipe(go));
            pid_t copies[2];
            for (int k = 0; k < 2; ++k) {
                const auto copy = [&, k] { return SaveAsCopy(bases[k], k, ready[1], go[0]); };
                copies[k] = k == 1 && c.sandboxed ? StartInPidNamespace(copy) : StartInChild(copy);
            }
            ::close(ready[1]);
            ::close(go[0]);
            int readyCount = 0;
            char byte = 0;
            while (readyCount < 2 && ::read(ready[0], &byte, 1) == 1)
                ++readyCount;
            const bool started = ::write(go[1], "gg", 2) == 2;
            ::close(ready[0]);
            ::close(go[1]);
            const int results[2] = {WaitForChild(copies[0]), WaitForChild(copies[1])};
            ASSERT_TRUE(readyCount == 2 && started) << results[0] << " " << results[1];

            // What each copy that was told its save succeeded finds when it opens the material.
            bool roundMixed = false;
            bool roundLost = results[0] == kCopy_Saved && results[1] == kCopy_Saved;
            for (int k = 0; k < 2; ++k) {
                if (results[k] != kCopy_Saved)
                    continue;
                const auto whose = WhoseSave(bases[k]);
                roundMixed = roundMixed || (whose.first == k) != (whose.second == k);
                roundLost = roundLost || (whose.first != k && whose.second != k);
            }
            mixed += roundMixed ? 1 : 0;
            silentlyLost += roundLost ? 1 : 0;
            const bool oneEach = (results[0] == kCopy_Saved && results[1] == kCopy_RefusedAsChanged) ||
                                 (results[1] == kCopy_Saved && results[0] == kCopy_RefusedAsChanged);
            // A refused copy left its own history as it was, and no lock stays behind.
            const int refused = results[0] == kCopy_Saved ? 1 : 0;
            const bool untouched = !c.throughLink || ReadAll(bases[refused] + ".mha") == HistXmlBytes(h);
            const bool clean =
                FilesIn(library) == QStringList({"Film.mf2", "Film.mha"}) &&
                FilesIn(study) == (c.throughLink ? QStringList({"Film.mf2", "Film.mha"}) : QStringList());
            if (!oneEach || !untouched || !clean)
                ++otherwise;
        }
        EXPECT_EQ(0, mixed) << "of " << kRounds;
        EXPECT_EQ(0, silentlyLost) << "of " << kRounds;
        EXPECT_EQ(0, otherwise) << "of " << kRounds;
    }
    if (skipped)
        GTEST_SKIP() << "the sandboxed copy needs root to make a pid namespace";
}

} // namespace
