// UTF-16 strings of the material files on C streams and on memory files.
#include "mtrlinfo/common/MemFileV2.h"
#include "mtrlinfo/common/WStrIO.h"
#include "support/MtrlBytesWriter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using NmMtrlInfoCommon::ReadWStr;
using NmMtrlInfoCommon::WriteWStr;

struct StreamCloser {
    void operator()(FILE* f) const
    {
        if (f)
            fclose(f);
    }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

// "aé中" plus a surrogate pair: units 0061 00E9 4E2D D83D DE00.
const QString kSample = QStringLiteral("a\u00e9\u4e2d") + QString::fromUcs4(U"\U0001F600");
const QByteArray kSampleLe = QByteArray::fromHex("6100e9002d4e3dd800de");

TEST(WStrTest, WritesLittleEndianUnitsWithoutTerminator)
{
    Stream s(tmpfile());
    // With a byte length of 10 the five units are written as exactly ten little-endian bytes, and
    // no terminator follows them.
    EXPECT_EQ(WriteWStr(s.get(), 10, kSample), 0);
    EXPECT_EQ(ParlaTest::StreamBytes(s.get()), kSampleLe);

    // 65536 is one chunk large enough for the whole string, so this write does not cross into a
    // second chunk.
    NmDataBuf::CMemFileV2 m(65536);
    EXPECT_EQ(WriteWStr(&m, 10, kSample), 0);
    // A size of 10 rather than 12 confirms that no terminating unit was appended.
    EXPECT_EQ(m.GetSize(), 10);
    QByteArray back(10, '\0');
    // Writing leaves the position at the end, so it must be moved back to 0 before the bytes can
    // be read back.
    m.Seek(0);
    m.Read(back.data(), 10);
    EXPECT_EQ(back, kSampleLe);
}

// Each case reads byteLen bytes from a stream holding the ten sample bytes followed by "xyz". The
// trailing bytes show that reading stops at byteLen and not at the end of the data, and an odd
// length such as 7 yields 7 / 2 = 3 units.
TEST(WStrTest, ReadsByteLengthIntoHalfAsManyUnits)
{
    struct Case {
        int byteLen;
        QString expected;
    };
    const Case cases[] = {
        {10, kSample},
        {6, kSample.left(3)},
        {7, kSample.left(3)}, // the odd last byte is read and dropped
        {0, QString()},
    };
    for (const Case& c : cases) {
        Stream s(ParlaTest::TmpStreamWith(kSampleLe + "xyz"));
        // The string starts as "old", so each case shows it is replaced, including length 0, which
        // gives an empty QString.
        QString str = QStringLiteral("old");
        EXPECT_EQ(ReadWStr(s.get(), c.byteLen, str), 0) << c.byteLen;
        EXPECT_EQ(str, c.expected) << c.byteLen;
        // The position advances by the full byte length, including the dropped odd byte: 7 leaves
        // ftell at 7, not 6.
        EXPECT_EQ(ftell(s.get()), c.byteLen);

        // With chunks of 4 bytes, the ten bytes span three chunks, so the read must gather units
        // across chunk edges.
        NmDataBuf::CMemFileV2 m(4); // small chunks: the string spans several
        m.Write(kSampleLe.constData(), kSampleLe.size());
        m.Seek(0);
        str = QStringLiteral("old");
        EXPECT_EQ(ReadWStr(&m, c.byteLen, str), 0) << c.byteLen;
        EXPECT_EQ(str, c.expected) << c.byteLen;
        EXPECT_EQ(m.Tell(), c.byteLen);
    }
}

TEST(WStrTest, ShortOrNegativeReadLeavesTheStringUnchanged)
{
    // Lengths 12 and 100000 ask for more than the ten bytes present, and -2 is negative. Each
    // returns -1 and leaves "keep" untouched.
    for (int byteLen : {12, 100000, -2}) {
        Stream s(ParlaTest::TmpStreamWith(kSampleLe));
        QString str = QStringLiteral("keep");
        EXPECT_EQ(ReadWStr(s.get(), byteLen, str), -1) << byteLen;
        EXPECT_EQ(str, QStringLiteral("keep"));

        NmDataBuf::CMemFileV2 m(65536);
        m.Write(kSampleLe.constData(), kSampleLe.size());
        m.Seek(0);
        EXPECT_EQ(ReadWStr(&m, byteLen, str), -1) << byteLen;
        EXPECT_EQ(str, QStringLiteral("keep"));
    }
}

TEST(WStrTest, WriteRefusesLengthsTheStringCannotFill)
{
    // 12 bytes would need six units but the sample has five, and -2 is negative. Both return -1
    // before any byte reaches the stream or the memory file.
    for (int byteLen : {12, -2}) {
        Stream s(tmpfile());
        EXPECT_EQ(WriteWStr(s.get(), byteLen, kSample), -1) << byteLen;
        EXPECT_TRUE(ParlaTest::StreamBytes(s.get()).isEmpty());
        NmDataBuf::CMemFileV2 m(65536);
        EXPECT_EQ(WriteWStr(&m, byteLen, kSample), -1) << byteLen;
        EXPECT_EQ(m.GetSize(), 0);
    }
    // Length 0 writes nothing, whatever the string.
    Stream s(tmpfile());
    EXPECT_EQ(WriteWStr(s.get(), 0, kSample), 0);
    EXPECT_TRUE(ParlaTest::StreamBytes(s.get()).isEmpty());
}

TEST(WStrTest, ShortWriteOnAStreamFails)
{
    // A stream opened for reading takes no bytes.
    Stream s(fopen("/dev/null", "rb"));
    ASSERT_TRUE(s);
    // fwrite on a read-only stream writes fewer than 10 bytes, and WriteWStr reports that as -1.
    EXPECT_EQ(WriteWStr(s.get(), 10, kSample), -1);
}

} // namespace
