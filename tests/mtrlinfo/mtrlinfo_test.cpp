// The material object: loading a material with its history, the "nothing loaded" answers,
// paths and names, saving in the right order, and the history kept across save and reopen.
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/container/MtrlFileVersion.h"
#include "support/FileSizeLimit.h"
#include "support/ChildProcess.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NmMtrlInfo;
using namespace ParlaTest;

namespace {

SMf2Fixture ThreeDialogues()
{
    SMf2Fixture fx;
    fx.durationMs = 20000;
    fx.prgps = {{0, 10000, {}, {}}, {10000, 20000, {}, {}}};
    const int times[3][2] = {{1000, 2000}, {9000, 10600}, {12000, 13000}};
    for (int i = 0; i < 3; ++i) {
        STxtDilgFixture d;
        d.beginMs = times[i][0];
        d.endMs = times[i][1];
        d.txt[0] = QStringLiteral("Orig %1 \u4e2d").arg(i);
        d.txt[1] = QStringLiteral("Tran %1").arg(i);
        fx.dilgs.push_back(d);
    }
    return fx;
}

class MtrlInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Info.reset(CreateMtrlInfo());
        ASSERT_TRUE(m_Info);
    }
    void TearDown() override { NmUtils::SetSaveFaultHook(nullptr); }

    QString Base(const QString& aName = QStringLiteral("Film")) const { return m_Dir.filePath(aName); }
    static QByteArray Base8(const QString& aBase) { return QFile::encodeName(aBase); }
    static void WriteMaterial(const QString& aBase, const SMf2Fixture& aFx)
    {
        ASSERT_TRUE(WriteAll(aBase + ".mf2", Mf2FileBytes(aFx)));
    }
    int Load(const QString& aBase) { return m_Info->LoadFromMtrlFile(aBase, Base8(aBase).constData()); }
    IMtrlInfoFixed* Fixed() { return m_Info->GetMtrlInfoFixed(); }
    IMtrlInfoHist* Hist() { return m_Info->GetMtrlInfoHist(); }

    QTemporaryDir m_Dir;
    std::unique_ptr<IMtrlInfo> m_Info;
};

TEST_F(MtrlInfo, NothingLoadedAnswersDefaults)
{
    auto check = [&](const char* aWhen) {
        SCOPED_TRACE(aWhen);
        EXPECT_FALSE(m_Info->IsMtrlLoaded());
        EXPECT_EQ(0, Fixed()->getDilgMgrType());
        EXPECT_EQ(kDilgKind_Txt, Fixed()->getDilgKind());
        EXPECT_EQ(0, Fixed()->getDilgCount());
        EXPECT_EQ(10, Fixed()->getMtrlDurationMs());
        EXPECT_EQ(0, Fixed()->setMtrlDurationMs(5000));
        EXPECT_EQ(10, Fixed()->getMtrlDurationMs());
        EXPECT_EQ(0, Fixed()->getPrgpCount());
        int a = -7, b = -8;
        EXPECT_EQ(0, Fixed()->getPrgpDilgRange(0, &a, &b));
        EXPECT_EQ(0, Fixed()->getPrgpTimeRange(0, &a, &b));
        EXPECT_EQ(-7, a);
        EXPECT_EQ(-8, b);
        EXPECT_FALSE(Fixed()->HasDilgOrig() || Fixed()->HasDilgTran() || Fixed()->HasDilgExtTxt() ||
                     Fixed()->HasDilgExtData());
        EXPECT_EQ(0, Fixed()->getDilgBeginMs(0));
        EXPECT_EQ(0, Fixed()->getDilgEndMs(0));
        EXPECT_TRUE(Fixed()->getDilgOrigTxt(0).isEmpty());
        EXPECT_TRUE(Fixed()->getDilgTranTxt(0).isEmpty());
        const uint32_t* pixels = nullptr;
        int w = 0, h = 0;
        EXPECT_EQ(-1, Fixed()->getDilgOrigBitmap(0, 100, &pixels, &w, &h));
        EXPECT_EQ(-1, Fixed()->getDilgTranBitmapColor(0, 100, nullptr, &pixels, &w, &h));

        EXPECT_EQ(kMtrlErr_Unexpected, Hist()->UpdateToMtrlHistFile());
        EXPECT_EQ(-1, Hist()->BeginLrnMode(1, 100));
        EXPECT_EQ(-1, Hist()->EndLrnMode(1, 200));
        EXPECT_EQ(0, Hist()->getLrnModeTotalDur(1));
        EXPECT_EQ(0, Hist()->getLrnModeFrstTime(1));
        EXPECT_EQ(0, Hist()->getLrnModeLastTime(1));
        int pos = -3;
        EXPECT_EQ(0, Hist()->getLrnModeLastPos(1, &pos));
        EXPECT_EQ(-3, pos);
        EXPECT_EQ(0, Hist()->setLrnModeLastPos(1, 5));
        EXPECT_EQ(0, Hist()->setDilgMark(kDilgMark_Ls, 0, 3));
        EXPECT_EQ(0, Hist()->getDilgMark(kDilgMark_Ls, 0));

        EXPECT_TRUE(m_Info->GetAudioFilePath().isEmpty());
        EXPECT_TRUE(m_Info->GetMtrlName().isEmpty());
        EXPECT_TRUE(m_Info->GetMtrlFileBase().isEmpty());
        EXPECT_NE(nullptr, m_Info->GetMtrlInfoModify());
    };
    check("new");
    WriteMaterial(Base(), ThreeDialogues());
    ASSERT_EQ(0, Load(Base()));
    ASSERT_EQ(0, m_Info->CloseMtrl());
    check("closed");
    EXPECT_EQ(kMtrlErr_NotExist, Load(Base(QStringLiteral("Missing"))));
    check("failed load");
    EXPECT_EQ(QStringLiteral("mf2"), GetMtrlInfoGlbl()->GetFixedFileExt());
}

