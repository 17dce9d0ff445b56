// Access modes and the read/write repair, run as an unprivileged user so that permission
// bits really apply (the tests themselves run as root in CI).
#include "foundation/files/FileMode.h"

#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using NmUtils::CFileMode;
using ParlaTest::RunUnprivileged;

namespace {

// The user and group id that MakeFile hands its files to when privileges can be dropped.
const uid_t kNobody = 65534;

// Each test gets its own temporary folder, opened to everybody in SetUp, so that checks run
// through RunUnprivileged can reach the files in it.
class FileModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        ParlaTest::OpenFolderToEverybody(m_Dir.path().toStdString());
    }

    // A file owned by the user the checks run as, with exactly aMode.
    std::string MakeFile(const QString& aName, mode_t aMode, bool aOwnedByNobody = true)
    {
        // Each file holds the single byte "x"; only its owner and mode differ from case to case.
        const QString path = m_Dir.filePath(aName);
        EXPECT_TRUE(ParlaTest::WriteAll(path, "x"));
        const std::string p = QFile::encodeName(path).toStdString();
        // Without the power to drop privileges the file stays with the test's own user, which is
        // also the user the checks then run as.
        if (aOwnedByNobody && ParlaTest::CanDropPrivileges()) {
            EXPECT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
        }
        // The mode is set after the ownership change, so the file ends with exactly aMode whatever
        // chown did to it.
        EXPECT_EQ(chmod(p.c_str(), aMode), 0);
        return p;
    }

    static mode_t ModeOf(const std::string& aPath)
    {
        struct stat st {};
        // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file type;
        // a failed stat gives mode_t(-1), which no case expects.
        return stat(aPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
    }

    QTemporaryDir m_Dir;
};

// One row per starting mode: what the first check reports and the mode the repair must leave
// behind.
struct SModeCase {
    mode_t m_Initial;
    int m_Found;       // GetFileMode before any change
    mode_t m_Repaired; // the mode CheckChangeToRW leaves
};

// The repair adds only owner read and write: 0444 becomes 0644, 0555 becomes 0755, and 0040
// becomes 0640 because its one group bit gives the owner nothing.
TEST_F(FileModeTest, ReportsAndRepairsOwnFileByAddingOwnerBits)
{
    const SModeCase cases[] = {
        {0644, CFileMode::kFileMode_ReadWrite, 0644},
        {0600, CFileMode::kFileMode_ReadWrite, 0600},
        {0444, CFileMode::kFileMode_ReadOnly, 0644},
        {0555, CFileMode::kFileMode_ReadOnly, 0755}, // the execute bits stay
        {0222, CFileMode::kFileMode_WriteOnly, 0622},
        {0000, CFileMode::kFileMode_Neither, 0600},
        {0040, CFileMode::kFileMode_Neither, 0640}, // group bits are not the owner's
    };
    // Numbers the files f0, f1 and so on, so no case reuses an earlier case's file.
    int n = 0;
    for (const SModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "initial mode " << std::oct << c.m_Initial);
        const std::string path = MakeFile(QString("f%1").arg(n++), c.m_Initial);
        // Run as root, the checks would read and write regardless of the bits, so every check on
        // an owned file goes through RunUnprivileged.
        EXPECT_EQ(RunUnprivileged([&] { return CFileMode::GetFileMode(path.c_str()); }), c.m_Found);
        EXPECT_EQ(RunUnprivileged([&] { return CFileMode::CheckChangeToRW(path.c_str()); }),
                  int(CFileMode::kFileMode_ReadWrite));
        EXPECT_EQ(ModeOf(path), c.m_Repaired);
        // A second check after the repair must agree with what the repair returned.
        EXPECT_EQ(RunUnprivileged([&] { return CFileMode::GetFileMode(path.c_str()); }),
                  int(CFileMode::kFileMode_ReadWrite));
    }
}

TEST_F(FileModeTest, AnotherUsersReadOnlyFileStaysAsItWas)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to own a file the checks cannot change";
    // The file stays with the test's own user, so the unprivileged repair cannot change its mode
    // and must report ReadOnly, leaving 0444 untouched.
    const std::string path = MakeFile("rootfile", 0444, false);
    EXPECT_EQ(RunUnprivileged([&] { return CFileMode::CheckChangeToRW(path.c_str()); }),
              int(CFileMode::kFileMode_ReadOnly));
    EXPECT_EQ(ModeOf(path), mode_t(0444));
}

TEST_F(FileModeTest, MissingFileIsReportedAndNotCreated)
{
    const std::string path = QFile::encodeName(m_Dir.filePath("missing")).toStdString();
    EXPECT_EQ(CFileMode::GetFileMode(path.c_str()), int(CFileMode::kFileMode_NotExist));
    // Both overloads, including the one taking two extra strings, must report NotExist without
    // creating the file.
    EXPECT_EQ(CFileMode::CheckChangeToRW(path.c_str()), int(CFileMode::kFileMode_NotExist));
    EXPECT_EQ(CFileMode::CheckChangeToRW(QString::fromStdString(path), "a", "b"), int(CFileMode::kFileMode_NotExist));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The file exists, but the checks cannot search a 0700 folder they do not own, so the answer is
// Unknown rather than NotExist.
TEST_F(FileModeTest, UnreachableFileHasUnknownMode)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to lock a folder away from the checks";
    ASSERT_TRUE(QDir(m_Dir.path()).mkdir("locked"));
    const std::string locked = QFile::encodeName(m_Dir.filePath("locked")).toStdString();
    const std::string path = locked + "/f";
    // The file is written before the folder is locked, while the test's own user can still reach
    // it.
    ASSERT_TRUE(ParlaTest::WriteAll(QString::fromStdString(path), "x"));
    ASSERT_EQ(chmod(locked.c_str(), 0700), 0);
    EXPECT_EQ(RunUnprivileged([&] { return CFileMode::GetFileMode(path.c_str()); }), int(CFileMode::kFileMode_Unknown));
    EXPECT_EQ(RunUnprivileged([&] { return CFileMode::CheckChangeToRW(path.c_str()); }),
              int(CFileMode::kFileMode_Unknown));
    // An empty path is reported as Unknown, not as NotExist.
    EXPECT_EQ(CFileMode::GetFileMode(""), int(CFileMode::kFileMode_Unknown));
}

TEST_F(FileModeTest, WidePathWithCharactersBeyondLatin1)
{
    // A UTF-8 name with characters beyond Latin-1; the QString overload gets it back through
    // QFile::decodeName, and 0444 must still become 0644.
    const std::string path = MakeFile(QString::fromUtf8("r\xc3\xa9sum\xc3\xa9-\xe4\xb8\xad\xe6\x96\x87"), 0444);
    const QString wide = QFile::decodeName(QByteArray::fromStdString(path));
    EXPECT_EQ(RunUnprivileged([&] { return CFileMode::CheckChangeToRW(wide, "a", "b"); }),
              int(CFileMode::kFileMode_ReadWrite));
    EXPECT_EQ(ModeOf(path), mode_t(0644));
}

} // namespace
