// The text dialogue block "MTTH": loading, writing in place, edits and hostile input.
#include "foundation/dbglog/DbgLogMain.h"
#include "mtrlinfo/blocks/DilgInfoTxtCreateV2.h"
#include "mtrlinfo/blocks/DilgInfoTxtV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "support/DamagedCopies.h"
#include "support/MtrlBytesWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>

namespace {

using NmMtrlInfoV2::CDilgInfoTxtCreateV2;
using NmMtrlInfoV2::CDilgInfoTxtV2;
using ParlaTest::STxtDilgFixture;

// Exercises the text dialogue block through CDilgInfoTxtV2 and CDilgInfoTxtCreateV2, using fixture
// bytes built by ParlaTest::TxtDilgBlockBytes. LoadBytes puts the bytes into a temporary stream
// behind kOffset filler bytes and calls LoadFromFileStream. The tests then read and edit the
// records through the getters and setters, and SaveToFileStream writes them into a tmpfile whose
// bytes are compared or loaded again. Stream closes each temporary FILE when a test leaves scope.
// Round trips compare whole byte images. The hostile-input tests require damaged, truncated or
// out-of-range data to end in 0 or a kMtrlErr code.
struct StreamCloser {
    void operator()(FILE* f) const
    {
        if (f)
            fclose(f);
    }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

// Loads pass this same value as the block's offset, so the loader has to seek past the filler
// instead of reading from the stream start.
constexpr int kOffset = 100; // the block sits behind other bytes of the file

// Three dialogues that together cover every field. a has orig and tran text, b has orig text plus
// texts 2 to 4 and odd index and reserved values, and c has a negative begin time and tran text
// only. b is why HasDilgExtTxt is true in the first test.
std::vector<STxtDilgFixture> SampleDilgs()
{
    STxtDilgFixture a;
    a.indx = 0;
    a.beginMs = 1000;
    a.endMs = 2500;
    a.txt[0] = QStringLiteral("Where are you going?");
    a.txt[1] = QStringLiteral("Wohin gehst du?");
    STxtDilgFixture b;
    b.indx = 7; // stale index fields are kept as they are
    b.reserved = -2;
    b.beginMs = 2600;
    b.endMs = 4000;
    b.txt[0] = QStringLiteral("Home.");
    b.txt[2] = QStringLiteral("extra \u4e2d");
    b.txt[3] = QStringLiteral("four");
    b.txt[4] = QStringLiteral("five");
    STxtDilgFixture c;
    c.indx = 2;
    c.beginMs = -5;
    c.endMs = 90000;
    c.txt[1] = QStringLiteral("Nur \u00fcbersetzt");
    return {a, b, c};
}

// A negative aLength means the whole byte array. A non-negative one lets a test record a block
// length that differs from the bytes in the stream, such as the full fixture size over a cut
// prefix.
int LoadBytes(CDilgInfoTxtV2& aBlock, const QByteArray& aBytes, int aLength = -1)
{
    Stream s(ParlaTest::TmpStreamWith(aBytes, kOffset));
    return aBlock.LoadFromFileStream(s.get(), kOffset, aLength < 0 ? static_cast<int>(aBytes.size()) : aLength);
}

// Writes the block (forced) at offset 0 of a fresh stream and returns the stream's bytes.
QByteArray SavedBytes(CDilgInfoTxtV2& aBlock, int* aResult = nullptr)
{
    Stream s(tmpfile());
    // Room INT_MAX keeps the room check from refusing, and force writes even an unchanged block.
    const int res = aBlock.SaveToFileStream(s.get(), 0, INT_MAX, true);
    if (aResult)
        *aResult = res;
    return ParlaTest::StreamBytes(s.get());
}

TEST(DilgInfoTxtTest, LoadsEveryFieldAndWritesTheSameBytesBack)
{
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    CDilgInfoTxtV2 block;
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    EXPECT_FALSE(block.IsChanged());
    ASSERT_EQ(block.getDilgCount(), 3);
    EXPECT_EQ(block.getDilgBeginMs(1), 2600);
    EXPECT_EQ(block.getDilgEndMs(2), 90000);
    EXPECT_EQ(block.getDilgBeginMs(2), -5);
    EXPECT_EQ(block.getDilgOrigTxt(0), QStringLiteral("Where are you going?"));
    EXPECT_EQ(block.getDilgTranTxt(2), QStringLiteral("Nur \u00fcbersetzt"));
    EXPECT_TRUE(block.getDilgTranTxt(1).isEmpty());
    EXPECT_TRUE(block.HasDilgOrigTxt());
    EXPECT_TRUE(block.HasDilgTranTxt());
    EXPECT_TRUE(block.HasDilgExtTxt());

    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    // An unchanged loaded block reports exactly the length it was loaded with.
    EXPECT_EQ(len, fixture.size());
    // Texts 3 to 5, index and reserved fields survive a rebuild of the image.
    ASSERT_EQ(block.RefreshToMemFile(), 0);
    int res = -1;
    // The rebuilt image must equal the fixture byte for byte, including b's stale index 7 and
    // reserved -2.
    EXPECT_EQ(SavedBytes(block, &res), fixture);
    EXPECT_EQ(res, 0);
}

TEST(DilgInfoTxtTest, HasTextQueriesLookAtTheirOwnText)
{
    // Two default fixtures, and only dialogue 1 has text, in slot 1 (tran). So each Has query must
    // look at its own slot and not at "any text".
    std::vector<STxtDilgFixture> dilgs(2);
    dilgs[1].txt[1] = QStringLiteral("tran only");
    CDilgInfoTxtV2 block;
    ASSERT_EQ(LoadBytes(block, ParlaTest::TxtDilgBlockBytes(dilgs)), 0);
    EXPECT_FALSE(block.HasDilgOrigTxt());
    EXPECT_TRUE(block.HasDilgTranTxt());
    EXPECT_FALSE(block.HasDilgExtTxt());
}

TEST(DilgInfoTxtTest, EmptyBlockLoadsWithoutDialogues)
{
    CDilgInfoTxtV2 block;
    EXPECT_EQ(LoadBytes(block, ParlaTest::TxtDilgBlockBytes({})), 0);
    EXPECT_EQ(block.getDilgCount(), 0);
    EXPECT_FALSE(block.HasDilgOrigTxt());
}

TEST(DilgInfoTxtTest, HeaderVersionAndMagicAreChecked)
{
    struct Case {
        int16_t major, minor;
        int expected;
    };
    // Only version 1.0 loads. A higher minor, a higher major and 0.0 are all refused with
    // kMtrlErr_Version.
    const Case cases[] = {{1, 0, 0}, {1, 1, kMtrlErr_Version}, {2, 0, kMtrlErr_Version}, {0, 0, kMtrlErr_Version}};
    for (const Case& c : cases) {
        CDilgInfoTxtV2 block;
        EXPECT_EQ(LoadBytes(block, ParlaTest::TxtDilgBlockBytes(SampleDilgs(), {c.major, c.minor})), c.expected)
            << c.major << "." << c.minor;
    }
    QByteArray wrongMagic = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    // Byte 3 is the last of the four block magic bytes.
    wrongMagic[3] = 'X';
    CDilgInfoTxtV2 block;
    EXPECT_EQ(LoadBytes(block, wrongMagic), kMtrlErr_Format);
    QByteArray wrongItemMagic = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    // Offset 16 is where the first item starts, as StoredIndx also assumes. Zeroing its first byte
    // breaks the item magic and not the header.
    wrongItemMagic[16] = 0;
    EXPECT_EQ(LoadBytes(block, wrongItemMagic), kMtrlErr_Format);
}

TEST(DilgInfoTxtTest, FileFailuresGiveTheirCodes)
{
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    CDilgInfoTxtV2 block;
    Stream s(ParlaTest::TmpStreamWith(fixture));
    // Offset -1 cannot be sought, so the failure comes from the seek and not from parsing.
    EXPECT_EQ(block.LoadFromFileStream(s.get(), -1, fixture.size()), kMtrlErr_SeekRead);
    // The header promises more than the file holds.
    EXPECT_EQ(block.LoadFromFileStream(s.get(), 0, fixture.size() + 1), kMtrlErr_Read);
    // Fewer bytes than a header.
    EXPECT_EQ(block.LoadFromFileStream(s.get(), 0, 10), kMtrlErr_ProgBug);
}

TEST(DilgInfoTxtTest, BadIndexesChangeNothing)
{
    CDilgInfoTxtV2 block;
    ASSERT_EQ(LoadBytes(block, ParlaTest::TxtDilgBlockBytes(SampleDilgs())), 0);
    // -1 and 3 fall just outside the three loaded dialogues on each side, and 1000 is far outside.
    for (int indx : {-1, 3, 1000}) {
        EXPECT_TRUE(block.getDilgOrigTxt(indx).isEmpty());
        EXPECT_TRUE(block.getDilgTranTxt(indx).isEmpty());
        // Out-of-range reads answer -1 for times and an empty string for texts, and the setters
        // answer -1 without storing.
        EXPECT_EQ(block.getDilgBeginMs(indx), -1);
        EXPECT_EQ(block.getDilgEndMs(indx), -1);
        EXPECT_EQ(block.setDilgBeginMs(indx, 5), -1);
        EXPECT_EQ(block.setDilgEndMs(indx, 5), -1);
        EXPECT_EQ(block.setDilgOrigTxt(indx, QStringLiteral("x")), -1);
        EXPECT_EQ(block.setDilgTranTxt(indx, QStringLiteral("x")), -1);
    }
    // Refused setters must neither mark the block changed nor invalidate its image.
    EXPECT_FALSE(block.IsChanged());
    EXPECT_TRUE(block.IsImageValid());
}

TEST(DilgInfoTxtTest, BadIndexIsLoggedUnderTheAccessorsName)
{
    // The log goes into a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    const QByteArray logPath = QFile::encodeName(dir.filePath(QStringLiteral("appdbg.log")));
    ASSERT_EQ(g_DbgLogMain.OpenLogFile(logPath.constData()), 0);
    CDilgInfoTxtV2 block;
    // The block was never loaded, so its count is 0 and both -1 and 4 are out of range.
    block.getDilgOrigTxt(-1);
    block.setDilgEndMs(4, 0);
    // The log is closed before it is read, so the two error lines are in the file.
    g_DbgLogMain.CloseLogFile();
    QFile f(QString::fromUtf8(logPath));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains("Err: \t\tNmMtrlInfoV2::CDilgInfoTxtV2::getDilgOrigTxt:: Dilg indx out of range -1!\n"))
        << log.constData();
    EXPECT_TRUE(log.contains("Err: \t\tNmMtrlInfoV2::CDilgInfoTxtV2::setDilgEndMs:: Dilg indx out of range 4!\n"));
}

TEST(DilgInfoTxtTest, SettersMarkTheBlockChangedAndReachTheFile)
{
    CDilgInfoTxtV2 block;
    ASSERT_EQ(LoadBytes(block, ParlaTest::TxtDilgBlockBytes(SampleDilgs())), 0);
    EXPECT_EQ(block.setDilgBeginMs(0, 111), 0);
    EXPECT_TRUE(block.IsChanged());
    // After an edit the loaded image no longer stands, so the length and the save below come from
    // the edited records.
    EXPECT_FALSE(block.IsImageValid());
    block.setDilgEndMs(0, 222);
    block.setDilgOrigTxt(1, QStringLiteral("Longer text than before"));
    block.setDilgTranTxt(1, QStringLiteral("\u00e9"));

    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    Stream s(tmpfile());
    // The block is saved at offset 8 with exactly its own length as room and no forcing. It is
    // written only because it is changed.
    ASSERT_EQ(block.SaveToFileStream(s.get(), 8, len, false), 0);
    EXPECT_FALSE(block.IsChanged());

    CDilgInfoTxtV2 back;
    // The block is read back from the same stream and offset, with the length GetBlockLen gave.
    ASSERT_EQ(back.LoadFromFileStream(s.get(), 8, len), 0);
    EXPECT_EQ(back.getDilgBeginMs(0), 111);
    EXPECT_EQ(back.getDilgEndMs(0), 222);
    EXPECT_EQ(back.getDilgOrigTxt(1), QStringLiteral("Longer text than before"));
    EXPECT_EQ(back.getDilgTranTxt(1), QStringLiteral("\u00e9"));
    // b's texts 2 to 4 survive edits to its orig and tran text.
    EXPECT_TRUE(back.HasDilgExtTxt());
}

TEST(DilgInfoTxtTest, UnchangedBlockWritesNothingUnlessForced)
{
    CDilgInfoTxtV2 block;
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    Stream s(tmpfile());
    // An unchanged block is not forced here, so the save succeeds but leaves the stream empty.
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, INT_MAX, false), 0);
    EXPECT_TRUE(ParlaTest::StreamBytes(s.get()).isEmpty());
    // Forcing the save on the same stream writes the whole loaded image.
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, INT_MAX, true), 0);
    EXPECT_EQ(ParlaTest::StreamBytes(s.get()), fixture);
}

