/*
 * Builds material block bytes for tests with a chainable little-endian writer, and wraps bytes in
 * temporary C streams so that stream-based readers can be fed and their writes read back. Each
 * block writer emits a fixed header, then for each item a magic, fixed fields, text lengths and
 * the texts.
 */
#include "support/MtrlBytesWriter.h"

namespace ParlaTest {

CLeBytesWriter& CLeBytesWriter::U8(uint8_t v)
{
    m_Bytes.append(static_cast<char>(v));
    return *this;
}

CLeBytesWriter& CLeBytesWriter::I16(int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    // Goes through uint16_t, so -2 becomes FE FF.
    return U8(u & 0xff).U8(u >> 8);
}

CLeBytesWriter& CLeBytesWriter::U32(uint32_t v)
{
    return U8(v & 0xff).U8((v >> 8) & 0xff).U8((v >> 16) & 0xff).U8(v >> 24);
}

CLeBytesWriter& CLeBytesWriter::I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }

CLeBytesWriter& CLeBytesWriter::Raw(const QByteArray& aBytes)
{
    m_Bytes.append(aBytes);
    return *this;
}

CLeBytesWriter& CLeBytesWriter::Zeros(int n)
{
    m_Bytes.append(QByteArray(n, '\0'));
    return *this;
}

CLeBytesWriter& CLeBytesWriter::Utf16(const QString& aStr)
{
    for (QChar c : aStr) {
        // Writes code units, so a character outside the BMP writes two units, matching the 2 *
        // size() of Utf16ByteLen.
        const uint16_t u = c.unicode();
        U8(u & 0xff).U8(u >> 8);
    }
    return *this;
}

int16_t Utf16ByteLen(const QString& aStr) { return static_cast<int16_t>(2 * aStr.size()); }

QByteArray TxtDilgBlockBytes(const std::vector<STxtDilgFixture>& aDilgs, SBlockVersion aVer)
{
    CLeBytesWriter w;
    // 16-byte header: tag, major, minor, header length 16, item count and four zero bytes.
    w.Raw("MTTH").I16(aVer.major).I16(aVer.minor).I16(16).I16(static_cast<int16_t>(aDilgs.size())).U32(0);
    for (const STxtDilgFixture& d : aDilgs) {
        w.U8(0xED).U8(0xDC).U8(0xCB).U8(0xBA);
        w.I16(d.indx).I16(d.reserved).I32(d.beginMs).I32(d.endMs);
        for (const QString& t : d.txt)
            w.I16(Utf16ByteLen(t));
        w.Zeros(6);
        for (const QString& t : d.txt)
            w.Utf16(t);
    }
    return w.Bytes();
}

QByteArray PrgpBlockBytes(const std::vector<SPrgpFixture>& aPrgps, SBlockVersion aVer)
{
    CLeBytesWriter w;
    w.Raw("PRGH").I16(aVer.major).I16(aVer.minor).I16(16).I16(static_cast<int16_t>(aPrgps.size())).U32(0);
    for (const SPrgpFixture& p : aPrgps) {
        w.U8(0xFD).U8(0xDB).U8(0xB9).U8(0x97);
        // 4 + 4 + 4 + 2 + 2 + 4 fields, which with the magic make the 20-byte item header.
        w.I32(p.beginMs).I32(p.endMs).I16(Utf16ByteLen(p.txt1)).I16(Utf16ByteLen(p.txt2)).U32(0);
        w.Utf16(p.txt1).Utf16(p.txt2);
    }
    return w.Bytes();
}

FILE* TmpStreamWith(const QByteArray& aContent, int aOffset)
{
    FILE* f = tmpfile();
    if (!f)
        return nullptr;
    const QByteArray all = QByteArray(aOffset, '\0') + aContent;
    // Empty content skips the write; a short write closes the stream and returns nullptr.
    if (!all.isEmpty() && fwrite(all.constData(), 1, all.size(), f) != static_cast<size_t>(all.size())) {
        fclose(f);
        return nullptr;
    }
    fflush(f);
    // Rewound so the reader starts at byte 0, before the zero padding.
    rewind(f);
    return f;
}

QByteArray StreamBytes(FILE* aStream)
{
    QByteArray out;
    // Flushed so buffered writes are in the file before it is read from the start.
    fflush(aStream);
    if (fseek(aStream, 0, SEEK_SET) != 0)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, aStream)) > 0)
        out.append(buf, static_cast<qsizetype>(n));
    return out;
}

} // namespace ParlaTest
