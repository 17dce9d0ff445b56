// The paragraph block "PRGH": loading, writing in place, split, merge and hostile input.
#include "foundation/dbglog/DbgLogMain.h"
#include "mtrlinfo/blocks/BlockPrgpV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "support/DamagedCopies.h"
#include "support/MtrlBytesWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <utility>

namespace {

using NmMtrlInfoV2::CBlockPrgpV2;
using ParlaTest::SPrgpFixture;

// Deleter for Stream: closes a temporary stream when it goes out of scope and skips a null
// pointer, because fclose on null is undefined.
struct StreamCloser {
    void operator()(FILE* f) const
    {
        if (f)
            fclose(f);
    }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;
using Ranges = std::vector<std::pair<int, int>>;

// LoadBytes writes the block at this offset inside its stream, so every load that goes through it
// reads from a nonzero file position rather than from the start.
constexpr int kOffset = 1024;

// Loads aBytes through a real FILE stream. A negative aLength passes the byte count itself. A
// larger aLength lets a test claim a block longer than the stream holds.
int LoadBytes(CBlockPrgpV2& aBlock, const QByteArray& aBytes, int aLength = -1)
{
    Stream s(ParlaTest::TmpStreamWith(aBytes, kOffset));
    return aBlock.LoadFromFileStream(s.get(), kOffset, aLength < 0 ? static_cast<int>(aBytes.size()) : aLength);
}

// Saves at offset 0 of a fresh tmpfile with INT_MAX as the room and returns the stream's contents.
// The final true makes an unchanged block write too, as the first test shows. The save status goes
// to aResult only when a pointer is given.
QByteArray SavedBytes(CBlockPrgpV2& aBlock, int* aResult = nullptr)
{
    Stream s(tmpfile());
    const int res = aBlock.SaveToFileStream(s.get(), 0, INT_MAX, true);
    if (aResult)
        *aResult = res;
    return ParlaTest::StreamBytes(s.get());
}

// Builds block bytes for paragraphs that carry only begin and end times; every other SPrgpFixture
// field keeps its default.
QByteArray BlockOf(const Ranges& aRanges)
{
    std::vector<SPrgpFixture> prgps;
    for (const auto& r : aRanges) {
        SPrgpFixture p;
        p.beginMs = r.first;
        p.endMs = r.second;
        prgps.push_back(p);
    }
    return ParlaTest::PrgpBlockBytes(prgps);
}

// Collects each paragraph's (begin, end) pair in index order, the form every test compares
// against.
Ranges RangesOf(CBlockPrgpV2& aBlock)
{
    Ranges out;
    for (int i = 0; i < aBlock.getPrgpCount(); ++i) {
        int b = 0, e = 0;
        aBlock.getPrgpTimeRange(i, b, e);
        out.emplace_back(b, e);
    }
    return out;
}

// Three paragraphs mixing empty, ASCII and non-ASCII texts in both text fields. The last one ends
// at 0, like the final paragraph of most fixtures here.
std::vector<SPrgpFixture> SamplePrgps()
{
    std::vector<SPrgpFixture> p(3);
    p[0] = {0, 1000, QStringLiteral("first"), QString()};
    p[1] = {1000, 5000, QString(), QStringLiteral("zweiter \u00e4")};
    p[2] = {5000, 0, QStringLiteral("\u4e2d"), QStringLiteral("x")};
    return p;
}

TEST(BlockPrgpTest, LoadsEveryFieldAndWritesTheSameBytesBack)
{
    // The round trip requires four things: no change flag after the load, a block length equal to
    // the byte count, a refresh, and a save that reproduces the exact bytes.
    const QByteArray fixture = ParlaTest::PrgpBlockBytes(SamplePrgps());
    CBlockPrgpV2 block;
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    EXPECT_FALSE(block.IsChanged());
    EXPECT_EQ(RangesOf(block), (Ranges{{0, 1000}, {1000, 5000}, {5000, 0}}));
    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    EXPECT_EQ(len, fixture.size());
    ASSERT_EQ(block.RefreshToMemFile(), 0); // the texts the program never sets survive
    int res = -1;
    EXPECT_EQ(SavedBytes(block, &res), fixture);
    EXPECT_EQ(res, 0);
}

TEST(BlockPrgpTest, BlockWithoutParagraphsLoadsAsOneOpenParagraph)
{
    CBlockPrgpV2 block;
    // An empty paragraph list is read as one paragraph from 0 to 0, and that is not counted as a
    // change.
    ASSERT_EQ(LoadBytes(block, ParlaTest::PrgpBlockBytes({})), 0);
    EXPECT_EQ(RangesOf(block), (Ranges{{0, 0}}));
    EXPECT_FALSE(block.IsChanged());
}

TEST(BlockPrgpTest, HeaderVersionAndMagicAreChecked)
{
    struct Case {
        int16_t major, minor;
        int expected;
    };
    // Only version 1.0 loads. Raising either the minor or the major number gives kMtrlErr_Version.
    const Case cases[] = {{1, 0, 0}, {1, 1, kMtrlErr_Version}, {2, 0, kMtrlErr_Version}};
    for (const Case& c : cases) {
        CBlockPrgpV2 block;
        EXPECT_EQ(LoadBytes(block, ParlaTest::PrgpBlockBytes(SamplePrgps(), {c.major, c.minor})), c.expected)
            << c.major << "." << c.minor;
    }
    CBlockPrgpV2 block;
    QByteArray bytes = ParlaTest::PrgpBlockBytes(SamplePrgps());
    // A damaged first byte of the block header is a format error.
    bytes[0] = 'p';
    EXPECT_EQ(LoadBytes(block, bytes), kMtrlErr_Format);
    bytes = ParlaTest::PrgpBlockBytes(SamplePrgps());
    bytes[16 + 3] = 0; // first item's magic
    EXPECT_EQ(LoadBytes(block, bytes), kMtrlErr_Format);
    // When the first item fails, the block ends with no paragraphs at all.
    EXPECT_EQ(block.getPrgpCount(), 0);
}

TEST(BlockPrgpTest, FailedItemKeepsTheParagraphsReadBeforeIt)
{
    QByteArray bytes = ParlaTest::PrgpBlockBytes(SamplePrgps());
    // The third item starts behind two item headers and the texts "first" and "zweiter ä".
    const int third = 16 + 20 + 10 + 20 + 18;
    // Guards the computed offset: if the fixture layout changes, the test stops here instead of
    // damaging an unrelated byte.
    ASSERT_EQ(static_cast<uint8_t>(bytes[third]), 0xFD);
    bytes[third] = 0;
    CBlockPrgpV2 block;
    EXPECT_EQ(LoadBytes(block, bytes), kMtrlErr_Format);
    // The load reports the error, yet the two paragraphs parsed before the bad item stay in the
    // list.
    EXPECT_EQ(RangesOf(block), (Ranges{{0, 1000}, {1000, 5000}}));
}

TEST(BlockPrgpTest, FileFailuresGiveTheirCodes)
{
    const QByteArray fixture = ParlaTest::PrgpBlockBytes(SamplePrgps());
    CBlockPrgpV2 block;
    Stream s(ParlaTest::TmpStreamWith(fixture));
    // Offset -1 fails at the seek, and a length one past the stream's end fails at the read.
    // Length 15, one byte short of the 16 header bytes used in the other tests' arithmetic, is
    // reported as kMtrlErr_ProgBug rather than as a format error.
    EXPECT_EQ(block.LoadFromFileStream(s.get(), -1, fixture.size()), kMtrlErr_SeekRead);
    EXPECT_EQ(block.LoadFromFileStream(s.get(), 0, fixture.size() + 1), kMtrlErr_Read);
    EXPECT_EQ(block.LoadFromFileStream(s.get(), 0, 15), kMtrlErr_ProgBug);
}

TEST(BlockPrgpTest, BadIndexesGiveEmptyOutputsAndChangeNothing)
{
    CBlockPrgpV2 block;
    ASSERT_EQ(LoadBytes(block, BlockOf({{0, 1000}, {1000, 4000}})), 0);
    // Checks a negative index, the first index past the end (the count, 2) and one far beyond it.
    for (int indx : {-1, 2, 50}) {
        int b = 7, e = 7;
        EXPECT_EQ(block.getPrgpTimeRange(indx, b, e), -1);
        // Even on failure the outputs are overwritten with 0, not left at 7.
        EXPECT_EQ(b, 0);
        EXPECT_EQ(e, 0);
        int ms = 7;
        EXPECT_EQ(block.getPrgpBeginMs(indx, ms), -1);
        EXPECT_EQ(ms, 0);
        EXPECT_EQ(block.getPrgpEndMs(indx, ms), -1);
        EXPECT_EQ(ms, 4000); // the last paragraph's end
        EXPECT_EQ(block.setPrgpTimeRange(indx, 1, 2), -1);
        EXPECT_EQ(block.setPrgpBeginMs(indx, 1), -1);
        EXPECT_EQ(block.setPrgpEndMs(indx, 1), -1);
        EXPECT_EQ(block.InsertPrgp(indx, 500), -1);
        EXPECT_EQ(block.MergePrgp(indx, 1), -1);
        EXPECT_EQ(block.MergePrgp(0, indx), -1);
    }
    // None of the rejected calls altered the list, the change flag or the image.
    EXPECT_EQ(RangesOf(block), (Ranges{{0, 1000}, {1000, 4000}}));
    EXPECT_FALSE(block.IsChanged());
    EXPECT_TRUE(block.IsImageValid());

    // With no paragraphs there is no last end to report, so ms gets 0.
    CBlockPrgpV2 empty;
    int ms = 7;
    EXPECT_EQ(empty.getPrgpEndMs(0, ms), -1);
    EXPECT_EQ(ms, 0);
}

TEST(BlockPrgpTest, BadIndexIsLoggedByTheCheckAndTheAccessor)
{
    // Logs into a temporary directory. The expected text shows that the index check logs first,
    // with the count as max, and the accessor then logs its own line.
    QTemporaryDir dir;
    const QByteArray logPath = QFile::encodeName(dir.filePath(QStringLiteral("appdbg.log")));
    ASSERT_EQ(g_DbgLogMain.OpenLogFile(logPath.constData()), 0);
    CBlockPrgpV2 block;
    block.CreatePrgps(2);
    int ms = 0;
    block.getPrgpEndMs(5, ms);
    g_DbgLogMain.CloseLogFile();
    QFile f(QString::fromUtf8(logPath));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(
        log.contains("Err: \tNmMtrlInfoV2::CBlockPrgpV2::CheckPrgpIndxValid:: Prgp indx out of range 5 max(2)!\n"
                     "Err: \tNmMtrlInfoV2::CBlockPrgpV2::getPrgpEndMs:: Prgp indx out of range 5!\n"))
        << log.constData();
}

TEST(BlockPrgpTest, SplitsAParagraphAtATime)
{
    struct Case {
        Ranges before;
        int indx, ms;
        Ranges after;
    };
    // The cases split a middle paragraph, the last paragraph whose end is 0, and a lone paragraph.
    // For (1, 3000), {1000,5000} becomes {1000,3000} followed by a new {3000,5000}, so the old
    // paragraph ends at ms and the new one takes the old end.
    const Case cases[] = {
        {{{0, 1000}, {1000, 5000}, {5000, 0}}, 1, 3000, {{0, 1000}, {1000, 3000}, {3000, 5000}, {5000, 0}}},
        {{{0, 1000}, {1000, 5000}, {5000, 0}}, 2, 8000, {{0, 1000}, {1000, 5000}, {5000, 8000}, {8000, 0}}},
        {{{0, 0}}, 0, 4000, {{0, 4000}, {4000, 0}}},
    };
    for (const Case& c : cases) {
        CBlockPrgpV2 block;
        ASSERT_EQ(LoadBytes(block, BlockOf(c.before)), 0);
        EXPECT_EQ(block.InsertPrgp(c.indx, c.ms), 0);
        EXPECT_EQ(RangesOf(block), c.after);
        EXPECT_TRUE(block.IsChanged());
        int res = -1;
        // Saving and reloading gives the same ranges, so the written image follows the longer
        // list.
        const QByteArray saved = SavedBytes(block, &res);
        ASSERT_EQ(res, 0);
        CBlockPrgpV2 back;
        ASSERT_EQ(LoadBytes(back, saved), 0);
        EXPECT_EQ(RangesOf(back), c.after);
    }
}

TEST(BlockPrgpTest, SplittingAnEmptyListMakesTwoParagraphsAndLeavesTheFlags)
{
    CBlockPrgpV2 block;
    ASSERT_EQ(LoadBytes(block, ParlaTest::PrgpBlockBytes(SamplePrgps())), 0);
    block.ClearPrgps(); // as when the material is closed
    EXPECT_EQ(block.InsertPrgp(0, 5000), 0);
    EXPECT_EQ(RangesOf(block), (Ranges{{0, 5000}, {5000, 0}}));
    // Inserting into a cleared list creates both paragraphs but leaves the change flag false.
    EXPECT_FALSE(block.IsChanged());
    // The image follows the list all the same, not the paragraphs loaded before.
    int res = -1;
    const QByteArray saved = SavedBytes(block, &res);
    ASSERT_EQ(res, 0);
    CBlockPrgpV2 back;
    ASSERT_EQ(LoadBytes(back, saved), 0);
    EXPECT_EQ(RangesOf(back), (Ranges{{0, 5000}, {5000, 0}}));
}

TEST(BlockPrgpTest, MergesARunIntoItsFirstParagraph)
{
    // MergePrgp(first, last) keeps paragraph first with its own begin, gives it last's end and
    // removes the rest of the run. For (1, 3), {100,200} becomes {100,400}. For (0, 4), 0 and the
    // final end 0 give {0,0}.
    const Ranges five{{0, 100}, {100, 200}, {200, 300}, {300, 400}, {400, 0}};
    struct Case {
        int first, last;
        Ranges after;
    };
    const Case cases[] = {
        {1, 3, {{0, 100}, {100, 400}, {400, 0}}},
        {0, 4, {{0, 0}}},
        {3, 4, {{0, 100}, {100, 200}, {200, 300}, {300, 0}}},
    };
    for (const Case& c : cases) {
        CBlockPrgpV2 block;
        const QByteArray fixture = BlockOf(five);
        ASSERT_EQ(LoadBytes(block, fixture), 0);
        EXPECT_EQ(block.MergePrgp(c.first, c.last), 0);
        EXPECT_EQ(RangesOf(block), c.after);
        // The image keeps its longer length and still reads back.
        int len = 0;
        ASSERT_EQ(block.GetBlockLen(len), 0);
        EXPECT_EQ(len, fixture.size());
        int res = -1;
        const QByteArray saved = SavedBytes(block, &res);
        ASSERT_EQ(res, 0);
        CBlockPrgpV2 back;
        ASSERT_EQ(LoadBytes(back, saved), 0);
        EXPECT_EQ(RangesOf(back), c.after);
    }
}

TEST(BlockPrgpTest, FindsTheParagraphOfATime)
{
    CBlockPrgpV2 block;
    EXPECT_EQ(block.GetPrgpIndxByMs(1234), 0); // no paragraphs
    ASSERT_EQ(LoadBytes(block, BlockOf({{100, 1000}, {1000, 5000}, {5000, 9000}})), 0);
    // A time inside a range maps to that paragraph, and a boundary time such as 1000 goes to the
    // later one. A time before the first begin (50) or after the last end (100000) maps to the
    // last index, 2.
    const std::pair<int, int> cases[] = {
        {100, 0}, {999, 0}, {1000, 1}, {4999, 1}, {5000, 2}, {9000, 2}, {100000, 2}, {50, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(block.GetPrgpIndxByMs(c.first), c.second) << c.first;
}

TEST(BlockPrgpTest, CreatesParagraphsWithOpenEnds)
{
    CBlockPrgpV2 block;
    // A count of zero is accepted and sets no flag. Three new paragraphs each get {0,-1} and do
    // set the flag.
    EXPECT_EQ(block.CreatePrgps(0), 0);
    EXPECT_EQ(block.getPrgpCount(), 0);
    EXPECT_FALSE(block.IsChanged());
    EXPECT_EQ(block.CreatePrgps(3), 0);
    EXPECT_EQ(RangesOf(block), (Ranges{{0, -1}, {0, -1}, {0, -1}}));
    EXPECT_TRUE(block.IsChanged());
    for (int i = 0; i < 3; ++i)
        block.setPrgpTimeRange(i, 1000 * i, 1000 * (i + 1));
    Stream s(tmpfile());
    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    // Paragraphs without texts need 16 + 3 * 20 = 76 bytes.
    EXPECT_EQ(len, 16 + 3 * 20);
    // Saved at offset 1024 with 2048 bytes of room, then read back from the same stream at that
    // offset.
    ASSERT_EQ(block.SaveToFileStream(s.get(), 1024, 2048, true), 0);
    CBlockPrgpV2 back;
    ASSERT_EQ(back.LoadFromFileStream(s.get(), 1024, len), 0);
    EXPECT_EQ(RangesOf(back), (Ranges{{0, 1000}, {1000, 2000}, {2000, 3000}}));
}

TEST(BlockPrgpTest, SaveWritesOnlyWhenChangedAndWithinTheRoom)
{
    const QByteArray fixture = BlockOf({{0, 1000}, {1000, 0}});
    CBlockPrgpV2 block;
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    Stream s(ParlaTest::TmpStreamWith(QByteArray(200, 'z')));
    // With the final argument false and nothing changed, nothing is written, so the 200 'z' bytes
    // stay.
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, 1024, false), 0);
    EXPECT_EQ(ParlaTest::StreamBytes(s.get()), QByteArray(200, 'z'));

    block.setPrgpEndMs(1, 7000);
    // Room one byte short of the block is refused as kMtrlErr_ProgBug. The stream is untouched and
    // the change is kept for a later save.
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, fixture.size() - 1, false), kMtrlErr_ProgBug);
    EXPECT_EQ(ParlaTest::StreamBytes(s.get()), QByteArray(200, 'z'));
    EXPECT_TRUE(block.IsChanged());
    // Room exactly equal to the block length is enough, and a successful save clears the change
    // flag.
    EXPECT_EQ(block.SaveToFileStream(s.get(), 0, fixture.size(), false), 0);
    EXPECT_FALSE(block.IsChanged());
    CBlockPrgpV2 back;
    ASSERT_EQ(back.LoadFromFileStream(s.get(), 0, fixture.size()), 0);
    EXPECT_EQ(RangesOf(back), (Ranges{{0, 1000}, {1000, 7000}}));
}

