// Saving a loaded material: only what changed, the layout of an in-place update, and a file
// that is never damaged by a failure or a crash part-way.
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "support/FileSizeLimit.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NmMtrlInfoV2;
using namespace ParlaTest;

namespace {

struct stat StatOf(const QString& aPath)
{
    struct stat st;
    std::memset(&st, 0, sizeof st);
    ::stat(QFile::encodeName(aPath).constData(), &st);
    return st;
}

std::vector<STxtDilgFixture> Dilgs(int aCount)
{
    std::vector<STxtDilgFixture> dilgs(static_cast<size_t>(aCount));
    for (int i = 0; i < aCount; ++i) {
        dilgs[i].indx = int16_t(i);
        dilgs[i].beginMs = i * 1000 + 100;
        dilgs[i].endMs = i * 1000 + 800;
        dilgs[i].txt[0] = QStringLiteral("line %1").arg(i);
        dilgs[i].txt[1] = QStringLiteral("Zeile %1").arg(i);
        dilgs[i].txt[4] = QStringLiteral("kept");
    }
    return dilgs;
}

class MtrlSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Fx.durationMs = 60000;
        m_Fx.prgps = {{0, 30000, {}, {}}, {30000, 60000, QStringLiteral("p"), {}}};
        m_Fx.dilgs = Dilgs(20);
        m_Path = m_Dir.filePath("film.mf2");
        m_Old = Mf2FileBytes(m_Fx);
        ASSERT_TRUE(WriteAll(m_Path, m_Old));
        ASSERT_EQ(0, m_Fixed.LoadFromFixedFile(m_Path));
    }
    void TearDown() override { NmUtils::SetSaveFaultHook(nullptr); }

    QStringList FilesInDir() const { return QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // The bytes an in-place update gives for the current fixture: the old file with the
    // blocks that changed written over it at the header's offsets.
    QByteArray InPlace(bool aPrgp, bool aDilg, int aDilgOffset) const
    {
        QByteArray bytes = m_Old;
        const QByteArray prgp = PrgpBlockBytes(m_Fx.prgps);
        QByteArray dilgMgr = DilgMgrHdrBytes(0) + TxtDilgBlockBytes(m_Fx.dilgs);
        if (aPrgp) {
            Overlay(bytes, 1024, prgp);
            PokeI32(bytes, kMf2_PrgpLen, prgp.size());
        }
        if (aDilg) {
            Overlay(bytes, aDilgOffset, dilgMgr);
            PokeI32(bytes, kMf2_DilgOffset, aDilgOffset);
            PokeI32(bytes, kMf2_DilgLen, dilgMgr.size());
        }
        return bytes;
    }

    QTemporaryDir m_Dir;
    SMf2Fixture m_Fx;
    QString m_Path;
    QByteArray m_Old;
    CMtrlInfoFixedV2 m_Fixed;
};

TEST_F(MtrlSave, NothingChangedWritesNothing)
{
    const struct stat before = StatOf(m_Path);
    ::usleep(20000);
    EXPECT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    // A new duration alone waits for the next save that writes a block.
    m_Fixed.SetMtrlDurationMs(61000);
    EXPECT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    const struct stat after = StatOf(m_Path);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_TRUE(ReadAll(m_Path) == m_Old);
}

TEST_F(MtrlSave, LongerTextGrowsTheLastBlock)
{
    const QString longer = QString(300, QChar(0x263A));
    m_Fixed.GetDilgMgr()->setDilgTranTxt(7, longer);
    m_Fx.dilgs[7].txt[1] = longer;
    ASSERT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    const QByteArray expected = InPlace(false, true, 3072);
    EXPECT_TRUE(expected == ReadAll(m_Path));
    EXPECT_FALSE(m_Fixed.GetDilgMgr()->IsChanged());

    CMtrlInfoFixedV2 again;
    ASSERT_EQ(0, again.LoadFromFixedFile(m_Path));
    EXPECT_EQ(longer, again.GetDilgMgr()->getDilgTranTxt(7));
}

TEST_F(MtrlSave, ParagraphBlockGrowsWithinItsRoom)
{
    m_Fixed.InsertPrgp(0, 10000);
    m_Fx.prgps.insert(m_Fx.prgps.begin() + 1, SPrgpFixture{10000, 30000, {}, {}});
    m_Fx.prgps[0].endMs = 10000;
    ASSERT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    EXPECT_TRUE(InPlace(true, false, 3072) == ReadAll(m_Path));
}

