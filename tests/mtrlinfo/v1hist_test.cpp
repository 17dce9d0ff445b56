// The version-1 binary history reader: values and marks, the fresh history for a missing or
// mismatched file, the checks of its headers and counts, and access that changes nothing.
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/MtrlInfoHistV1.h"
#include "support/MtrlV1Samples.h"
#include "support/SubPictureBlockWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace NmMtrlInfoV1;
using namespace ParlaTest;

namespace {

// Each test gets its own temporary folder, and Write always uses the name "m.mha", so a later
// Write replaces the earlier file; the loop in DamagedHistoryIsRefused depends on that for its
// single fixture path per case.
class V1Hist : public ::testing::Test {
protected:
    QTemporaryDir m_Dir;

    // Returns the path even when writing failed, because EXPECT_TRUE records the failure without
    // stopping the test.
    QString Write(const QByteArray& aBytes)
    {
        const QString path = m_Dir.filePath(QStringLiteral("m.mha"));
        EXPECT_TRUE(WriteAll(path, aBytes));
        return path;
    }
};

// A fresh history is checked over all four modes and over mark kinds 0 through 7 for every
// dialogue index below aDilgCount.
void ExpectAllZero(const CMtrlInfoHist& aHist, int aDilgCount)
{
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(0, aHist.getLrnModeTotalDur(m)) << m;
        EXPECT_EQ(0, aHist.getLrnModeFrstTime(m)) << m;
        EXPECT_EQ(0, aHist.getLrnModeLastTime(m)) << m;
        EXPECT_EQ(0, aHist.getLrnModeLastPos(m)) << m;
    }
    for (int i = 0; i < aDilgCount; ++i)
        for (int k = 0; k <= 7; ++k)
            EXPECT_EQ(0, aHist.getDilgMark(k, i)) << i << " " << k;
}

TEST_F(V1Hist, ReadsTimesPositionsAndMarks)
{
    const SMha fix = SampleMha(3);
    CMtrlInfoHist hist;
    // The dialogue count passed to the loader equals the sample's own count; a different count is
    // the mismatch case below.
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Write(MhaBytes(fix)), 3));
    EXPECT_TRUE(hist.IsHistLoaded());
    for (int m = 0; m < 3; ++m) {
        // Each row of fix.modes holds, in this order, first time, last time, total duration and
        // last position.
        EXPECT_EQ(fix.modes[m][0], hist.getLrnModeFrstTime(m));
        EXPECT_EQ(fix.modes[m][1], hist.getLrnModeLastTime(m));
        EXPECT_EQ(fix.modes[m][2], hist.getLrnModeTotalDur(m));
        EXPECT_EQ(fix.modes[m][3], hist.getLrnModeLastPos(m));
    }
    // The modification mode has a last position only.
    EXPECT_EQ(42, hist.getLrnModeLastPos(3));
    EXPECT_EQ(0, hist.getLrnModeTotalDur(3));
    EXPECT_EQ(0, hist.getLrnModeFrstTime(3));
    EXPECT_EQ(0, hist.getLrnModeLastTime(3));
    // Mode indexes outside 0..3 read 0 instead of failing.
    for (int m : {-1, 4}) {
        EXPECT_EQ(0, hist.getLrnModeLastPos(m));
        EXPECT_EQ(0, hist.getLrnModeTotalDur(m));
    }

    // Kind k reads slot k-1 of a record's marks. Kind 0 reads 0, and a kind outside 0..7 reads 255
    // for a recorded dialogue. A dialogue index outside the records reads 0 even with an unknown
    // kind, as {9, -1} shows.
    const struct {
        int kind;
        int dilg;
        int want;
    } marks[] = {
        {1, 0, fix.records[0].marks[0]},
        {2, 1, fix.records[1].marks[1]},
        {3, 2, fix.records[2].marks[2]},
        {7, 2, fix.records[2].marks[6]},
        {0, 1, 0},   // kind 0
        {8, 1, 255}, // unknown kinds
        {9, 0, 255},
        {-1, 0, 255},
        {2, 3, 0}, // beyond the records
        {9, -1, 0},
    };
    for (const auto& c : marks)
        EXPECT_EQ(c.want, hist.getDilgMark(c.kind, c.dilg)) << c.kind << " " << c.dilg;

    // ResetHist drops the loaded state that the successful load set.
    hist.ResetHist();
    EXPECT_FALSE(hist.IsHistLoaded());
}