TEST(BlockPrgpTest, LoadingASmallerBlockDropsTheLongerImageOfTheLastOne)
{
    CBlockPrgpV2 block;
    ASSERT_EQ(LoadBytes(block, ParlaTest::PrgpBlockBytes(SamplePrgps())), 0);
    const QByteArray small = BlockOf({{0, 0}});
    // Reloading a block of a different size must resize the image, not overlay the new bytes on
    // the three-paragraph one.
    ASSERT_EQ(LoadBytes(block, small), 0);
    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    EXPECT_EQ(len, small.size());
    EXPECT_EQ(SavedBytes(block), small);
}

TEST(BlockPrgpTest, ChangesTheLayoutCannotHoldAreRefused)
{
    CBlockPrgpV2 block;
    // 32768 paragraphs are refused and 32767 accepted. After that, one more insert is refused and
    // the count stays put.
    EXPECT_EQ(block.CreatePrgps(32768), kMtrlErr_Format);
    ASSERT_EQ(block.CreatePrgps(32767), 0);
    EXPECT_EQ(block.InsertPrgp(0, 10), kMtrlErr_Format);
    EXPECT_EQ(block.getPrgpCount(), 32767);
    int len = 0;
    ASSERT_EQ(block.GetBlockLen(len), 0);
    // 16 + 32767 * 20 = 655356 bytes, still below the cap, so the count limit is what stopped the
    // insert.
    EXPECT_EQ(len, 16 + 32767 * 20);

    // Paragraphs with the longest texts leave little room under the 1 MiB cap.
    std::vector<SPrgpFixture> big(15);
    for (SPrgpFixture& p : big) {
        p.txt1 = QString(16383, QChar('a'));
        p.txt2 = QString(16383, QChar('b'));
    }
    const QByteArray fixture = ParlaTest::PrgpBlockBytes(big);
    ASSERT_LE(fixture.size(), CBlockPrgpV2::kMaxBlockLen);
    ASSERT_EQ(LoadBytes(block, fixture), 0);
    int res = 0;
    int inserted = 0;
    // Inserts until refused. The expected total assumes each insert adds a 20-byte item without
    // texts, so it is the free room under kMaxBlockLen divided by 20, rounded down.
    while ((res = block.InsertPrgp(0, inserted)) == 0)
        ++inserted;
    EXPECT_EQ(res, kMtrlErr_Format);
    EXPECT_EQ(inserted, (CBlockPrgpV2::kMaxBlockLen - fixture.size()) / 20);
    int saveRes = -1;
    const QByteArray saved = SavedBytes(block, &saveRes);
    ASSERT_EQ(saveRes, 0);
    EXPECT_LE(saved.size(), CBlockPrgpV2::kMaxBlockLen);
    CBlockPrgpV2 back;
    EXPECT_EQ(LoadBytes(back, saved), 0);
    EXPECT_EQ(back.getPrgpCount(), 15 + inserted);
}

