/*
 * Assembles a dialogue block byte for byte from a fixture. The dialogue records and the picture
 * index are written into separate buffers first, so their lengths are known when the layout is
 * computed. Next comes a 312-byte header that records that layout. Finally the header, the
 * dialogues, the index and the picture data are joined, with zero padding up to each computed
 * offset. The little-endian helpers read or overwrite fields of the finished bytes in place.
 */
#include "support/SubPictureBlockWriter.h"

#include "support/MtrlBytesWriter.h"

namespace ParlaTest {

namespace {

// The size rounds up to a multiple of 1024: 1 and 1024 both give 1024, but 0 gives 0.
int RoundUp1024(int n) { return (n + 1023) / 1024 * 1024; }

void StreamTxt(CLeBytesWriter& w, const QString& s)
{
    // A fixed slot of 16 UTF-16 units is filled, with at most 15 characters and the rest zeros:
    // "en" is followed by 28 zero bytes.
    const QString cut = s.left(15);
    w.Utf16(cut).Zeros(2 * (16 - int(cut.size())));
}

} // namespace

QByteArray SubPictureBlockBytes(const SSubPictureBlockFixture& fix, SSubPictureBlockLayout* layout)
{
    CLeBytesWriter dilgs;
    for (const SSubPictureDilgFixture& d : fix.dilgs) {
        // Each dialogue has a 4-byte marker, its fixed fields, three text byte lengths and 14 zero
        // bytes, and then the three texts.
        dilgs.U8(0xED).U8(0xDC).U8(0xCB).U8(0xBA);
        dilgs.I16(d.indx).I16(d.reserved).I32(d.beginMs).I32(d.endMs).I32(d.origPicture).I32(d.tranPicture);
        for (const QString& t : d.txt)
            dilgs.I16(Utf16ByteLen(t));
        dilgs.Zeros(14);
        for (const QString& t : d.txt)
            dilgs.Utf16(t);
    }
    CLeBytesWriter indx;
    // The native entries come first, then the target entries, in one table of 16-byte records.
    for (const auto* table : {&fix.orig, &fix.tran})
        for (const SSubPictureEntryFixture& e : *table)
            indx.U8(0xFC).U8(0xF9).U8(0x95).U8(0x51).I32(e.offset).I16(e.size).I16(e.ctrlOffset).U32(0);

    SSubPictureBlockLayout l;
    l.dilgOffset = 312;
    l.dilgLen = int(dilgs.Bytes().size());
    // With dilgLen 100 and no gap, indxOffset is 312 + 1024 = 1336, and with indxLen 32,
    // dataOffset is 1336 + 1024 = 2360.
    l.indxOffset = 312 + RoundUp1024(l.dilgLen) + fix.gap;
    l.indxLen = int(indx.Bytes().size());
    l.dataOffset = l.indxOffset + RoundUp1024(l.indxLen) + fix.gap;
    l.dataLen = int(fix.pictureData.size());

    CLeBytesWriter hdr;
    // The header fields add up to exactly 312 bytes (56 of counts and offsets, 128 of names, 80 of
    // colours, 48 at the end), so the dialogues start at dilgOffset with no padding.
    hdr.Raw("MTGH").I16(fix.major).I16(fix.minor).I16(312).I16(int16_t(fix.dilgs.size())).U32(0);
    hdr.I16(int16_t(fix.orig.size())).I16(int16_t(fix.tran.size())).Zeros(12);
    hdr.I32(l.dilgOffset).I32(l.dilgLen).I32(l.indxOffset).I32(l.indxLen).I32(l.dataOffset).I32(l.dataLen);
    StreamTxt(hdr, fix.origId);
    StreamTxt(hdr, fix.tranId);
    StreamTxt(hdr, fix.origName);
    StreamTxt(hdr, fix.tranName);
    for (uint32_t c : fix.palette)
        hdr.U32(c);
    for (uint32_t c : fix.custom)
        hdr.U32(c);
    hdr.U8(fix.customOn).Zeros(7).I32(fix.origRefWidth).I32(fix.tranRefWidth).Zeros(32);

    QByteArray out = hdr.Bytes();
    out.append(dilgs.Bytes());
    // The rounding up keeps out no longer than indxOffset here, so the padding length is never
    // negative.
    out.append(QByteArray(l.indxOffset - int(out.size()), '\0'));
    out.append(indx.Bytes());
    out.append(QByteArray(l.dataOffset - int(out.size()), '\0'));
    out.append(fix.pictureData);
    if (layout)
        *layout = l;
    return out;
}

int32_t LeAt32(const QByteArray& b, int offset)
{
    uint32_t v = 0;
    // The loop reads from the highest byte down, shifting each earlier one up by 8 bits.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uchar(b.at(offset + i));
    return int32_t(v);
}

int16_t LeAt16(const QByteArray& b, int offset)
{
    return int16_t(uchar(b.at(offset)) | (uchar(b.at(offset + 1)) << 8));
}

void PutLe32(QByteArray& b, int offset, int32_t v)
{
    // These writes overwrite existing bytes and never append, so offset + 4 must lie within b.
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((uint32_t(v) >> (8 * i)) & 255);
}

void PutLe16(QByteArray& b, int offset, int16_t v)
{
    b[offset] = char(uint16_t(v) & 255);
    b[offset + 1] = char(uint16_t(v) >> 8);
}

} // namespace ParlaTest
