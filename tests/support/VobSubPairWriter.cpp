/*
 * Serialises a VobSub pair in memory. Each entry's sub-picture unit is cut into fixed 2048-byte
 * program-stream packs in entry order. The offsets where the units start are recorded and then
 * written, per stream, into the ".idx" text next to their timestamps. Nothing touches disk; the
 * caller gets the bytes and the offsets.
 */
#include "support/VobSubPairWriter.h"

#include <QStringList>

#include <algorithm>

namespace ParlaTest {

namespace {

// Every pack, header included, is exactly this long; AppendUnit asserts it pack by pack.
constexpr int kPackSize = 2048;

void AppendPackHeader(QByteArray& out)
{
    // SCR 0, mux rate 10080 kbit/s, no stuffing; readers of sub-pictures ignore the clock.
    static const unsigned char kPack[] = {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04,
                                          0x00, 0x04, 0x01, 0x01, 0x89, 0xC3, 0xF8};
    out.append(reinterpret_cast<const char*>(kPack), sizeof kPack);
}

void AppendPts(QByteArray& out, long long pts)
{
    // The PES time stamp layout: the 33-bit value is split into 3, 15 and 15 bits, each group
    // followed by a marker bit set to 1, behind the '0010' prefix of a PTS-only header.
    out.append(char(0x21 | ((pts >> 29) & 0x0E)));
    out.append(char((pts >> 22) & 0xFF));
    out.append(char(((pts >> 14) & 0xFE) | 1));
    out.append(char((pts >> 7) & 0xFF));
    out.append(char(((pts << 1) & 0xFE) | 1));
}

// One unit over as many packs as it needs; the first PES carries the time stamp.
void AppendUnit(QByteArray& sub, const QByteArray& unit, int substream, long long ms)
{
    int done = 0;
    bool first = true;
    // The `first` flag makes an empty unit still produce one pack, holding only the time stamp and
    // padding.
    while (done < unit.size() || first) {
        const int packStart = int(sub.size());
        AppendPackHeader(sub);
        const int headerData = first ? 5 : 0;
        // Space left for payload after the 14-byte pack header, 9 bytes of PES start code, length
        // and flags, the 5-byte PTS on the first pack, and the substream byte: 2019 on the first
        // pack, 2024 after it. A 3000-byte unit fills the first pack with 2019 bytes; the second
        // pack carries 981 and leaves 1043 bytes for a padding packet.
        const int room = kPackSize - 14 - 9 - headerData - 1;
        const int chunk = std::min(room, int(unit.size()) - done);
        int stuffing = 0;
        int left = room - chunk;    // bytes of the pack after this PES
        if (left > 0 && left < 6) { // too small for a padding packet: stuff the PES header
            stuffing = left;
            left = 0;
        }
        // The PES length counts the bytes after the length field: the 3 flag bytes, header data,
        // stuffing, the substream byte and the payload.
        const int pesLen = 3 + headerData + stuffing + 1 + chunk;
        sub.append(char(0x00)).append(char(0x00)).append(char(0x01)).append(char(0xBD));
        sub.append(char(pesLen >> 8)).append(char(pesLen & 0xFF));
        // The PTS flag and the 5 bytes of header data appear only on the first pack; stuffing
        // counts toward the header data length.
        sub.append(char(0x81)).append(char(first ? 0x80 : 0x00)).append(char(headerData + stuffing));
        if (first)
            AppendPts(sub, ms * 90);
        sub.append(QByteArray(stuffing, char(0xFF)));
        sub.append(char(substream));
        sub.append(unit.mid(done, chunk));
        // A padding packet (stream 0xBE) takes its own 6 header bytes out of `left`; 1043 leftover
        // bytes give 1037 bytes of 0xFF.
        if (left >= 6) {
            sub.append(char(0x00)).append(char(0x00)).append(char(0x01)).append(char(0xBE));
            sub.append(char((left - 6) >> 8)).append(char((left - 6) & 0xFF));
            sub.append(QByteArray(left - 6, char(0xFF)));
        }
        Q_ASSERT(sub.size() - packStart == kPackSize);
        done += chunk;
        first = false;
    }
}

// Only the low 24 bits are kept, as six zero-padded lowercase hex digits: 0xFF00FF gives "ff00ff".
QString Hex6(uint32_t colour) { return QString("%1").arg(colour & 0xFFFFFF, 6, 16, QChar('0')); }

} // namespace

// 3723004 ms gives "01:02:03:004"; the hour field widens past two digits instead of wrapping.
QString IdxClock(long long ms)
{
    return QString("%1:%2:%3:%4")
        .arg(ms / 3600000, 2, 10, QChar('0'))
        .arg(ms / 60000 % 60, 2, 10, QChar('0'))
        .arg(ms / 1000 % 60, 2, 10, QChar('0'))
        .arg(ms % 1000, 3, 10, QChar('0'));
}

void WriteVobSubPair(const SVobSubPair& pair, QByteArray* idx, QByteArray* sub, std::vector<long long>* filePositions)
{
    QByteArray bytes;
    std::vector<long long> positions;
    for (const SVobSubEntry& e : pair.entries) {
        // Each unit starts a new pack, so every recorded offset is a multiple of 2048.
        positions.push_back(bytes.size());
        AppendUnit(bytes, e.packet, 0x20 + pair.streams[size_t(e.stream)].index, e.ms);
    }
    QString text = "# VobSub index file, v7 (do not modify this line!)\n#\n";
    text += QString("size: %1x%2\norg: 0, 0\nscale: 100%, 100%\nalpha: 100%\nsmooth: OFF\n"
                    "fadein/out: 50, 50\nalign: OFF at LEFT TOP\ntime offset: 0\nforced subs: OFF\n")
                .arg(pair.width)
                .arg(pair.height);
    QStringList pal;
    for (uint32_t c : pair.palette)
        pal << Hex6(c);
    text += "palette: " + pal.join(", ") + "\n";
    text += QString("custom colors: %1, tridx: %2, colors: %3, %4, %5, %6\nlangidx: 0\n")
                .arg(pair.customOn ? "ON" : "OFF", pair.tridx, Hex6(pair.custom[0]), Hex6(pair.custom[1]),
                     Hex6(pair.custom[2]), Hex6(pair.custom[3]));
    for (size_t s = 0; s < pair.streams.size(); ++s) {
        const SVobSubStream& st = pair.streams[s];
        text += QString("\n# %1\nid: %1, index: %2\n").arg(st.id).arg(st.index);
        if (!st.alt.isEmpty())
            text += "alt: " + st.alt + "\n";
        if (!st.delay.isEmpty())
            text += "delay: " + st.delay + "\n";
        // Each stream lists only its own entries, in ".sub" order. The offset is written as nine
        // zero-padded hex digits.
        for (size_t i = 0; i < pair.entries.size(); ++i)
            if (size_t(pair.entries[i].stream) == s)
                text += QString("timestamp: %1, filepos: %2\n")
                            .arg(IdxClock(pair.entries[i].ms))
                            .arg(positions[i], 9, 16, QChar('0'));
    }
    // Each output pointer is optional; a null one is skipped.
    if (idx)
        *idx = text.toUtf8();
    if (sub)
        *sub = bytes;
    if (filePositions)
        *filePositions = positions;
}

} // namespace ParlaTest
