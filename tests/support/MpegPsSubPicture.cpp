/*
 * Scans an MPEG-2 program stream for start codes, skips pack headers and collects the payload of
 * private stream 1 packets for one substream into a buffer. That buffer is cut into sub-picture
 * units by each unit's own size prefix, because a unit can span packets.
 */
#include "support/MpegPsSubPicture.h"

namespace ParlaTest {

std::vector<QByteArray> ExtractSubPictures(const QByteArray& ps, int substream)
{
    const auto* d = reinterpret_cast<const unsigned char*>(ps.constData());
    const int n = int(ps.size());
    std::vector<QByteArray> units;
    QByteArray current;
    int i = 0;
    while (i + 4 <= n) {
        // Moves byte by byte to the next 00 00 01 prefix, so bytes between packets are skipped.
        if (!(d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1)) {
            ++i;
            continue;
        }
        const int id = d[i + 3];
        if (id == 0xB9) // program end
            break;
        if (id == 0xBA) { // MPEG-2 pack header: 14 bytes plus stuffing
            if (i + 14 > n)
                break;
            i += 14 + (d[i + 13] & 7);
            continue;
        }
        if (i + 6 > n)
            break;
        // Big-endian packet length counted after these six bytes; 00 20 gives 32, so end is i +
        // 38.
        const int len = (d[i + 4] << 8) | d[i + 5];
        const int end = i + 6 + len;
        if (end > n)
            break;
        if (id == 0xBD && i + 9 <= end) {
            // Byte 8 is the length of the rest of the PES header; the byte after that header is
            // the substream number, which is stripped before appending.
            const int payload = i + 9 + d[i + 8];
            if (payload < end && d[payload] == substream) {
                current.append(reinterpret_cast<const char*>(d + payload + 1), end - payload - 1);
                // A unit states its own size in its first two bytes.
                while (current.size() >= 2) {
                    const int size = (uchar(current[0]) << 8) | uchar(current[1]);
                    // A size under 4, or a unit still short of its size, waits for more data;
                    // bytes left over at the end are dropped.
                    if (size < 4 || current.size() < size)
                        break;
                    units.push_back(current.left(size));
                    current.remove(0, size);
                }
            }
        }
        i = end;
    }
    return units;
}

} // namespace ParlaTest