TEST_F(MtrlInfo, LoadedMaterialAnswersForItsFile)
{
    WriteMaterial(Base(), ThreeDialogues());
    ASSERT_EQ(0, Load(Base()));
    EXPECT_TRUE(m_Info->IsMtrlLoaded());
    EXPECT_EQ(QStringLiteral("Film"), m_Info->GetMtrlName());
    EXPECT_EQ(Base(), m_Info->GetMtrlFileBase());
    EXPECT_EQ(Base() + ".ogg", m_Info->GetAudioFilePath());
    EXPECT_EQ(3, Fixed()->getDilgCount());
    EXPECT_EQ(20000, Fixed()->getMtrlDurationMs());
    EXPECT_EQ(9000, Fixed()->getDilgBeginMs(1));
    EXPECT_EQ(13000, Fixed()->getDilgEndMs(2));
    EXPECT_EQ(-1, Fixed()->getDilgBeginMs(3));
    EXPECT_EQ(QStringLiteral("Orig 1 \u4e2d"), Fixed()->getDilgOrigTxt(1));
    EXPECT_EQ(QStringLiteral("Tran 2"), Fixed()->getDilgTranTxt(2));
    EXPECT_TRUE(Fixed()->HasDilgOrig());
    EXPECT_EQ(2, Fixed()->getPrgpCount());
    int first = 0, last = 0;
    EXPECT_EQ(0, Fixed()->getPrgpDilgRange(0, &first, &last));
    EXPECT_EQ(std::make_pair(0, 1), std::make_pair(first, last));
    EXPECT_EQ(-1, Fixed()->getPrgpDilgRange(2, &first, &last));
    EXPECT_EQ(0, Fixed()->getPrgpTimeRange(1, &first, &last));
    EXPECT_EQ(std::make_pair(10000, 20000), std::make_pair(first, last));

    // No history file yet: a fresh one that takes the first session and is written at the save.
    EXPECT_FALSE(QFile::exists(Base() + ".mha"));
    EXPECT_EQ(0, Hist()->BeginLrnMode(kLrnMode_Listen, 1000));
    EXPECT_EQ(0, Hist()->EndLrnMode(kLrnMode_Listen, 1600));
    EXPECT_EQ(0, Hist()->setDilgMark(kDilgMark_Ls, 2, 4));
    EXPECT_EQ(0, Hist()->setLrnModeLastPos(kLrnMode_Extn, 12000));
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    const SHistParsed onDisk = ParseHistXml(ReadAll(Base() + ".mha"));
    ASSERT_TRUE(onDisk.ok);
    EXPECT_EQ(3, onDisk.dilgCount);
    EXPECT_EQ(600, onDisk.hist.modes[1].totalDurS);
    EXPECT_EQ(12000, onDisk.hist.modes[0].lastPos);
    EXPECT_EQ(4, onDisk.hist.dlgs[2].marks[1]);

    std::unique_ptr<IMtrlInfo> again(CreateMtrlInfo());
    ASSERT_EQ(0, again->LoadFromMtrlFile(Base(), Base8(Base()).constData()));
    EXPECT_EQ(4, again->GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, 2));
    EXPECT_EQ(1600, again->GetMtrlInfoHist()->getLrnModeLastTime(kLrnMode_Listen));
}

TEST_F(MtrlInfo, MaterialNameAndFolder)
{
    // A backslash wins over a later slash.
    ASSERT_TRUE(QDir(m_Dir.path()).mkpath(QStringLiteral("m\\dir")));
    const QString backslashed = m_Dir.filePath(QStringLiteral("m\\dir/Name"));
    WriteMaterial(backslashed, ThreeDialogues());
    ASSERT_EQ(0, Load(backslashed));
    EXPECT_EQ(QStringLiteral("dir/Name"), m_Info->GetMtrlName());

    EXPECT_EQ(kMtrlErr_IncorrectDir, m_Info->LoadFromMtrlFile(QStringLiteral("Name"), "Name"));
    EXPECT_FALSE(m_Info->IsMtrlLoaded());
    EXPECT_EQ(0, Fixed()->getDilgCount());
}

TEST_F(MtrlInfo, HistoryExtensionNamesTheFile)
{
    WriteMaterial(Base(), ThreeDialogues());
    ASSERT_EQ(0, m_Info->SetHistFileExt("mhb"));
    ASSERT_EQ(0, Load(Base()));
    Hist()->setDilgMark(kDilgMark_Ls, 0, 1);
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    EXPECT_TRUE(QFile::exists(Base() + ".mhb"));
    EXPECT_FALSE(QFile::exists(Base() + ".mha"));
    // It stays for the following loads.
    ASSERT_EQ(0, m_Info->ReloadMtrlFile());
    EXPECT_EQ(1, Hist()->getDilgMark(kDilgMark_Ls, 0));
}

TEST_F(MtrlInfo, AudioFileOfTheMaterial)
{
    const struct {
        const char* ext;
        QStringList onDisk;
        const char* want;
    } cases[] = {
        {"ogg", {"Film.ogg"}, "Film.ogg"},
        {"Ogg", {"Film.ogg"}, "Film.ogg"}, // stored case differs from the file's
        {"Ogg", {"Film.Ogg", "Film.ogg"}, "Film.Ogg"},
        {"ogg", {}, "Film.ogg"},
        {"ogg", {"Film.ogg.bak", "film.OGG"}, "film.OGG"},
        {"", {}, "Film."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("Film"));
        SMf2Fixture fx = ThreeDialogues();
        fx.audioExt = QString::fromLatin1(c.ext);
        WriteMaterial(base, fx);
        for (const QString& name : c.onDisk)
            ASSERT_TRUE(WriteAll(dir.filePath(name), "audio"));
        ASSERT_EQ(0, m_Info->LoadFromMtrlFile(base, Base8(base).constData()));
        EXPECT_EQ(dir.filePath(QString::fromLatin1(c.want)), m_Info->GetAudioFilePath());
    }
}

// Asking for the paths with nothing loaded must not break a later reload.
// The library lists a material whatever the letter case of its extension; it opens, and its
// changes are saved into the same file.
TEST_F(MtrlInfo, MaterialWithAnUpperCaseExtensionOpensAndSavesInPlace)
{
    ASSERT_TRUE(WriteAll(Base() + ".MF2", Mf2FileBytes(ThreeDialogues())));
    ASSERT_EQ(0, Load(Base()));
    EXPECT_EQ(3, Fixed()->getDilgCount());
    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->setDilgOrigTxt(1, QStringLiteral("changed")));
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    EXPECT_FALSE(QFile::exists(Base() + ".mf2"));
    ASSERT_EQ(0, Load(Base()));
    EXPECT_EQ(QStringLiteral("changed"), Fixed()->getDilgOrigTxt(1));
}

