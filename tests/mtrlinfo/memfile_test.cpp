// The chunked memory files: the block memory file of the VobSub pictures and the memory
// image of the material file blocks share one chunk algorithm; both are checked here.
#include "foundation/core/MemFile.h"
#include "mtrlinfo/common/MemFileV2.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Each typed test runs once for each of the two memory file classes.
template <typename T>
class MemFileTest : public ::testing::Test {};

using MemFileTypes = ::testing::Types<NmDataBuf::CMemFile, NmDataBuf::CMemFileV2>;
TYPED_TEST_SUITE(MemFileTest, MemFileTypes);

// The two classes name their chunk count differently; these overloads let the typed tests compare
// it.
int ChunkCount(const NmDataBuf::CMemFile& f) { return f.GetBlockCount(); }
int ChunkCount(const NmDataBuf::CMemFileV2& f) { return f.GetChunkCount(); }

// A repeatable byte sequence depending on position and seed, so bytes copied to the wrong offset
// show up in comparisons.
std::vector<uint8_t> Pattern(int n, int seed = 1)
{
    std::vector<uint8_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>((i * 131 + seed * 7 + (i >> 8)) & 0xff);
    return v;
}

TYPED_TEST(MemFileTest, TwoFullChunksWrittenAndReadBackWhole)
{
    // 131072 bytes fill exactly two 65536-byte chunks with no partial third.
    TypeParam f(65536);
    const auto data = Pattern(2 * 65536);
    EXPECT_EQ(f.Write(data.data(), 131072), 131072);
    EXPECT_EQ(ChunkCount(f), 2);
    EXPECT_EQ(f.GetSize(), 131072);
    EXPECT_EQ(f.Tell(), 131072);

    std::vector<uint8_t> back(131072);
    ASSERT_EQ(f.Seek(0), 0);
    EXPECT_EQ(f.Read(back.data(), 131072), 131072);
    EXPECT_EQ(back, data);
}

TYPED_TEST(MemFileTest, WriteFarAheadAppendsTheChunksBetweenZeroed)
{
    TypeParam f(65536);
    const auto data = Pattern(10);
    // Seeking past the end succeeds; the write at 200000 then needs four chunks, since three hold
    // only 196608 bytes.
    ASSERT_EQ(f.Seek(200000), 0);
    EXPECT_EQ(f.Write(data.data(), 10), 10);
    EXPECT_EQ(ChunkCount(f), 4);
    EXPECT_EQ(f.GetSize(), 200010);

    std::vector<uint8_t> back(200010, 0xAA);
    f.Seek(0);
    ASSERT_EQ(f.Read(back.data(), 200010), 200010);
    // The buffer was filled with 0xAA, so these zeros come from the chunks added in front of the
    // written bytes.
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(back[i], 0) << i;
    EXPECT_EQ(std::vector<uint8_t>(back.begin() + 200000, back.end()), data);
}

TYPED_TEST(MemFileTest, ShrinkingKeepsTheBytesForALaterGrowth)
{
    TypeParam f(65536);
    const auto data = Pattern(100);
    f.Write(data.data(), 100);
    // Shrinking limits reads to 10 bytes, but growing back to 100 shows the old bytes again, so
    // the chunks are kept.
    ASSERT_EQ(f.SetSize(10), 0);
    std::vector<uint8_t> back(100);
    f.Seek(0);
    EXPECT_EQ(f.Read(back.data(), 100), 10);

    ASSERT_EQ(f.SetSize(100), 0);
    f.Seek(0);
    EXPECT_EQ(f.Read(back.data(), 100), 100);
    EXPECT_EQ(back, data);
}

TYPED_TEST(MemFileTest, ReadAtOrPastTheEndGivesNothingAndKeepsThePosition)
{
    TypeParam f(16);
    const auto data = Pattern(16);
    f.Write(data.data(), 16); // position ends exactly at the chunk's end
    uint8_t b[4];
    // A position at, just past or far past the end reads nothing and leaves the position where the
    // seek put it.
    for (int pos : {16, 17, 40}) {
        f.Seek(pos);
        EXPECT_EQ(f.Read(b, 4), 0) << pos;
        EXPECT_EQ(f.Tell(), pos);
    }
}

TYPED_TEST(MemFileTest, NegativePositionsAndSizesAreRefused)
{
    TypeParam f(16);
    const auto data = Pattern(20);
    f.Write(data.data(), 20);
    f.Seek(5);
    // A negative seek or size returns -1 and leaves the position at 5 and the size at 20.
    EXPECT_EQ(f.Seek(-1), -1);
    EXPECT_EQ(f.Tell(), 5);
    EXPECT_EQ(f.SetSize(-3), -1);
    EXPECT_EQ(f.GetSize(), 20);
    // A write after the refused seek lands at the old position, inside the chunks.
    const uint8_t x = 0x5A;
    EXPECT_EQ(f.Write(&x, 1), 1);
    std::vector<uint8_t> back(20);
    f.Seek(0);
    f.Read(back.data(), 20);
    EXPECT_EQ(back[5], 0x5A);
    // A negative length writes nothing and returns 0.
    EXPECT_EQ(f.Write(&x, -4), 0);
}

