/*
 * Builds byte images of version-1 material files and history files, field by field, through
 * CLeBytesWriter. The text kind is written in one pass: the fixed header, two 16-byte block
 * headers, then each item's header and texts. The VobSub kind builds its items, two glyph tables
 * and the packet data separately, places them in a body in one of two orders, and then writes a
 * 320-byte block header that points at their absolute offsets. MhaBytes writes the history header,
 * the mode table and the records in one pass.
 */
#include "support/MtrlV1Writer.h"

#include "support/MtrlBytesWriter.h"

namespace ParlaTest {

namespace {

// Writes the four marker bytes that each text or VobSub item starts with, and returns the writer
// so that calls can be chained.
CLeBytesWriter& ItemMagic(CLeBytesWriter& w) { return w.U8(0xED).U8(0xDC).U8(0xCB).U8(0xBA); }

// 16 UTF-16 units, zero-padded.
void StreamTxt(CLeBytesWriter& w, const QString& aTxt)
{
    // Longer text is cut to 16 units and shorter text is padded with zeros, so the field is always
    // 32 bytes: 5 units give 10 bytes of text and 22 zero bytes.
    const QString t = aTxt.left(16);
    w.Utf16(t).Zeros(2 * (16 - int(t.size())));
}

} // namespace

QByteArray MtfHdrBytes(int16_t aKind)
{
    CLeBytesWriter w;
    // 4 + 2 + 2 + 2 + 2 + 20 = 32 bytes, with the kind at offset 10 as kMtf_Kind expects.
    w.Raw("MTFH").I16(1).I16(0).I16(32).I16(aKind).Zeros(20);
    return w.Bytes();
}

QByteArray MtfTxtBytes(const std::vector<SMtfTxtDilg>& aDilgs)
{
    CLeBytesWriter w;
    w.Raw(MtfHdrBytes(0));
    w.Raw("MTTH").I16(1).I16(0).I16(16).Zeros(6);
    // This header begins at 48, so the count lands at 58 (kMtfTxt_Count), and 16 bytes later the
    // items begin at 64.
    w.Raw("MTTF").I16(1).I16(0).I16(16).I16(int16_t(aDilgs.size())).Zeros(4);
    for (const SMtfTxtDilg& d : aDilgs) {
        ItemMagic(w).I16(d.indx).I16(0).I32(d.beginMs).I32(d.endMs);
        // The lengths are in bytes, not units, and complete the 32-byte item header (16 + 6 + 10),
        // which is followed by the three texts.
        w.I16(Utf16ByteLen(d.orig)).I16(Utf16ByteLen(d.tran)).I16(Utf16ByteLen(d.third)).Zeros(10);
        w.Utf16(d.orig).Utf16(d.tran).Utf16(d.third);
    }
    return w.Bytes();
}

QByteArray MtfVobSubBytes(const SMtfVobSub& aFix, SMtfVobSubLayout* aLayout)
{
    // The parts, each built on its own.
    CLeBytesWriter items;
    for (size_t i = 0; i < aFix.dilgs.size(); ++i) {
        const SMtfVobSubDilg& d = aFix.dilgs[i];
        // The item index is the dialogue's position in the vector. The header is 24 bytes here and
        // reaches 40 with the two lengths and 12 zeros on the next line.
        ItemMagic(items).I16(int16_t(i)).I16(0).I32(d.beginMs).I32(d.endMs).I32(d.origGlyph).I32(d.tranGlyph);
        items.I16(Utf16ByteLen(d.txt1)).I16(Utf16ByteLen(d.txt2)).Zeros(12);
        items.Utf16(d.txt1).Utf16(d.txt2);
    }
    QByteArray data;
    // Each 16-byte entry records where its packet starts in data at that moment. The original
    // table is built first, so its packets come first and the translation offsets continue after
    // them: packets of 100 and 50 bytes get offsets 0 and 100.
    auto table = [&data](const std::vector<SMtfGlyph>& aGlyphs) {
        CLeBytesWriter t;
        for (const SMtfGlyph& g : aGlyphs) {
            t.U8(0xFC).U8(0xF9).U8(0x95).U8(0x51).I32(int32_t(data.size())).I16(int16_t(g.packet.size()));
            t.I16(g.ctrlOffset).Zeros(4);
            data.append(g.packet);
        }
        return t.Bytes();
    };
    const QByteArray origTable = table(aFix.orig);
    const QByteArray tranTable = table(aFix.tran);

    SMtfVobSubLayout at;
    QByteArray body; // everything after the block header
    // 32 + 320 = 352, the absolute offset where the body begins in the finished file.
    const int start = kMtfVs_Hdr + kMtfVs_HdrSize;
    // Records each part's absolute offset. In backwards mode a 7-byte filler comes before every
    // part, so the first part starts at 359 instead of 352.
    auto place = [&](const QByteArray& aPart, int& aOffset) {
        if (aFix.backwards)
            body.append(QByteArray(7, '\x5a')); // a gap nothing should read
        aOffset = start + int(body.size());
        body.append(aPart);
    };
    if (aFix.backwards) {
        place(data, at.data);
        place(tranTable, at.tranTable);
        place(origTable, at.origTable);
        place(items.Bytes(), at.items);
    } else {
        place(items.Bytes(), at.items);
        place(origTable, at.origTable);
        place(tranTable, at.tranTable);
        place(data, at.data);
    }

    CLeBytesWriter hdr;
    // The fields up to the eight offset and length pairs fill bytes 0..63, matching the kMtfVsHdr
    // offsets. After them come four 32-byte texts (to 192), the 64-byte palette (to 256), the 16
    // custom bytes (to 272), and useCustom plus 47 zeros (to 320).
    hdr.Raw("MTGH").I16(1).I16(0).I16(320).I16(int16_t(aFix.dilgs.size())).Zeros(4);
    hdr.I16(int16_t(aFix.orig.size())).I16(int16_t(aFix.tran.size())).Zeros(12);
    hdr.I32(at.items).I32(int32_t(items.Bytes().size()));
    hdr.I32(at.origTable).I32(int32_t(origTable.size()));
    hdr.I32(at.tranTable).I32(int32_t(tranTable.size()));
    hdr.I32(at.data).I32(int32_t(data.size()));
    StreamTxt(hdr, aFix.origId);
    StreamTxt(hdr, aFix.tranId);
    StreamTxt(hdr, aFix.origName);
    StreamTxt(hdr, aFix.tranName);
    for (uint32_t c : aFix.palette)
        hdr.U32(c);
    for (uint32_t c : aFix.custom)
        hdr.U32(c);
    hdr.U8(aFix.useCustom).Zeros(47);

    // The order of fixed header, block header and body matches the `start` offset used by `place`.
    QByteArray file = MtfHdrBytes(1);
    file.append(hdr.Bytes());
    file.append(body);
    if (aLayout)
        *aLayout = at;
    return file;
}

QByteArray MhaBytes(const SMha& aFix)
{
    CLeBytesWriter w;
    // The header takes 32 bytes and the three modes of four values take 48 more, so 12 zeros put
    // modifyPos at 92. The 160 zeros then end the header at 256, where the block begins.
    w.Raw("MTHH").I16(1).I16(1).I16(256).I16(aFix.dilgCount).Zeros(20);
    for (const auto& mode : aFix.modes)
        for (int32_t v : mode)
            w.I32(v);
    w.Zeros(12).I32(aFix.modifyPos).Zeros(160);
    w.Raw("MTHF").I16(1).I16(0).I16(16).I16(int16_t(aFix.records.size())).Zeros(4);
    for (const SMhaRecord& r : aFix.records) {
        // Each record header is 4 + 7 + 5 + 2 + 14 = 32 bytes, followed by the comment.
        w.U8(0xDA).U8(0x3B).U8(0x7B).U8(0xA1);
        for (uint8_t m : r.marks)
            w.U8(m);
        w.Zeros(5).I16(Utf16ByteLen(r.comment)).Zeros(14);
        w.Utf16(r.comment);
    }
    return w.Bytes();
}

} // namespace ParlaTest