TEST_F(MtrlInfo, GettersWithNothingLoadedKeepTheStoredPaths)
{
    WriteMaterial(Base(), ThreeDialogues());
    ASSERT_EQ(0, Load(Base()));
    m_Info->CloseMtrl();
    EXPECT_TRUE(m_Info->GetMtrlFileBase().isEmpty());
    EXPECT_TRUE(m_Info->GetMtrlName().isEmpty());
    EXPECT_TRUE(m_Info->GetAudioFilePath().isEmpty());
    ASSERT_EQ(0, m_Info->ReloadMtrlFile());
    EXPECT_TRUE(m_Info->IsMtrlLoaded());
    EXPECT_EQ(Base(), m_Info->GetMtrlFileBase());
    EXPECT_EQ(3, Fixed()->getDilgCount());
}

TEST_F(MtrlInfo, ReloadDropsUnsavedChanges)
{
    WriteMaterial(Base(), ThreeDialogues());
    ASSERT_EQ(0, Load(Base()));
    Hist()->setDilgMark(kDilgMark_Ls, 1, 5);
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    Hist()->setDilgMark(kDilgMark_Ls, 1, 2);
    Fixed()->setMtrlDurationMs(30000);
    ASSERT_EQ(0, m_Info->ReloadMtrlFile());
    EXPECT_EQ(5, Hist()->getDilgMark(kDilgMark_Ls, 1));
    EXPECT_EQ(20000, Fixed()->getMtrlDurationMs());
}

TEST_F(MtrlInfo, SecondMaterialShowsItsOwnHistory)
{
    WriteMaterial(Base(QStringLiteral("A")), ThreeDialogues());
    WriteMaterial(Base(QStringLiteral("B")), ThreeDialogues());
    SHistFixture a;
    a.modes[1] = {100, 700, 600, 4000};
    a.dlgs.resize(3);
    a.dlgs[0].marks = {1, 2, 3, 4, 5};
    ASSERT_TRUE(WriteAll(Base(QStringLiteral("A")) + ".mha", HistXmlBytes(a)));
    SHistFixture b;
    b.dlgs.resize(3);
    QByteArray bBytes = HistXmlBytes(b);
    bBytes.replace("<Listen>", "<Other>").replace("</Listen>", "</Other>").replace("<Ls>0</Ls>", "");
    ASSERT_TRUE(WriteAll(Base(QStringLiteral("B")) + ".mha", bBytes));

    ASSERT_EQ(0, Load(Base(QStringLiteral("A"))));
    ASSERT_EQ(2, Hist()->getDilgMark(kDilgMark_Ls, 0));
    ASSERT_EQ(0, Load(Base(QStringLiteral("B"))));
    EXPECT_EQ(0, Hist()->getDilgMark(kDilgMark_Ls, 0));
    EXPECT_EQ(0, Hist()->getDilgMark(kDilgMark_Im, 0));
    EXPECT_EQ(0, Hist()->getLrnModeTotalDur(kLrnMode_Listen));
    int pos = -1;
    Hist()->getLrnModeLastPos(kLrnMode_Listen, &pos);
    EXPECT_EQ(0, pos);
}

// The difficulty mark of dialogue aDilg in the history file on disk; -1 when there is none.
int LsMarkOnDisk(const QString& aPath, int aDilg)
{
    const SHistParsed parsed = ParseHistXml(ReadAll(aPath));
    return parsed.ok && aDilg < int(parsed.hist.dlgs.size()) ? parsed.hist.dlgs[size_t(aDilg)].marks[1] : -1;
}

// A fixed file that cannot be written leaves the material as it was, and the history still
// lines up with it: the learner's marks are saved all the same. Only a history whose records
// moved with inserted or deleted dialogues waits for its fixed file.
TEST_F(MtrlInfo, HistoryIsSavedWhenTheFixedFileFails)
{
    SMf2Fixture fx = ThreeDialogues();
    fx.prgps[1].endMs = 0; // set to the duration when loaded: the fixed file has a change
    WriteMaterial(Base(), fx);
    const QByteArray oldFixed = ReadAll(Base() + ".mf2");
    NmUtils::SetSaveFaultHook([](const char* aPoint) { return QByteArray(aPoint) == "prgp" ? 1 : 0; });

    ASSERT_EQ(0, Load(Base()));
    Hist()->setDilgMark(kDilgMark_Ls, 0, 3);
    EXPECT_EQ(kMtrlErr_Write, m_Info->UpdateToMtrlFile());
    EXPECT_EQ(oldFixed, ReadAll(Base() + ".mf2"));
    EXPECT_EQ(3, LsMarkOnDisk(Base() + ".mha", 0));

    const QByteArray oldHist = ReadAll(Base() + ".mha");
    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
    Hist()->setDilgMark(kDilgMark_Ls, 1, 4);
    EXPECT_EQ(kMtrlErr_Write, m_Info->UpdateToMtrlFile());
    EXPECT_EQ(oldFixed, ReadAll(Base() + ".mf2"));
    EXPECT_EQ(oldHist, ReadAll(Base() + ".mha"));

    NmUtils::SetSaveFaultHook(nullptr);
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    ASSERT_EQ(0, Load(Base()));
    EXPECT_EQ(4, Fixed()->getDilgCount());
    EXPECT_EQ(4, Hist()->getDilgMark(kDilgMark_Ls, 1));
}

TEST_F(MtrlInfo, HistoryIsSavedBesideAWriteProtectedMaterial)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to test a write-protected file as another user";
    SMf2Fixture fx = ThreeDialogues();
    fx.prgps[1].endMs = 0;
    WriteMaterial(Base(), fx);
    const QByteArray oldFixed = ReadAll(Base() + ".mf2");
    OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_EQ(0, chown(Base8(Base() + ".mf2").constData(), 65534, 65534));
    EXPECT_EQ(0, RunUnprivileged([&] {
                  if (Load(Base()) != 0 || chmod(Base8(Base() + ".mf2").constData(), 0444) != 0)
                      return 1;
                  Hist()->setDilgMark(kDilgMark_Ls, 2, 5);
                  return m_Info->UpdateToMtrlFile() == kMtrlErr_OpenWrite ? 0 : 2;
              }));
    EXPECT_EQ(oldFixed, ReadAll(Base() + ".mf2"));
    EXPECT_EQ(5, LsMarkOnDisk(Base() + ".mha", 2));
}

