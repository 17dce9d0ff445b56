/*
 * Decodes the VobSub dialogue block of an ".mf2" file byte by byte for tests. CCursor reads
 * little-endian fields behind a bounds check whose failure sticks, so ReadMf2VobSub can read on
 * and report one result at the end. The reader follows the dialogue offset in the file header and
 * checks the block tag. It then reads the names, palette and custom colours, walks the
 * variable-length dialogue items, and reads both picture tables and their packets from the data
 * area.
 */
#include "support/Mf2VobSubReader.h"

namespace ParlaTest {

namespace {

// ok starts true and, once any read falls outside b, stays false; every later read then returns 0.
struct CCursor {
    const QByteArray& b;
    bool ok = true;

    bool Has(qint64 at, qint64 n)
    {
        ok = ok && at >= 0 && n >= 0 && at + n <= b.size();
        return ok;
    }
    uint32_t U32(qint64 at)
    {
        if (!Has(at, 4))
            return 0;
        uint32_t v = 0;
        // Assembles from the highest byte down, so bytes 01 02 03 04 give 0x04030201.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | uint8_t(b[at + i]);
        return v;
    }
    int32_t I32(qint64 at) { return int32_t(U32(at)); }
    int16_t I16(qint64 at)
    {
        if (!Has(at, 2))
            return 0;
        // Sign-extends: bytes FF FF give -1.
        return int16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
    }
    // Reads up to 16 UTF-16 units and stops at the first zero, so a full 16-unit name needs no
    // terminator.
    QString Txt16(qint64 at)
    {
        QString t;
        for (int i = 0; i < 16; ++i) {
            const uint16_t u = uint16_t(I16(at + 2 * i));
            if (u == 0)
                break;
            t.append(QChar(u));
        }
        return t;
    }
};

QByteArray Packet(const std::vector<SMf2VobSubPicture>& aTable, int aIndx)
{
    // An index outside the table, such as -1 for no picture, gives an empty packet.
    return aIndx >= 0 && aIndx < int(aTable.size()) ? aTable[aIndx].packet : QByteArray();
}

} // namespace

// dilgs.at throws std::out_of_range for an i outside the dialogue list.
QByteArray SMf2VobSub::OrigPacket(int i) const { return Packet(orig, dilgs.at(size_t(i)).origPicture); }

QByteArray SMf2VobSub::TranPacket(int i) const { return Packet(tran, dilgs.at(size_t(i)).tranPicture); }

bool ReadMf2VobSub(const QByteArray& aFile, SMf2VobSub& aOut)
{
    CCursor c{aFile};
    // Offset 40 of the file header holds the dialogue-manager offset; the manager's 16-byte
    // header, with its kind at byte 10, is skipped to reach the block.
    const qint64 mgr = c.I32(40);
    aOut.dilgKind = c.I16(mgr + 10);
    const qint64 blk = mgr + 16;
    // Every fixed field read below lies within these 312 bytes.
    if (!c.Has(blk, 312) || aFile.mid(int(blk), 4) != "MTGH")
        return false;
    const int count = c.I16(blk + 10);
    const int origCount = c.I16(blk + 16);
    const int tranCount = c.I16(blk + 18);
    const qint64 dilgOff = blk + c.I32(blk + 32);
    const qint64 tableOff = blk + c.I32(blk + 40);
    const qint64 dataOff = blk + c.I32(blk + 48);
    aOut.origId = c.Txt16(blk + 56);
    aOut.tranId = c.Txt16(blk + 88);
    aOut.origName = c.Txt16(blk + 120);
    aOut.tranName = c.Txt16(blk + 152);
    for (int i = 0; i < 16; ++i)
        aOut.palette[i] = c.U32(blk + 184 + 4 * i);
    for (int i = 0; i < 4; ++i)
        aOut.custom[i] = c.U32(blk + 248 + 4 * i);
    aOut.customOn = c.Has(blk + 264, 1) ? uint8_t(aFile[int(blk + 264)]) : 0;

    aOut.dilgs.clear();
    qint64 at = dilgOff;
    for (int i = 0; i < count && c.ok; ++i) {
        SMf2VobSubDilg d;
        d.beginMs = c.I32(at + 8);
        d.endMs = c.I32(at + 12);
        d.origPicture = c.I32(at + 16);
        d.tranPicture = c.I32(at + 20);
        // Each item is 44 bytes plus the three lengths at 24, 26 and 28; lengths 10, 0 and 4
        // advance by 58 bytes.
        at += 44 + c.I16(at + 24) + c.I16(at + 26) + c.I16(at + 28);
        aOut.dilgs.push_back(d);
    }
    auto readTable = [&](qint64 aFrom, int aCount, std::vector<SMf2VobSubPicture>& aTable) {
        aTable.clear();
        for (int i = 0; i < aCount && c.ok; ++i) {
            const qint64 e = aFrom + 16 * i;
            SMf2VobSubPicture p;
            const qint64 offset = c.I32(e + 4);
            const int size = c.I16(e + 8);
            p.ctrlOffset = c.I16(e + 10);
            if (c.Has(dataOff + offset, size))
                p.packet = aFile.mid(int(dataOff + offset), size);
            aTable.push_back(p);
        }
    };
    readTable(tableOff, origCount, aOut.orig);
    // The tran table follows the orig table directly at 16 bytes per entry; a packet reaching
    // outside the file clears ok and thus the result.
    readTable(tableOff + 16 * origCount, tranCount, aOut.tran);
    return c.ok;
}

} // namespace ParlaTest
