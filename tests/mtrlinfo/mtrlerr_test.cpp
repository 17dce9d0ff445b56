// Material status codes and the access checks made before a material or history file is
// opened.
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/common/MtrlFileMode.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using NmMtrlInfoCommon::NmBaseFileOper::CFileMode;

// Each pair is a named code and the number it must equal, so a renumbered code fails here and not
// in the user's texts. The table holds 26 codes, 0x10000000 to 0x10000019.
TEST(MtrlErrTest, CodesKeepTheirNumbers)
{
    // The numbers reach the user's error texts and the version-1 readers' tables.
    const std::pair<int, int> codes[] = {
        {kMtrlErr_Unexpected, 0x10000000},     {kMtrlErr_ProgBug, 0x10000001},
        {kMtrlErr_IncorrectDir, 0x10000002},   {kMtrlErr_UnknownOpen, 0x10000003},
        {kMtrlErr_NotExist, 0x10000004},       {kMtrlErr_Unreadable, 0x10000005},
        {kMtrlErr_Unwritable, 0x10000006},     {kMtrlErr_OpenRead, 0x10000007},
        {kMtrlErr_SeekRead, 0x10000008},       {kMtrlErr_Read, 0x10000009},
        {kMtrlErr_Format, 0x1000000a},         {kMtrlErr_Version, 0x1000000b},
        {kMtrlErr_OpenWrite, 0x1000000c},      {kMtrlErr_SeekWrite, 0x1000000d},
        {kMtrlErr_Write, 0x1000000e},          {kMtrlErr_Unknown, 0x1000000f},
        {kMtrlErr_HistNotExist, 0x10000010},   {kMtrlErr_HistUnreadable, 0x10000011},
        {kMtrlErr_HistUnwritable, 0x10000012}, {kMtrlErr_HistOpenRead, 0x10000013},
        {kMtrlErr_HistRead, 0x10000014},       {kMtrlErr_HistFormat, 0x10000015},
        {kMtrlErr_HistVersion, 0x10000016},    {kMtrlErr_HistOpenWrite, 0x10000017},
        {kMtrlErr_HistWrite, 0x10000018},      {kMtrlErr_ChangedOnDisk, 0x10000019},
    };
    // Every code is checked three ways: its exact number, and that it lies inside the First..Last
    // family range.
    for (const auto& c : codes) {
        EXPECT_EQ(c.first, c.second);
        // Range checks and the text tables take the family as First..Last.
        EXPECT_GE(c.first, kMtrlErr_First);
        EXPECT_LE(c.first, kMtrlErr_Last);
    }
    // With every code inside First..Last and 26 codes in the table, this forces the range to hold
    // exactly them: 0x10000019 - 0x10000000 + 1 = 26. A code added to the family but not to the
    // table breaks this count.
    EXPECT_EQ(kMtrlErr_Last - kMtrlErr_First + 1, int(std::size(codes)));
}

// Returns the permission bits together with the setuid, setgid and sticky bits. A failed stat
// gives 0, so a missing file and a file of mode 0000 read the same here.
mode_t PermsOf(const QByteArray& aPath)
{
    struct stat st {};
    return stat(aPath.constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Gives each test a fresh temporary folder, removed when the fixture ends.
class MtrlFileModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any case runs in a folder that does not exist.
        ASSERT_TRUE(m_Dir.isValid());
        // The cases create their files from inside RunUnprivileged, so the folder is opened up
        // before any of them runs.
        ParlaTest::OpenFolderToEverybody(QFile::encodeName(m_Dir.path()).toStdString());
    }
    QString PathOf(const QString& aName) const { return m_Dir.filePath(aName); }
    QTemporaryDir m_Dir;
};

// The expected modes read from the table: 1 for owner read and write, 2 for read only, 3 for write
// only (0200, and 0351, which lacks owner read), 4 for neither.
TEST_F(MtrlFileModeTest, OwnFilesAreMadeReadableAndWritableWithoutLosingBits)
{
    // Each case runs as an ordinary user, for whom the permission bits count.
    struct Case {
        mode_t perms;
        // The value GetFileMode and GetFileModeA must both report for perms.
        int mode;          // before the change
        // For example 0351 gains owner read and keeps group and other bits, giving 0751.
        mode_t permsAfter; // owner read and write added, nothing removed
    };
    const Case cases[] = {
        {0644, 1, 0644}, {0444, 2, 0644}, {0200, 3, 0600}, {0000, 4, 0600}, {0351, 3, 0751},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The index keeps each case's file distinct. The non-ASCII name checks that the wide and
        // the encoded narrow path reach the same file.
        const QString wide = PathOf(QStringLiteral("\u00dcbung %1 \u4e2d.mf2").arg(i++));
        const QByteArray path = QFile::encodeName(wide);
        // The child's return value names the failing step, 10 to 14, and 0 means every step
        // passed.
        const int rc = ParlaTest::RunUnprivileged([&]() {
            // The file is created with 0600 and then chmod'ed, because the mode given to open is
            // reduced by the umask.
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
            if (fd < 0 || ::close(fd) != 0 || ::chmod(path.constData(), c.perms) != 0)
                return 10;
            // The wide and the narrow entry points must agree on the mode before anything is
            // changed.
            if (CFileMode::GetFileMode(wide) != c.mode || CFileMode::GetFileModeA(path.constData()) != c.mode)
                return 11;
            if (CFileMode::CheckChangeToRW(wide) != 1)
                return 12;
            // The bits are read back from disk, so a call that reports 1 without changing the file
            // fails here.
            if (PermsOf(path) != c.permsAfter)
                return 13;
            // On a file that is already read-write the narrow call still reports 1, and the mode
            // now reads 1.
            return CFileMode::CheckChangeToRWA(path.constData()) == 1 && CFileMode::GetFileMode(wide) == 1 ? 0 : 14;
        });
        // std::oct prints the failing case's permissions in octal, as they appear in the table.
        EXPECT_EQ(rc, 0) << std::oct << c.perms;
    }
}

// The file belongs to the test process and is checked as the unprivileged user. chmod is refused
// to a non-owner, so the mode stays read-only (2).
TEST_F(MtrlFileModeTest, ModeStaysWhenThePermissionCannotBeChanged)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs a file of another user";
    const QByteArray path = QFile::encodeName(PathOf(QStringLiteral("root.mha")));
    // The mode is set again by chmod because open applies the umask.
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0444);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chmod(path.constData(), 0444), 0);
    const int rc = ParlaTest::RunUnprivileged([&]() {
        if (CFileMode::GetFileModeA(path.constData()) != 2)
            return 1;
        return CFileMode::CheckChangeToRWA(path.constData()) == 2 ? 0 : 2;
    });
    EXPECT_EQ(rc, 0);
    // Checked from the parent after the child ends: the refused change left 0444 untouched.
    EXPECT_EQ(PermsOf(path), 0444);
}

// Runs as the test's own user. All four entry points report 0 for a missing file.
TEST_F(MtrlFileModeTest, MissingFileIsReportedAndNotCreated)
{
    const QString wide = PathOf(QStringLiteral("none.mf2"));
    const QByteArray path = QFile::encodeName(wide);
    EXPECT_EQ(CFileMode::GetFileMode(wide), 0);
    EXPECT_EQ(CFileMode::CheckChangeToRW(wide), 0);
    EXPECT_EQ(CFileMode::GetFileModeA(path.constData()), 0);
    EXPECT_EQ(CFileMode::CheckChangeToRWA(path.constData()), 0);
    // Neither the mode query nor the change attempt creates the file.
    EXPECT_FALSE(QFile::exists(wide));
}

} // namespace