// A paragraph block that outgrows its room moves the dialogue-manager block behind it; the
// old copy stays behind as stale bytes, as an in-place update leaves it.
TEST_F(MtrlSave, ParagraphBlockOutgrowsItsRoom)
{
    for (int p = 0; p < 122; ++p) { // 2 + 122 paragraphs: 16 + 124 * 20 + 2 = 2498 bytes
        const int ms = 100 + p * 100;
        m_Fixed.InsertPrgp(m_Fixed.GetPrgpBlock()->GetPrgpIndxByMs(ms), ms);
    }
    std::vector<SPrgpFixture> prgps;
    for (int p = 0; p < m_Fixed.GetPrgpBlock()->getPrgpCount(); ++p) {
        SPrgpFixture f;
        m_Fixed.GetPrgpBlock()->getPrgpTimeRange(p, f.beginMs, f.endMs);
        prgps.push_back(f);
    }
    prgps.back().txt1 = QStringLiteral("p");
    m_Fx.prgps = prgps;
    ASSERT_EQ(2498, PrgpBlockBytes(m_Fx.prgps).size());

    ASSERT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    const QByteArray got = ReadAll(m_Path);
    EXPECT_EQ(5120, PeekI32(got, kMf2_DilgOffset));
    EXPECT_TRUE(InPlace(true, true, 5120) == got);

    CMtrlInfoFixedV2 again;
    ASSERT_EQ(0, again.LoadFromFixedFile(m_Path));
    EXPECT_EQ(124, again.GetPrgpBlock()->getPrgpCount());
    EXPECT_EQ(20, again.GetDilgMgr()->getDilgCount());
    EXPECT_EQ(QStringLiteral("line 19"), again.GetDilgMgr()->getDilgOrigTxt(19));
}

TEST_F(MtrlSave, KeepsPermissionsAndLinks)
{
    const QString target = m_Dir.filePath("real.mf2");
    ASSERT_TRUE(QFile::rename(m_Path, target));
    ASSERT_EQ(0, ::symlink("real.mf2", QFile::encodeName(m_Path).constData()));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), 0640));
    m_Fixed.GetDilgMgr()->setDilgOrigTxt(0, QStringLiteral("changed"));
    ASSERT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    EXPECT_TRUE(QFileInfo(m_Path).isSymLink());
    EXPECT_EQ(0640u, StatOf(target).st_mode & 07777);
    CMtrlInfoFixedV2 again;
    ASSERT_EQ(0, again.LoadFromFixedFile(m_Path));
    EXPECT_EQ(QStringLiteral("changed"), again.GetDilgMgr()->getDilgOrigTxt(0));
}

// The points of a save between its writes; a failure at any of them keeps the old file and
// the changes, so the next save writes them.
const char* const kFaultPoints[] = {"copied", "prgp", "dilg", "hdr", "synced"};
std::string g_FailAt;

int FailAtPoint(const char* aPoint) { return g_FailAt == aPoint ? 1 : 0; }

std::vector<std::string> g_Reached;

int NotePoint(const char* aPoint)
{
    g_Reached.push_back(aPoint);
    return 0;
}

int ExitAtPoint(const char* aPoint)
{
    if (g_FailAt == aPoint)
        ::_exit(0);
    return 0;
}

// An edit that touches every write of a save: a moved dialogue block and a new header.
void BigEdit(CMtrlInfoFixedV2& aFixed)
{
    for (int p = 0; p < 150; ++p)
        aFixed.InsertPrgp(aFixed.GetPrgpBlock()->GetPrgpIndxByMs(50 + p * 50), 50 + p * 50);
    aFixed.SetDilgEndMs(3, 2950);
    aFixed.GetDilgMgr()->setDilgOrigTxt(4, QStringLiteral("edited"));
}

void TextEdit(CMtrlInfoFixedV2& aFixed)
{
    aFixed.GetDilgMgr()->setDilgTranTxt(9, QStringLiteral("only the dialogue block changes"));
}

void ParagraphEdit(CMtrlInfoFixedV2& aFixed) { aFixed.SetPrgpDelimitMs(0, 29000); }

TEST_F(MtrlSave, FailureBetweenWritesKeepsOldFileAndChanges)
{
    for (auto edit : {BigEdit, TextEdit, ParagraphEdit}) {
        // What a save without a fault gives.
        QTemporaryDir refDir;
        const QString refPath = refDir.filePath("film.mf2");
        ASSERT_TRUE(WriteAll(refPath, m_Old));
        CMtrlInfoFixedV2 ref;
        ASSERT_EQ(0, ref.LoadFromFixedFile(refPath));
        edit(ref);
        g_Reached.clear();
        NmUtils::SetSaveFaultHook(NotePoint);
        ASSERT_EQ(0, ref.UpdateToMtrlFixedFile());
        NmUtils::SetSaveFaultHook(nullptr);
        const QByteArray wanted = ReadAll(refPath);
        const std::vector<std::string> points = g_Reached;
        ASSERT_GE(points.size(), 3u);
        ASSERT_FALSE(wanted == m_Old);

        ASSERT_TRUE(WriteAll(m_Path, m_Old));
        CMtrlInfoFixedV2 fixed;
        ASSERT_EQ(0, fixed.LoadFromFixedFile(m_Path));
        edit(fixed);
        NmUtils::SetSaveFaultHook(FailAtPoint);
        for (const std::string& point : points) {
            g_FailAt = point;
            EXPECT_NE(0, fixed.UpdateToMtrlFixedFile()) << point;
            EXPECT_TRUE(ReadAll(m_Path) == m_Old) << point;
            EXPECT_EQ(QStringList{"film.mf2"}, FilesInDir()) << point;
        }
        NmUtils::SetSaveFaultHook(nullptr);
        ASSERT_EQ(0, fixed.UpdateToMtrlFixedFile());
        EXPECT_TRUE(ReadAll(m_Path) == wanted);
    }
}