int g_SyncedSeen = 0;
bool g_ExitAtSecondSync = false;

// The second file of a save fails (or the process dies) once its bytes are written and synced.
int FailSecondSync(const char* aPoint)
{
    if (QByteArray(aPoint) != "synced" || ++g_SyncedSeen < 2)
        return 0;
    if (g_ExitAtSecondSync)
        ::_exit(0);
    return 1;
}

// A save that fails or dies while either file is being written leaves both old files, which
// still belong together; the next save writes both.
TEST_F(MtrlInfo, FailedSaveOfEitherFileLeavesBothOldFiles)
{
    WriteMaterial(Base(), ThreeDialogues());
    SHistFixture h;
    h.dlgs.resize(3);
    for (int i = 0; i < 3; ++i) {
        h.dlgs[i].marks[1] = i + 1;
        h.dlgs[i].cmnt = std::string(6000, char('a' + i)); // a history larger than the material
    }
    ASSERT_TRUE(WriteAll(Base() + ".mha", HistXmlBytes(h)));
    const QByteArray oldFixed = ReadAll(Base() + ".mf2");
    const QByteArray oldHist = ReadAll(Base() + ".mha");
    const bool privileged = CanDropPrivileges();
    if (privileged) {
        OpenFolderToEverybody(m_Dir.path().toStdString());
        for (const char* ext : {".mf2", ".mha"})
            ASSERT_EQ(0, chown(Base8(Base() + ext).constData(), 65534, 65534));
    }

    ASSERT_EQ(0, Load(Base()));
    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
    Hist()->setDilgMark(kDilgMark_Ls, 3, 9);
    const auto bothOld = [&](const char* aCase) {
        EXPECT_TRUE(oldFixed == ReadAll(Base() + ".mf2")) << aCase;
        EXPECT_TRUE(oldHist == ReadAll(Base() + ".mha")) << aCase;
        // The lock file marks the material as open here.
        EXPECT_EQ((QStringList{".Film.mf2.lock", "Film.mf2", "Film.mha"}),
                  QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
            << aCase;
    };

    g_SyncedSeen = 0;
    g_ExitAtSecondSync = true;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NmUtils::SetSaveFaultHook(FailSecondSync);
        m_Info->UpdateToMtrlFile();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    bothOld("killed");

    EXPECT_EQ(0, RunWithFileSizeLimit(oldFixed.size() + 2048, [&] { return m_Info->UpdateToMtrlFile() != 0 ? 0 : 1; }));
    bothOld("disk full");

    if (privileged) {
        EXPECT_EQ(0, RunUnprivileged([&] {
                      if (chmod(Base8(Base() + ".mha").constData(), 0444) != 0)
                          return 1;
                      return m_Info->UpdateToMtrlFile() != 0 ? 0 : 2;
                  }));
        bothOld("write-protected history");
        ASSERT_EQ(0, chmod(Base8(Base() + ".mha").constData(), 0644));
    }

    g_SyncedSeen = 0;
    g_ExitAtSecondSync = false;
    NmUtils::SetSaveFaultHook(FailSecondSync);
    EXPECT_NE(0, m_Info->UpdateToMtrlFile());
    bothOld("failed write");

    NmUtils::SetSaveFaultHook(nullptr);
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    ASSERT_EQ(0, Load(Base()));
    EXPECT_EQ(4, Fixed()->getDilgCount());
    EXPECT_EQ(9, Hist()->getDilgMark(kDilgMark_Ls, 3));
    EXPECT_EQ(2, Hist()->getDilgMark(kDilgMark_Ls, 2));
    EXPECT_EQ(0, Hist()->getDilgMark(kDilgMark_Ls, 0));
}

// A name near the file system's limit: the temporary files must not be longer than the files.
TEST_F(MtrlInfo, MaterialWithTheLongestNameSaves)
{
    const QString base = Base(QString(83, QChar(0x4e2d))); // 249 bytes, 253 with the extension
    SMf2Fixture fx = ThreeDialogues();
    fx.prgps[1].endMs = 0;
    WriteMaterial(base, fx);
    ASSERT_EQ(0, Load(base));
    Hist()->setDilgMark(kDilgMark_Ls, 1, 2);
    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
    ASSERT_EQ(0, m_Info->UpdateToMtrlFile());
    ASSERT_EQ(0, Load(base));
    EXPECT_EQ(4, Fixed()->getDilgCount());
    EXPECT_EQ(2, Hist()->getDilgMark(kDilgMark_Ls, 2));
}

// A pipe or a device under a material's name is refused at once instead of blocking the open.
TEST_F(MtrlInfo, MaterialThatIsNotARegularFileIsRefused)
{
    ASSERT_EQ(0, ::mkfifo(Base8(Base() + ".mf2").constData(), 0666));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(30); // a blocked open ends the child by the signal
        if (Load(Base()) == 0 || m_Info->IsMtrlLoaded())
            ::_exit(1);
        if (NmMtrlInfo::GetMtrlFileVersion(Base(), QStringLiteral("mf2")) != 0)
            ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status)) << "blocked";
    EXPECT_EQ(0, WEXITSTATUS(status));
}