TEST(DilgInfoTxtTest, RoomSmallerThanTheBlockRefusesTheSave)
{
    CDilgInfoTxtV2 block;
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    // An edit is needed, or the unforced saves below would write nothing and never reach the room
    // check.
    block.setDilgBeginMs(0, 1);
    // Filler bytes show whether a refused save touched the stream.
    Stream s(ParlaTest::TmpStreamWith(QByteArray(300, 'z')));
    // One byte too little room refuses the save with kMtrlErr_ProgBug before anything is written.
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, fixture.size() - 1, false), kMtrlErr_ProgBug);
    EXPECT_EQ(ParlaTest::StreamBytes(s.get()), QByteArray(300, 'z'));
    EXPECT_TRUE(block.IsChanged()); // the next save tries again
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, fixture.size(), false), 0);
    EXPECT_FALSE(block.IsChanged());
}

// The index field of stored item i (all texts empty, so every item is 32 bytes).
int16_t StoredIndx(const QByteArray& aBlock, int i)
{
    // The offset is the 16-byte header, plus 32 bytes per earlier item, plus 4 for the index field
    // inside the item.
    const auto* p = reinterpret_cast<const uint8_t*>(aBlock.constData()) + 16 + 32 * i + 4;
    // The two bytes are put together little-endian, and the cast to int16_t keeps negative values
    // negative.
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

TEST(DilgInfoTxtTest, InsertAndDeleteClampTheirIndex)
{
    CDilgInfoTxtCreateV2 block;
    ASSERT_EQ(block.CreateDilgs(3), 0);
    for (int i = 0; i < 3; ++i)
        block.setDilgBeginMs(i, 100 * (i + 1)); // 100 200 300

    struct Step {
        bool insert;
        int indx;
        std::vector<int> begins; // begin times after the step
    };
    const Step steps[] = {
        {true, 99, {100, 200, 300, 0}},                                          // beyond the count: appended
        {true, -4, {0, 100, 200, 300, 0}},                                       // before 0: at the front
        {true, 2, {0, 100, 0, 200, 300, 0}}, {false, 99, {0, 100, 0, 200, 300}}, // beyond the count: the last goes
        {false, -3, {100, 0, 200, 300}},                                         // before 0: the first goes
        {false, 1, {100, 200, 300}},
    };
    for (const Step& st : steps) {
        // Out-of-range positions are clamped rather than refused, so every step returns 0.
        EXPECT_EQ(st.insert ? block.InsertDilg(st.indx) : block.DelDilg(st.indx), 0);
        std::vector<int> begins;
        for (int i = 0; i < block.getDilgCount(); ++i)
            begins.push_back(block.getDilgBeginMs(i));
        EXPECT_EQ(begins, st.begins) << (st.insert ? "insert " : "delete ") << st.indx;
    }
}

TEST(DilgInfoTxtTest, InsertKeepsStoredIndexesAndDeleteRenumbers)
{
    CDilgInfoTxtCreateV2 block;
    ASSERT_EQ(block.CreateDilgs(3), 0); // fresh records all carry index 0
    block.InsertDilg(1);                // the new one carries 1, the moved ones keep theirs
    // SavedBytes forces the write, and all texts are empty, so StoredIndx's fixed 32-byte stride
    // holds.
    QByteArray bytes = SavedBytes(block);
    EXPECT_EQ(StoredIndx(bytes, 0), 0);
    EXPECT_EQ(StoredIndx(bytes, 1), 1);
    EXPECT_EQ(StoredIndx(bytes, 2), 0);
    EXPECT_EQ(StoredIndx(bytes, 3), 0);
    block.DelDilg(0); // every moved record gets its new position
    bytes = SavedBytes(block);
    EXPECT_EQ(StoredIndx(bytes, 0), 0);
    EXPECT_EQ(StoredIndx(bytes, 1), 1);
    EXPECT_EQ(StoredIndx(bytes, 2), 2);
}

TEST(DilgInfoTxtTest, DeletingFromAnEmptyBlockLeavesItStorable)
{
    CDilgInfoTxtV2 block;
    // Deleting from an empty block returns 0, unlike the setters' -1 for a bad index.
    EXPECT_EQ(block.DelDilg(0), 0);
    EXPECT_EQ(block.getDilgCount(), 0);
    int res = -1;
    // A block that was never loaded must still produce bytes that load back.
    const QByteArray bytes = SavedBytes(block, &res);
    ASSERT_EQ(res, 0);
    CDilgInfoTxtV2 back;
    EXPECT_EQ(LoadBytes(back, bytes), 0);
    EXPECT_EQ(back.getDilgCount(), 0);
}

TEST(DilgInfoTxtTest, RecordArrayGrowsBy128OrByDoubling)
{
    struct Case {
        int created;       // CreateDilgs count; capacity is 10 more
        int grownCapacity; // capacity after inserting into the full array
    };
    // The capacity grows to 128 or to double the old capacity, whichever is larger. For example,
    // 54 created gives capacity 64, which doubles to 128. 60 created gives 70, which doubles to
    // 140. 200 created gives 210, which doubles to 420. 5 created gives 15, and 30 is below 128,
    // so the result is 128.
    const Case cases[] = {{-1, 128}, {5, 128}, {54, 128}, {60, 140}, {200, 420}};
    for (const Case& c : cases) {
        CDilgInfoTxtCreateV2 block;
        if (c.created >= 0) {
            ASSERT_EQ(block.CreateDilgs(c.created), 0);
        }
        const int capacity = block.GetCapacity();
        // Appending at the end fills the array exactly to its capacity.
        while (block.getDilgCount() < capacity)
            block.InsertDilg(block.getDilgCount());
        // Filling up to capacity must not grow the array yet.
        EXPECT_EQ(block.GetCapacity(), capacity) << c.created;
        // The first insert into a full array triggers the growth.
        block.InsertDilg(0);
        EXPECT_EQ(block.GetCapacity(), c.grownCapacity) << c.created;
        EXPECT_EQ(block.getDilgCount(), capacity + 1);
    }
}

TEST(DilgInfoTxtTest, ImageKeepsItsLengthAfterDeletionsAndStillReadsBack)
{
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    CDilgInfoTxtV2 block;
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    // Deleting position 0 twice leaves only c.
    block.DelDilg(0);
    block.DelDilg(0);
    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    // Deletions keep the image at its loaded length rather than shrinking it.
    EXPECT_EQ(len, fixture.size());
    int res = -1;
    const QByteArray bytes = SavedBytes(block, &res);
    ASSERT_EQ(res, 0);
    // The forced save still writes the full loaded length.
    EXPECT_EQ(bytes.size(), fixture.size());
    CDilgInfoTxtV2 back;
    ASSERT_EQ(LoadBytes(back, bytes), 0);
    ASSERT_EQ(back.getDilgCount(), 1);
    EXPECT_EQ(back.getDilgTranTxt(0), QStringLiteral("Nur \u00fcbersetzt"));
}

TEST(DilgInfoTxtTest, ValuesTheLayoutCannotHoldAreRefused)
{
    CDilgInfoTxtCreateV2 block;
    ASSERT_EQ(block.CreateDilgs(2), 0);
    // A text of 16383 UTF-16 units is accepted. One of 16384 units is refused with
    // kMtrlErr_Format, and the stored text stays empty.
    const QString longest(16383, QChar(0x4e2d));
    EXPECT_EQ(block.setDilgOrigTxt(0, longest), 0);
    EXPECT_EQ(block.setDilgTranTxt(1, QString(16384, QChar('a'))), kMtrlErr_Format);
    EXPECT_TRUE(block.getDilgTranTxt(1).isEmpty());

    int res = -1;
    const QByteArray bytes = SavedBytes(block, &res);
    ASSERT_EQ(res, 0);
    CDilgInfoTxtV2 back;
    ASSERT_EQ(LoadBytes(back, bytes), 0);
    EXPECT_EQ(back.getDilgOrigTxt(0), longest);

    // The count must be from 0 to 32767, and anything else is a format error.
    EXPECT_EQ(block.CreateDilgs(32768), kMtrlErr_Format);
    EXPECT_EQ(block.CreateDilgs(-1), kMtrlErr_Format);
    ASSERT_EQ(block.CreateDilgs(32767), 0);
    // At 32767 dialogues an insert is refused and the count stays, and after one delete there is
    // room again.
    EXPECT_EQ(block.InsertDilg(0), kMtrlErr_Format);
    EXPECT_EQ(block.getDilgCount(), 32767);
    EXPECT_EQ(block.DelDilg(0), 0);
    EXPECT_EQ(block.InsertDilg(0), 0);
}

TEST(DilgInfoTxtTest, TextsThatWouldPassTheBlockCapAreRefused)
{
    CDilgInfoTxtCreateV2 block;
    // 300 dialogues with two 16383-unit texts each would pass kMaxBlockLen, so a setter must
    // refuse one of them before the loop ends.
    ASSERT_EQ(block.CreateDilgs(300), 0);
    const QString longest(16383, QChar('x'));
    int refusedAt = -1;
    for (int i = 0; i < 300 && refusedAt < 0; ++i) {
        if (block.setDilgOrigTxt(i, longest) != 0 || block.setDilgTranTxt(i, longest) != 0)
            refusedAt = i;
    }
    ASSERT_GE(refusedAt, 0);
    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    // One 16383-unit text takes 32766 bytes. The refused text could not fit, so the accepted texts
    // leave the block within that many bytes of the cap.
    EXPECT_LE(len, CDilgInfoTxtV2::kMaxBlockLen);
    EXPECT_GT(len, CDilgInfoTxtV2::kMaxBlockLen - 32766);
    int res = -1;
    const QByteArray bytes = SavedBytes(block, &res);
    EXPECT_EQ(res, 0);
    CDilgInfoTxtV2 back;
    EXPECT_EQ(LoadBytes(back, bytes), 0);
}

TEST(DilgInfoTxtTest, ImpossibleCountsAndLengthsAreFormatErrors)
{
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    // Writes v little-endian into a copy of the fixture at pos. Offset 10 is the dialogue count,
    // and offset 16 + 16 is the first item's text length field.
    auto patched16 = [&](int pos, int16_t v) {
        QByteArray b = fixture;
        b[pos] = static_cast<char>(v & 0xff);
        b[pos + 1] = static_cast<char>((v >> 8) & 0xff);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        int length;
    };
    const Case cases[] = {
        {"negative count", patched16(10, -1), -1},
        {"count beyond the block", patched16(10, 30000), -1},
        {"negative text length", patched16(16 + 16, -2), -1},
        {"text running past the block", patched16(16 + 16, 32000), -1},
        {"negative block length", fixture, INT_MIN},
        {"block over 16 MiB", fixture, 16777217},
    };
    for (const Case& c : cases) {
        CDilgInfoTxtV2 block;
        Stream s(ParlaTest::TmpStreamWith(c.bytes));
        // A length of -1 stands for the real byte count. INT_MIN and 16 MiB + 1 test the recorded
        // length alone.
        const int length = c.length == -1 ? static_cast<int>(c.bytes.size()) : c.length;
        EXPECT_EQ(block.LoadFromFileStream(s.get(), 0, length), kMtrlErr_Format) << c.what;
    }
}

// A load result must be 0 or an error code from the kMtrlErr range, never any other value.
bool IsStatus(int aRes) { return aRes == 0 || (aRes >= kMtrlErr_First && aRes <= kMtrlErr_Last); }

TEST(DilgInfoTxtTest, EveryTruncatedPrefixFailsCleanly)
{
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    const std::vector<QByteArray> prefixes = ParlaTest::TruncatedCopies(fixture);
    // The prefix index is its length, and each prefix is loaded twice.
    for (size_t len = 0; len < prefixes.size(); ++len) {
        const QByteArray& prefix = prefixes[len];
        CDilgInfoTxtV2 asStored; // the header's length matches the cut block
        // With its own length as the recorded length, every cut block must fail with a real
        // status.
        const int res = LoadBytes(asStored, prefix);
        EXPECT_NE(res, 0) << len;
        EXPECT_TRUE(IsStatus(res)) << len;
        CDilgInfoTxtV2 cutFile; // the header promises the whole block, the file ends early
        // With the full length recorded but the stream cut short, the failure must be a read
        // error.
        EXPECT_EQ(LoadBytes(cutFile, prefix, fixture.size()), kMtrlErr_Read) << len;
    }
}

TEST(DilgInfoTxtTest, FlippedBytesLoadToAnErrorOrToABlockThatRoundTrips)
{
    const QByteArray fixture = ParlaTest::TxtDilgBlockBytes(SampleDilgs());
    // With a fixed seed, the damaged copies are the same on every run.
    const std::vector<QByteArray> copies = ParlaTest::RandomlyDamagedCopies(fixture, 20261214, 3000, 3);
    int loaded = 0;
    for (size_t round = 0; round < copies.size(); ++round) {
        const QByteArray& bytes = copies[round];
        CDilgInfoTxtV2 block;
        const int res = LoadBytes(block, bytes);
        // Damaged input may load or fail, but the result must be a status.
        ASSERT_TRUE(IsStatus(res)) << round;
        if (res != 0)
            continue;
        ++loaded;
        // The image is rebuilt from the loaded records, so what is saved is the writer's output
        // for whatever the damaged bytes produced.
        ASSERT_EQ(block.RefreshToMemFile(), 0) << round;
        int saveRes = -1;
        const QByteArray saved = SavedBytes(block, &saveRes);
        ASSERT_EQ(saveRes, 0) << round;
        CDilgInfoTxtV2 back;
        ASSERT_EQ(LoadBytes(back, saved), 0) << round;
        // Whatever loaded must survive rebuild, save and load with every time and text unchanged.
        ASSERT_EQ(back.getDilgCount(), block.getDilgCount());
        for (int i = 0; i < block.getDilgCount(); ++i) {
            ASSERT_EQ(back.getDilgBeginMs(i), block.getDilgBeginMs(i));
            ASSERT_EQ(back.getDilgEndMs(i), block.getDilgEndMs(i));
            ASSERT_EQ(back.getDilgOrigTxt(i), block.getDilgOrigTxt(i));
            ASSERT_EQ(back.getDilgTranTxt(i), block.getDilgTranTxt(i));
        }
    }
    EXPECT_GT(loaded, 0); // flips in times and texts load fine
}

} // namespace