// A missing file and a file of another dialogue count both give a fresh history: all zero.
TEST_F(V1Hist, MissingOrMismatchedGivesFreshHistory)
{
    CMtrlInfoHist hist;
    // A missing file is not an error: the load returns 0 and leaves the history unloaded.
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(m_Dir.filePath(QStringLiteral("none.mha")), 5));
    EXPECT_FALSE(hist.IsHistLoaded());
    ExpectAllZero(hist, 5);

    CMtrlInfoHist mismatched;
    // A file written for 10 dialogues and loaded for 12 also returns 0, and all 12 dialogues read
    // as zero.
    ASSERT_EQ(0, mismatched.LoadFromMtrlHistFile(Write(MhaBytes(SampleMha(10))), 12));
    EXPECT_FALSE(mismatched.IsHistLoaded());
    ExpectAllZero(mismatched, 12);

    // The block's own record count decides the marks: none recorded, every mark reads 0.
    SMha noRecords = SampleMha(4);
    noRecords.records.clear();
    CMtrlInfoHist empty;
    ASSERT_EQ(0, empty.LoadFromMtrlHistFile(Write(MhaBytes(noRecords)), 4));
    EXPECT_TRUE(empty.IsHistLoaded());
    // The mode values still come from the file even though no dialogue record follows them.
    EXPECT_EQ(noRecords.modes[1][2], empty.getLrnModeTotalDur(1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, empty.getDilgMark(2, i));
}

TEST_F(V1Hist, DamagedHistoryIsRefused)
{
    const QByteArray good = MhaBytes(SampleMha(3));
    // Record 1 starts right after record 0's header, because record 0 carries no comment bytes.
    const int rec1 = kMha_Records + kMha_RecordHdrSize; // record 0 has no comment
    // Each case overwrites `width` bytes at byte offset `at` of a good file with `value`,
    // little-endian, and names the error code expected.
    const struct {
        const char* what;
        int at;
        int width;
        int32_t value;
        int code;
    } cases[] = {
        {"magic", 0, 4, 0x4848544e, kMtrlErrV1_HistFormat},
        {"version 1.0", kMha_Minor, 2, 0, kMtrlErrV1_HistVersion},
        {"version 2.1", 4, 2, 2, kMtrlErrV1_HistVersion},
        {"block magic", kMha_Block, 4, 0, kMtrlErrV1_HistFormat},
        {"block version 1.1", kMha_BlockMinor, 2, 1, kMtrlErrV1_HistVersion},
        {"negative record count", kMha_BlockCount, 2, -1, kMtrlErrV1_HistRead},
        {"record count past the end", kMha_BlockCount, 2, 32767, kMtrlErrV1_HistRead},
        {"record magic", rec1, 4, 0x01020304, kMtrlErrV1_HistRead},
        {"negative comment length", rec1 + 16, 2, -8, kMtrlErrV1_HistRead},
        {"comment past the end", rec1 + 16, 2, 20000, kMtrlErrV1_HistRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy of the good bytes, so exactly one field is damaged
        // at a time.
        QByteArray bytes = good;
        if (c.width == 2)
            PutLe16(bytes, c.at, int16_t(c.value));
        else
            PutLe32(bytes, c.at, c.value);
        CMtrlInfoHist hist;
        EXPECT_EQ(c.code, hist.LoadFromMtrlHistFile(Write(bytes), 3));
        EXPECT_FALSE(hist.IsHistLoaded());
        // A refused history still answers mark queries, with 0.
        EXPECT_EQ(0, hist.getDilgMark(2, 0));
    }
    // Files cut short at these lengths all fail as read errors, not as format errors.
    for (int len : {0, 255, 256, 271}) {
        CMtrlInfoHist hist;
        EXPECT_EQ(kMtrlErrV1_HistRead, hist.LoadFromMtrlHistFile(Write(good.left(len)), 3)) << len;
    }
}

TEST_F(V1Hist, AccessChecksLeaveTheFileAlone)
{
    const QByteArray bytes = MhaBytes(SampleMha(2));
    const QString path = Write(bytes);
    // With the file at 0444 the load still succeeds, and the mode and bytes stay as they were, so
    // loading only reads the file.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0444));
    CMtrlInfoHist hist;
    EXPECT_EQ(0, hist.LoadFromMtrlHistFile(path, 2));
    EXPECT_TRUE(hist.IsHistLoaded());
    struct stat st;
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0444u, st.st_mode & 0777);
    EXPECT_EQ(bytes, ReadAll(path));

    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to test a file another user cannot read";
    // The file becomes 0600 for the current user, while the folder is opened to everybody. The
    // unprivileged run can reach the path but cannot read the file. The lambda maps the expected
    // kMtrlErrV1_HistUnreadable to exit value 0 and anything else to 1.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0600));
    OpenFolderToEverybody(m_Dir.path().toStdString());
    EXPECT_EQ(0, RunUnprivileged([&] {
                  CMtrlInfoHist h;
                  return h.LoadFromMtrlHistFile(path, 2) == kMtrlErrV1_HistUnreadable ? 0 : 1;
              }));
}

} // namespace