TEST(BlockPrgpTest, ImpossibleCountsAndLengthsAreFormatErrors)
{
    const QByteArray fixture = ParlaTest::PrgpBlockBytes(SamplePrgps());
    // Returns a copy of the fixture with v written low byte first at pos.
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
    // Each case breaks one limit: a count or a text length out of range at the header positions
    // its name gives, or a claimed block length below zero or one byte over 1 MiB (1048576).
    const Case cases[] = {
        {"negative count", patched16(10, -3), -1},
        {"count beyond the block", patched16(10, 32767), -1},
        {"negative text length", patched16(16 + 14, -1), -1},
        {"text running past the block", patched16(16 + 12, 30000), -1},
        {"negative block length", fixture, -16},
        {"block over 1 MiB", fixture, 1048577},
    };
    for (const Case& c : cases) {
        CBlockPrgpV2 block;
        Stream s(ParlaTest::TmpStreamWith(c.bytes));
        // A length of -1 in a case means the copy's own size is used.
        const int length = c.length == -1 ? static_cast<int>(c.bytes.size()) : c.length;
        EXPECT_EQ(block.LoadFromFileStream(s.get(), 0, length), kMtrlErr_Format) << c.what;
    }
}

// True for success or any code within the kMtrlErr range, so a load that returns anything else
// fails the tests that use it.
bool IsStatus(int aRes) { return aRes == 0 || (aRes >= kMtrlErr_First && aRes <= kMtrlErr_Last); }