// The history is read before the dialogues when the headers announce their count. A material
// file that fails further on leaves no history behind to be answered from or written: the
// learner's file stays as it was and opens with the repaired material.
TEST_F(MtrlInfo, MaterialThatFailsAfterItsHistoryWasReadLeavesTheHistoryAlone)
{
    const struct {
        const char* name;
        int at;       // offset in the file, from the dialogue-manager block's start when negative
        bool sixteen; // a 16-bit field, else 32-bit
        int32_t value;
    } cases[] = {
        {"paragraph block past the end", kMf2_PrgpLen, false, 1 << 24},
        {"more dialogues than the text block holds", -(16 + 10), true, 30000},
        {"negative dialogue count", -(16 + 10), true, -1},
    };
    SHistFixture h;
    h.modes[1] = {100, 700, 600, 4000};
    h.dlgs.resize(3);
    h.dlgs[1].marks = {1, 2, 3, 4, 5};
    const QByteArray histBytes = HistXmlBytes(h);
    const QByteArray goodFixed = Mf2FileBytes(ThreeDialogues());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray fixed = goodFixed;
        const int at = c.at >= 0 ? c.at : PeekI32(fixed, kMf2_DilgOffset) - c.at;
        if (c.sixteen)
            PokeI16(fixed, at, int16_t(c.value));
        else
            PokeI32(fixed, at, c.value);
        ASSERT_TRUE(WriteAll(Base() + ".mf2", fixed));
        ASSERT_TRUE(WriteAll(Base() + ".mha", histBytes));

        EXPECT_EQ(kMtrlErr_Format, Load(Base()));
        EXPECT_FALSE(m_Info->IsMtrlLoaded());
        EXPECT_EQ(0, Hist()->getDilgMark(kDilgMark_Ls, 1));
        Hist()->setDilgMark(kDilgMark_Ls, 1, 5);
        Hist()->UpdateToMtrlHistFile();
        m_Info->UpdateToMtrlFile();
        m_Info->CloseMtrl();
        EXPECT_EQ(histBytes, ReadAll(Base() + ".mha"));
        EXPECT_EQ(fixed, ReadAll(Base() + ".mf2"));

        ASSERT_TRUE(WriteAll(Base() + ".mf2", goodFixed));
        ASSERT_EQ(0, Load(Base()));
        EXPECT_EQ(2, Hist()->getDilgMark(kDilgMark_Ls, 1));
        EXPECT_EQ(600, Hist()->getLrnModeTotalDur(kLrnMode_Listen));
        m_Info->CloseMtrl();
    }
}

TEST_F(MtrlInfo, FailedHistoryLoadLeavesTheFixedPartAnswering)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to own a file the test user cannot read";
    WriteMaterial(Base(), ThreeDialogues());
    SHistFixture h;
    h.dlgs.resize(3);
    ASSERT_TRUE(WriteAll(Base() + ".mha", HistXmlBytes(h)));
    OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_EQ(0, chmod(QFile::encodeName(Base() + ".mf2").constData(), 0666));
    ASSERT_EQ(0, chmod(QFile::encodeName(Base() + ".mha").constData(), 0000));
    EXPECT_EQ(0, RunUnprivileged([&] {
                  if (Load(Base()) != kMtrlErr_HistUnreadable)
                      return 1;
                  if (m_Info->IsMtrlLoaded())
                      return 2;
                  if (Fixed()->getDilgCount() != 3 || Fixed()->getDilgBeginMs(1) != 9000)
                      return 3;
                  return Hist()->setDilgMark(kDilgMark_Ls, 0, 1) == 0 && Hist()->getDilgMark(kDilgMark_Ls, 0) == 0 ? 0
                                                                                                                   : 4;
              }));
}

TEST_F(MtrlInfo, ReadOnlyFolderFailsTheSaveAndKeepsTheChanges)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to make the folder another user's";
    SMf2Fixture fx = ThreeDialogues();
    WriteMaterial(Base(), fx);
    fx.prgps[1].endMs = 0;
    WriteMaterial(Base(QStringLiteral("Changed")), fx);
    SHistFixture h;
    h.dlgs.resize(3);
    for (const char* name : {"Film", "Changed"})
        ASSERT_TRUE(WriteAll(Base(QString::fromLatin1(name)) + ".mha", HistXmlBytes(h)));
    const QByteArray oldHist = ReadAll(Base() + ".mha");
    const QByteArray oldFixed = ReadAll(Base(QStringLiteral("Changed")) + ".mf2");
    OpenFolderToEverybody(m_Dir.path().toStdString());
    for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files))
        ASSERT_EQ(0, chmod(QFile::encodeName(m_Dir.filePath(f)).constData(), 0666));
    ASSERT_EQ(0, chmod(QFile::encodeName(m_Dir.path()).constData(), 0755));

    EXPECT_EQ(0, RunUnprivileged([&] {
                  // Only the history changed: its write fails and stays due.
                  if (Load(Base()) != 0)
                      return 1;
                  Hist()->setDilgMark(kDilgMark_Ls, 0, 3);
                  if (m_Info->UpdateToMtrlFile() != kMtrlErr_HistWrite)
                      return 2;
                  if (Hist()->UpdateToMtrlHistFile() != kMtrlErr_HistWrite || Hist()->getDilgMark(kDilgMark_Ls, 0) != 3)
                      return 3;
                  // The fixed file has a change too: its failure comes first and the history waits.
                  if (Load(Base(QStringLiteral("Changed"))) != 0)
                      return 4;
                  Hist()->setDilgMark(kDilgMark_Ls, 0, 3);
                  if (m_Info->UpdateToMtrlFile() != kMtrlErr_OpenWrite)
                      return 5;
                  return m_Info->UpdateToMtrlFile() == kMtrlErr_OpenWrite ? 0 : 6;
              }));
    EXPECT_EQ(oldHist, ReadAll(Base() + ".mha"));
    EXPECT_EQ(oldHist, ReadAll(Base(QStringLiteral("Changed")) + ".mha"));
    EXPECT_EQ(oldFixed, ReadAll(Base(QStringLiteral("Changed")) + ".mf2"));
}