TYPED_TEST(MemFileTest, WriteEndingPastTheLargestPositionIsRefusedWhole)
{
    TypeParam f(65536);
    const auto data = Pattern(10);
    // The seek itself is accepted; only a write whose end would pass INT_MAX is refused, with no
    // chunk allocated and the size left at 0.
    ASSERT_EQ(f.Seek(INT_MAX - 5), 0);
    EXPECT_EQ(f.Write(data.data(), 10), 0);
    EXPECT_EQ(ChunkCount(f), 0);
    EXPECT_EQ(f.GetSize(), 0);
}

TYPED_TEST(MemFileTest, EmptyWriteRaisesTheSizeButReadStopsAtTheLastChunk)
{
    TypeParam f(16);
    const auto data = Pattern(4);
    f.Write(data.data(), 4);
    f.Seek(100);
    // A zero-length write at 100 raises the size to 100 without allocating, so the read below
    // stops at the end of the one 16-byte chunk.
    EXPECT_EQ(f.Write(data.data(), 0), 0);
    EXPECT_EQ(f.GetSize(), 100);
    EXPECT_EQ(ChunkCount(f), 1);
    std::vector<uint8_t> back(100);
    f.Seek(0);
    EXPECT_EQ(f.Read(back.data(), 100), 16);
}

// A plain model of the memory file: allocation in whole chunks, reads bounded
// by the logical size and the allocated chunks.
struct SModel {
    int chunk;
    int size = 0;
    int pos = 0;
    std::vector<uint8_t> bytes; // allocated chunks

    // Rounds n up to whole chunks and only grows, e.g. chunk 16 and n = 20 give two chunks, 32
    // bytes.
    void Cover(int64_t n)
    {
        const int64_t chunks = (n + chunk - 1) / chunk;
        if (static_cast<int64_t>(bytes.size()) < chunks * chunk)
            bytes.resize(chunks * chunk, 0);
    }
    int Read(uint8_t* out, int n)
    {
        // Reads end at the smaller of the logical size and the allocated bytes, as the memory file
        // does after an empty write far ahead.
        const int end = std::min<int>(size, static_cast<int>(bytes.size()));
        // Clamped at zero so a position past the end reads nothing instead of a negative count.
        const int count = std::max(0, std::min(n, end - pos));
        std::copy(bytes.begin() + pos, bytes.begin() + pos + count, out);
        pos += count;
        return count;
    }
    int Write(const uint8_t* in, int n)
    {
        // Only a positive length allocates, yet the position and size still move, so an empty
        // write past the end raises the size without chunks.
        if (n > 0) {
            Cover(static_cast<int64_t>(pos) + n);
            std::copy(in, in + n, bytes.begin() + pos);
        }
        pos += n;
        size = std::max(size, pos);
        return n;
    }
};

TYPED_TEST(MemFileTest, RandomOperationsMatchTheModel)
{
    // Chunk sizes of 1 and 3 put chunk boundaries inside almost every read and write.
    for (int chunk : {1, 3, 16, 64}) {
        std::mt19937 rng(1234u + chunk);
        TypeParam f(chunk);
        SModel m{chunk, 0, 0, {}};
        for (int step = 0; step < 3000; ++step) {
            const int op = rng() % 4;
            // Lengths reach three chunks plus four bytes so one call can cross several chunk
            // boundaries.
            const int n = rng() % (3 * chunk + 5);
            if (op == 0) {
                // Seeks reach up to two chunks past the logical size to make gaps that later
                // writes must fill with zeros.
                const int pos = rng() % (m.size + 2 * chunk + 1);
                ASSERT_EQ(f.Seek(pos), 0);
                m.pos = pos;
            } else if (op == 1) {
                const auto data = Pattern(n, step);
                ASSERT_EQ(f.Write(data.data(), n), m.Write(data.data(), n));
            } else if (op == 2) {
                std::vector<uint8_t> a(n + 1), b(n + 1);
                const int got = f.Read(a.data(), n);
                ASSERT_EQ(got, m.Read(b.data(), n)) << "chunk " << chunk << " step " << step;
                ASSERT_TRUE(std::equal(a.begin(), a.begin() + got, b.begin())) << step;
            } else if (step % 7 == 0) {
                const int size = rng() % (m.size + chunk + 1);
                ASSERT_EQ(f.SetSize(size), 0);
                m.Cover(size);
                m.size = size;
            }
            ASSERT_EQ(f.Tell(), m.pos);
            ASSERT_EQ(f.GetSize(), m.size);
            // After every step the allocated bytes must equal chunk count times chunk size, so
            // allocation is checked as well as contents.
            ASSERT_EQ(ChunkCount(f) * chunk, static_cast<int>(m.bytes.size()));
        }
    }
}

TEST(MemFileV2Test, WorksThroughTheFileInterface)
{
    // Used through the base file interface, so the calls below reach the class only through that
    // interface.
    std::unique_ptr<NmDataBuf::IFile> f(new NmDataBuf::CMemFileV2(NmDataBuf::CMemFileV2::kBlockChunkSize));
    const auto data = Pattern(70000);
    ASSERT_EQ(f->Seek(65530), 0);
    EXPECT_EQ(f->Write(data.data(), 70000), 70000);
    // The size is the start position plus the written length, 65530 + 70000 = 135530.
    EXPECT_EQ(f->GetSize(), 135530);
    EXPECT_EQ(f->Seek(-65530), -1);
    ASSERT_EQ(f->Seek(65530), 0);
    std::vector<uint8_t> back(70000);
    EXPECT_EQ(f->Read(back.data(), 70000), 70000);
    EXPECT_EQ(back, data);
}

} // namespace