TEST(BlockPrgpTest, EveryTruncatedPrefixFailsCleanly)
{
    const QByteArray fixture = ParlaTest::PrgpBlockBytes(SamplePrgps());
    const std::vector<QByteArray> prefixes = ParlaTest::TruncatedCopies(fixture);
    for (size_t len = 0; len < prefixes.size(); ++len) {
        const QByteArray& prefix = prefixes[len];
        CBlockPrgpV2 asStored;
        const int res = LoadBytes(asStored, prefix);
        // A prefix loaded with only its own length must fail, and with a known code.
        EXPECT_NE(res, 0) << len;
        EXPECT_TRUE(IsStatus(res)) << len;
        CBlockPrgpV2 cutFile;
        // Claiming the full length over a shorter stream must fail at the read, before any
        // parsing.
        EXPECT_EQ(LoadBytes(cutFile, prefix, fixture.size()), kMtrlErr_Read) << len;
    }
}

TEST(BlockPrgpTest, FlippedBytesLoadToAnErrorOrToABlockThatRoundTrips)
{
    const QByteArray fixture = ParlaTest::PrgpBlockBytes(SamplePrgps());
    const std::vector<QByteArray> copies = ParlaTest::RandomlyDamagedCopies(fixture, 1214, 3000, 3);
    int loaded = 0;
    for (size_t round = 0; round < copies.size(); ++round) {
        const QByteArray& bytes = copies[round];
        CBlockPrgpV2 block;
        const int res = LoadBytes(block, bytes);
        ASSERT_TRUE(IsStatus(res)) << round;
        // Copies that fail to load only need to return a known code.
        if (res != 0)
            continue;
        ++loaded;
        block.setPrgpBeginMs(0, 1); // force a rebuild from the list
        int saveRes = -1;
        const QByteArray saved = SavedBytes(block, &saveRes);
        ASSERT_EQ(saveRes, 0) << round;
        CBlockPrgpV2 back;
        ASSERT_EQ(LoadBytes(back, saved), 0) << round;
        // The rebuilt image must read back to exactly the ranges that the damaged copy loaded as.
        ASSERT_EQ(RangesOf(back), RangesOf(block)) << round;
    }
    // At least one damaged copy must load, or the round-trip half of the test never runs.
    EXPECT_GT(loaded, 0);
}

} // namespace