// A history extension or a link that makes the history the material's own file or its audio:
// neither file may ever be written over with a history, and a save that cannot keep the
// learner's marks says so.
TEST_F(MtrlInfo, HistoryNeverTakesTheMaterialsOrTheAudiosFile)
{
    const struct {
        const char* name;
        const char* ext;
        const char* link; // made to Film.mha; "soft:" or "hard:" and the file it leads to
        bool linkAfterLoad;
        int untouchedSave; // a save before any mark is set
        int refusedSave;   // a save after marks and study times were set
    } cases[] = {
        {"extension of the material", "mf2", nullptr, false, 0, kMtrlErr_HistWrite},
        {"extension of the audio", "ogg", nullptr, false, 0, kMtrlErr_HistWrite},
        {"symbolic link to the material", "mha", "soft:Film.mf2", false, 0, kMtrlErr_HistWrite},
        {"hard link to the audio", "mha", "hard:Film.ogg", false, 0, kMtrlErr_HistWrite},
        // A history that appears after the load is a history changed on disk since.
        {"link made while the material is open", "mha", "soft:Film.mf2", true, kMtrlErr_ChangedOnDisk,
         kMtrlErr_ChangedOnDisk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_Dir.filePath(f));
        WriteMaterial(Base(), ThreeDialogues());
        ASSERT_TRUE(WriteAll(Base() + ".ogg", "OggS audio"));
        const QByteArray fixedBytes = ReadAll(Base() + ".mf2");
        const auto makeLink = [&] {
            if (c.link == nullptr)
                return true;
            const QByteArray target = QFile::encodeName(m_Dir.filePath(QString::fromLatin1(c.link + 5)));
            const QByteArray link = Base8(Base() + ".mha");
            return (QByteArray(c.link).startsWith("soft") ? ::symlink(target.constData(), link.constData())
                                                          : ::link(target.constData(), link.constData())) == 0;
        };
        if (!c.linkAfterLoad) {
            ASSERT_TRUE(makeLink());
        }
        ASSERT_EQ(0, m_Info->SetHistFileExt(c.ext));
        ASSERT_EQ(0, Load(Base()));
        if (c.linkAfterLoad) {
            ASSERT_TRUE(makeLink());
        }
        EXPECT_EQ(c.untouchedSave, m_Info->UpdateToMtrlFile());
        Hist()->setDilgMark(kDilgMark_Ls, 0, 5);
        EXPECT_EQ(c.refusedSave, m_Info->UpdateToMtrlFile());
        Hist()->BeginLrnMode(1, 1000);
        EXPECT_EQ(c.refusedSave, m_Info->UpdateToMtrlFile());
        EXPECT_EQ(fixedBytes, ReadAll(Base() + ".mf2"));
        EXPECT_EQ(QByteArray("OggS audio"), ReadAll(Base() + ".ogg"));
        m_Info->CloseMtrl();
        ASSERT_EQ(0, m_Info->SetHistFileExt("mha"));
        EXPECT_EQ(0, Load(Base()));
        EXPECT_EQ(3, Fixed()->getDilgCount());
        EXPECT_EQ(0, m_Info->UpdateToMtrlFile()) << "the lost marks belong to the load before";
        m_Info->CloseMtrl();
    }
}

std::string g_KillPoint;
int g_KillCountdown = 0;

int KillAtPoint(const char* aPoint)
{
    if (g_KillPoint == aPoint && --g_KillCountdown == 0)
        ::_exit(0);
    return 0;
}

// A save of material and history killed at any step leaves, once the material is opened
// again, both files old or both new: never the new dialogues with the old history's marks.
TEST_F(MtrlInfo, KilledPairSaveLeavesBothOldOrBothNew)
{
    const struct {
        const char* point;
        int occurrence;
        bool newPair; // what the next load must show
    } kills[] = {
        {"synced", 1, false},       {"synced", 2, false},       {"group-named", 1, false},
        {"group-journal", 1, true}, {"group-renamed", 1, true}, {"group-renamed", 2, true},
    };
    for (const auto& k : kills) {
        SCOPED_TRACE(testing::Message() << k.point << " #" << k.occurrence);
        for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_Dir.filePath(f));
        WriteMaterial(Base(), ThreeDialogues());
        SHistFixture h;
        h.dlgs.resize(3);
        for (int i = 0; i < 3; ++i)
            h.dlgs[i].marks[1] = i + 1;
        ASSERT_TRUE(WriteAll(Base() + ".mha", HistXmlBytes(h)));

        const int status = RunInChild([&] {
            if (Load(Base()) != 0)
                return 1;
            m_Info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500);
            Hist()->setDilgMark(kDilgMark_Ls, 3, 9);
            g_KillPoint = k.point;
            g_KillCountdown = k.occurrence;
            NmUtils::SetSaveFaultHook(KillAtPoint);
            m_Info->UpdateToMtrlFile();
            return 2; // the kill point was never reached
        });
        ASSERT_EQ(0, status);

        std::unique_ptr<IMtrlInfo> again(CreateMtrlInfo());
        ASSERT_EQ(0, again->LoadFromMtrlFile(Base(), Base8(Base()).constData()));
        IMtrlInfoHist* hist = again->GetMtrlInfoHist();
        std::vector<int> marks;
        for (int i = 0; i < again->GetMtrlInfoFixed()->getDilgCount(); ++i)
            marks.push_back(hist->getDilgMark(kDilgMark_Ls, i));
        EXPECT_EQ(k.newPair ? std::vector<int>({0, 1, 2, 9}) : std::vector<int>({1, 2, 3}), marks);

        // Nothing of the killed save stays behind once the folder is saved to again.
        again->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 7);
        ASSERT_EQ(0, again->UpdateToMtrlFile());
        again->CloseMtrl();
        EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden));
    }
}

// Two running copies of the program with the same material open: only the first may write
// it; the second is told so and its saves are refused. A copy that died holds nothing.
TEST_F(MtrlInfo, MaterialOpenElsewhereIsNotWritten)
{
    WriteMaterial(Base(), ThreeDialogues());
    ASSERT_EQ(0, Load(Base()));
    EXPECT_FALSE(m_Info->IsMtrlOpenElsewhere());

    std::unique_ptr<IMtrlInfo> second(CreateMtrlInfo());
    ASSERT_EQ(0, second->LoadFromMtrlFile(Base(), Base8(Base()).constData()));
    EXPECT_TRUE(second->IsMtrlOpenElsewhere());
    ASSERT_EQ(0, second->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
    second->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 4);
    const QByteArray fixedBytes = ReadAll(Base() + ".mf2");
    EXPECT_EQ(kMtrlErr_Unwritable, second->UpdateToMtrlFile());
    EXPECT_EQ(kMtrlErr_HistUnwritable, second->GetMtrlInfoHist()->UpdateToMtrlHistFile());
    EXPECT_EQ(fixedBytes, ReadAll(Base() + ".mf2"));
    EXPECT_FALSE(QFile::exists(Base() + ".mha"));

    // The first one saves as usual; once it closes, the second may take the material.
    Hist()->setDilgMark(kDilgMark_Ls, 1, 2);
    EXPECT_EQ(0, m_Info->UpdateToMtrlFile());
    m_Info->CloseMtrl();
    ASSERT_EQ(0, second->ReloadMtrlFile());
    EXPECT_FALSE(second->IsMtrlOpenElsewhere());
    second->CloseMtrl();

    EXPECT_EQ(0, RunInChild([&] { return Load(Base()) == 0 && !m_Info->IsMtrlOpenElsewhere() ? 0 : 1; }));
    ASSERT_EQ(0, Load(Base()));
    EXPECT_FALSE(m_Info->IsMtrlOpenElsewhere());
    m_Info->CloseMtrl();
    EXPECT_EQ((QStringList{"Film.mf2", "Film.mha"}), QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden));
}