// A process that dies part-way through a save leaves the old file whole and no temporary file.
TEST_F(MtrlSave, CrashBetweenWritesLeavesOldFile)
{
    BigEdit(m_Fixed);
    for (const char* point : kFaultPoints) {
        g_FailAt = point;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            NmUtils::SetSaveFaultHook(ExitAtPoint);
            m_Fixed.UpdateToMtrlFixedFile();
            ::_exit(3); // the save ran through: the fault point was never reached
        }
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << point;
        EXPECT_TRUE(ReadAll(m_Path) == m_Old) << point;
        EXPECT_EQ(QStringList{"film.mf2"}, FilesInDir()) << point;
        CMtrlInfoFixedV2 again;
        EXPECT_EQ(0, again.LoadFromFixedFile(m_Path)) << point;
    }
}

// A full disk part-way through the new file: the old one stays.
TEST_F(MtrlSave, FullDiskKeepsOldFile)
{
    BigEdit(m_Fixed);
    const int code =
        RunWithFileSizeLimit(m_Old.size() + 100, [&] { return m_Fixed.UpdateToMtrlFixedFile() != 0 ? 0 : 1; });
    EXPECT_EQ(0, code);
    EXPECT_TRUE(ReadAll(m_Path) == m_Old);
    EXPECT_EQ(QStringList{"film.mf2"}, FilesInDir());
}

// A folder the user may not write to: the save fails with the open-for-writing code.
TEST_F(MtrlSave, UnwritableFolderFailsCleanly)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to test another user's folder";
    OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_EQ(0, ::chmod(QFile::encodeName(m_Dir.path()).constData(), 0755));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(m_Path).constData(), 0666));
    BigEdit(m_Fixed);
    const int code = RunUnprivileged([&] { return m_Fixed.UpdateToMtrlFixedFile() == kMtrlErr_OpenWrite ? 0 : 1; });
    EXPECT_EQ(0, code);
    EXPECT_TRUE(ReadAll(m_Path) == m_Old);
    EXPECT_EQ(QStringList{"film.mf2"}, FilesInDir());
}

// Unsaved edits of a closed material are forgotten: a save after a refused load of another
// file does not write them into that file.
TEST_F(MtrlSave, ClosedMaterialsEditsNeverReachTheNextFile)
{
    ParagraphEdit(m_Fixed);
    m_Fixed.CloseFixedFile();
    QByteArray other = m_Old;
    PokeI16(other, kMf2_Major, 1);
    const QString otherPath = m_Dir.filePath("other.mf2");
    ASSERT_TRUE(WriteAll(otherPath, other));
    ASSERT_EQ(kMtrlErr_Version, m_Fixed.LoadFromFixedFile(otherPath));
    EXPECT_EQ(0, m_Fixed.UpdateToMtrlFixedFile());
    EXPECT_TRUE(ReadAll(otherPath) == other);
}

// A write-protected material is not replaced, although its folder would allow the rename:
// both saves answer as a file that cannot be opened for writing.
TEST_F(MtrlSave, WriteProtectedFileIsNotReplaced)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to test a write-protected file as another user";
    OpenFolderToEverybody(m_Dir.path().toStdString());
    const QString own = m_Dir.filePath("own.mf2");
    const QByteArray path8 = QFile::encodeName(own);
    const QByteArray old = m_Old;
    const int code = RunUnprivileged([&] {
        if (!WriteAll(own, old))
            return 10;
        CMtrlInfoFixedV2 fixed;
        if (fixed.LoadFromFixedFile(own) != 0 || ::chmod(path8.constData(), 0444) != 0)
            return 11;
        TextEdit(fixed);
        if (fixed.UpdateToMtrlFixedFile() != kMtrlErr_OpenWrite)
            return 12;
        if (!fixed.GetDilgMgr()->IsChanged())
            return 13;
        CMtrlInfoFixedCreateV2 create;
        create.Prepare(own, 0, 1, QStringLiteral("ogg"), kDilgKind_Txt);
        if (create.SaveToMtrlFixedFile() != kMtrlErr_OpenWrite)
            return 14;
        return ReadAll(own) == old ? 0 : 15;
    });
    EXPECT_EQ(0, code);
    EXPECT_EQ((QStringList{"film.mf2", "own.mf2"}), FilesInDir());
}

} // namespace