// Every file of the folder with its bytes.
std::map<QString, QByteArray> FolderBytes(const QString& aDir)
{
    std::map<QString, QByteArray> files;
    for (const QString& f : QDir(aDir).entryList(QDir::Files | QDir::Hidden))
        files[f] = ReadAll(aDir + QLatin1Char('/') + f);
    return files;
}

// Stands in for a file system that refuses flock: a save then holds the save lock.
int FailLocks(const char* aPoint) { return std::string(aPoint) == "lock" ? -1 : 0; }

// The files a material was loaded from are the only ones its save writes: a material made
// under the same name, another copy's save or a removal since the load leaves this opening's
// changes unsaved, with the files on disk as they are and the changes still in memory. Also
// when the opening changed only marks, whose history would not fit a material put in the
// loaded one's place, and where flock is refused.
TEST_F(MtrlInfo, MaterialChangedOnDiskSinceTheLoadIsNotWritten)
{
    SMf2Fixture other = ThreeDialogues();
    other.dilgs.resize(2);
    other.durationMs = 15000;
    const auto replace = [&](const QString& aPath, const QByteArray& aBytes) {
        const QString tmp = aPath + QStringLiteral(".new");
        return WriteAll(tmp, aBytes) && ::rename(Base8(tmp).constData(), Base8(aPath).constData()) == 0;
    };
    // Rewritten in place to the same size, with the old time stamp put back.
    const auto rewriteKeepingTime = [&](const QString& aPath) {
        struct stat st {};
        if (::stat(Base8(aPath).constData(), &st) != 0)
            return false;
        QByteArray bytes = ReadAll(aPath);
        bytes[40] = char(bytes[40] ^ 0x5a);
        QFile f(aPath);
        if (!f.open(QIODevice::ReadWrite) || f.write(bytes) != bytes.size())
            return false;
        f.close();
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        return ::utimensat(AT_FDCWD, Base8(aPath).constData(), times, 0) == 0;
    };
    const struct {
        const char* name;
        bool withHist; // the material had a history when it was loaded
        std::function<bool()> disturb;
    } cases[] = {
        {"material made anew under its name", true, [&] { return replace(Base() + ".mf2", Mf2FileBytes(other)); }},
        {"material rewritten in place", true, [&] { return rewriteKeepingTime(Base() + ".mf2"); }},
        {"material removed", true, [&] { return QFile::remove(Base() + ".mf2"); }},
        {"history replaced", true,
         [&] {
             SHistFixture h;
             h.dlgs.resize(3);
             return replace(Base() + ".mha", HistXmlBytes(h));
         }},
        {"history rewritten in place", true, [&] { return rewriteKeepingTime(Base() + ".mha"); }},
        {"history removed", true, [&] { return QFile::remove(Base() + ".mha"); }},
        {"history made where there was none", false,
         [&] { return WriteAll(Base() + ".mha", HistXmlBytes(SHistFixture{})); }},
    };
    for (const auto& c : cases) {
        for (const bool marksOnly : {false, true}) {
            for (const bool locksRefused : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << (marksOnly ? ", only marks changed" : "")
                                                << (locksRefused ? ", flock refused" : ""));
                for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(m_Dir.filePath(f));
                WriteMaterial(Base(), ThreeDialogues());
                if (c.withHist) {
                    SHistFixture h;
                    h.dlgs.resize(3);
                    h.dlgs[0].marks[1] = 1;
                    ASSERT_TRUE(WriteAll(Base() + ".mha", HistXmlBytes(h)));
                }
                NmUtils::SetSaveFaultHook(locksRefused ? FailLocks : nullptr);
                ASSERT_EQ(0, Load(Base()));
                NmUtils::SetSaveFaultHook(nullptr);
                // A save of its own does not count as a change.
                Hist()->setDilgMark(kDilgMark_Ls, 1, 5);
                ASSERT_EQ(0, m_Info->UpdateToMtrlFile());

                if (!marksOnly) {
                    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
                }
                Hist()->setDilgMark(kDilgMark_Ls, 0, 7);
                ASSERT_TRUE(c.disturb());
                const auto onDisk = FolderBytes(m_Dir.path());
                EXPECT_EQ(kMtrlErr_ChangedOnDisk, m_Info->UpdateToMtrlFile());
                EXPECT_TRUE(onDisk == FolderBytes(m_Dir.path()));
                EXPECT_EQ(marksOnly ? 3 : 4, Fixed()->getDilgCount());
                EXPECT_EQ(7, Hist()->getDilgMark(kDilgMark_Ls, 0));
                m_Info->CloseMtrl();
            }
        }
    }
}

// A material in a folder shared by several users: whoever opens it second is told that it is
// open elsewhere, whatever the umask of the first one, and its saves are refused.
TEST_F(MtrlInfo, SharedMaterialIsLockedForEveryUserWhoMayWriteIt)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs a second user";
    OpenFolderToEverybody(m_Dir.path().toStdString());
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
        for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_Dir.filePath(f));
        WriteMaterial(Base(), ThreeDialogues());
        ASSERT_EQ(0, ::chmod(Base8(Base() + ".mf2").constData(), 0666));
        const mode_t old = ::umask(mask);
        const int loaded = Load(Base());
        ::umask(old);
        ASSERT_EQ(0, loaded);
        const QByteArray fixedBytes = ReadAll(Base() + ".mf2");

        EXPECT_EQ(0, RunUnprivileged([&] {
                      std::unique_ptr<IMtrlInfo> second(CreateMtrlInfo());
                      if (second->LoadFromMtrlFile(Base(), Base8(Base()).constData()) != 0)
                          return 1;
                      if (!second->IsMtrlOpenElsewhere())
                          return 2;
                      second->GetMtrlInfoModify()->InsertDialogue(0, 100, 500);
                      return second->UpdateToMtrlFile() == kMtrlErr_Unwritable ? 0 : 3;
                  }));
        EXPECT_EQ(fixedBytes, ReadAll(Base() + ".mf2"));
        m_Info->CloseMtrl();
    }
}

// Two materials whose names are too long for a lock file name of their own and differ only at
// their end each take their own lock.
TEST_F(MtrlInfo, MaterialsWithLongNamesDifferingAtTheEndLockApart)
{
    const QString stem(249, QLatin1Char('m'));
    const QString baseA = Base(stem + QLatin1Char('a'));
    const QString baseB = Base(stem + QLatin1Char('b'));
    WriteMaterial(baseA, ThreeDialogues());
    WriteMaterial(baseB, ThreeDialogues());
    ASSERT_EQ(0, Load(baseA));
    std::unique_ptr<IMtrlInfo> second(CreateMtrlInfo());
    ASSERT_EQ(0, second->LoadFromMtrlFile(baseB, Base8(baseB).constData()));
    EXPECT_FALSE(m_Info->IsMtrlOpenElsewhere());
    EXPECT_FALSE(second->IsMtrlOpenElsewhere());
    ASSERT_EQ(0, second->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
    EXPECT_EQ(0, second->UpdateToMtrlFile());
    second->CloseMtrl();
    ASSERT_EQ(0, second->LoadFromMtrlFile(baseB, Base8(baseB).constData()));
    EXPECT_EQ(4, second->GetMtrlInfoFixed()->getDilgCount());
    // The same long name still meets its own lock.
    std::unique_ptr<IMtrlInfo> third(CreateMtrlInfo());
    ASSERT_EQ(0, third->LoadFromMtrlFile(baseA, Base8(baseA).constData()));
    EXPECT_TRUE(third->IsMtrlOpenElsewhere());
}

// Where locks fail, two openings of one material both count as its only one: the first save
// wins, and the second, which would mix its changes into the first one's files, is refused.
TEST_F(MtrlInfo, WithoutLocksTheSecondSaveOfAMaterialIsRefused)
{
    WriteMaterial(Base(), ThreeDialogues());
    NmUtils::SetSaveFaultHook(FailLocks);
    ASSERT_EQ(0, Load(Base()));
    std::unique_ptr<IMtrlInfo> second(CreateMtrlInfo());
    ASSERT_EQ(0, second->LoadFromMtrlFile(Base(), Base8(Base()).constData()));
    NmUtils::SetSaveFaultHook(nullptr);
    ASSERT_FALSE(m_Info->IsMtrlOpenElsewhere());
    ASSERT_FALSE(second->IsMtrlOpenElsewhere());

    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->InsertDialogue(0, 100, 500));
    Hist()->setDilgMark(kDilgMark_Ls, 3, 9);
    second->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 4);
    EXPECT_EQ(0, m_Info->UpdateToMtrlFile());
    const auto saved = FolderBytes(m_Dir.path());
    EXPECT_EQ(kMtrlErr_ChangedOnDisk, second->UpdateToMtrlFile());
    EXPECT_TRUE(saved == FolderBytes(m_Dir.path()));
    m_Info->CloseMtrl();
    second->CloseMtrl();

    ASSERT_EQ(0, Load(Base()));
    ASSERT_EQ(4, Fixed()->getDilgCount());
    EXPECT_EQ(9, Hist()->getDilgMark(kDilgMark_Ls, 3));
    EXPECT_EQ(0, Hist()->getDilgMark(kDilgMark_Ls, 1));
}

// Where flock is refused, a save lock that no save will ever take over (a folder in its place,
// another user's lock in a sticky folder that this user may not remove) holds no save back:
// the saves go on without it, the first of two openings is saved and the second is told that
// the material changed on disk, and neither waits for the lock.
TEST_F(MtrlInfo, WithoutLocksASaveLockThatCanNeverBeTakenOverHoldsNoSaveBack)
{
    const struct {
        const char* what;
        bool asAnotherUser; // the learner is another user than the lock's, in a sticky folder
        std::function<bool(const QString& aLock)> leave;
    } cases[] = {
        {"a folder at the save lock", false, [](const QString& aLock) { return QDir().mkdir(aLock); }},
        {"another user's save lock, left long ago", true,
         [](const QString& aLock) {
             const struct timespec longAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
             return WriteAll(aLock, "elsewhere 5b1c2d3e 4242 4026531836\n") &&
                    ::utimensat(AT_FDCWD, Base8(aLock).constData(), longAgo, 0) == 0;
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
        const QString base = dir.filePath("Film");
        WriteMaterial(base, ThreeDialogues());
        if (c.asAnotherUser) {
            ASSERT_TRUE(OpenStickyFolderToEverybody(dir.path().toStdString()));
            ASSERT_EQ(0, ::chown(Base8(base + ".mf2").constData(), 65534, 65534));
        }
        const QString lock = dir.filePath(".Film.mf2.saving");
        ASSERT_TRUE(c.leave(lock));

        const auto save = [&] {
            NmUtils::SetSaveFaultHook(FailLocks);
            std::unique_ptr<IMtrlInfo> first(CreateMtrlInfo());
            std::unique_ptr<IMtrlInfo> second(CreateMtrlInfo());
            const bool loaded = first->LoadFromMtrlFile(base, Base8(base).constData()) == 0 &&
                                second->LoadFromMtrlFile(base, Base8(base).constData()) == 0;
            NmUtils::SetSaveFaultHook(nullptr);
            if (!loaded)
                return 1;
            first->GetMtrlInfoModify()->InsertDialogue(0, 100, 500);
            first->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 3, 9);
            second->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 0, 4);
            if (first->UpdateToMtrlFile() != 0)
                return 2;
            if (second->UpdateToMtrlFile() != kMtrlErr_ChangedOnDisk)
                return 3;
            first->CloseMtrl();
            second->CloseMtrl();
            if (first->LoadFromMtrlFile(base, Base8(base).constData()) != 0)
                return 4;
            IMtrlInfoHist* hist = first->GetMtrlInfoHist();
            return first->GetMtrlInfoFixed()->getDilgCount() == 4 && hist->getDilgMark(kDilgMark_Ls, 3) == 9 &&
                           hist->getDilgMark(kDilgMark_Ls, 1) == 0
                       ? 0
                       : 5;
        };
        EXPECT_EQ(0, c.asAnotherUser ? RunUnprivileged(save) : save());
        EXPECT_TRUE(QFileInfo::exists(lock));
    }
    if (skipped)
        GTEST_SKIP() << "the case of another user's lock needs root";
}

} // namespace
