#include "engines/disccaption/SubPacketReader.h"

#include "engines/disccaption/ByteOrder.h"

namespace NmDiscCaption {

namespace {

// A packet is at most 64 KiB; its packs follow within a few hundred KiB even when other
// streams are interleaved. Beyond that the position in the index is wrong.
constexpr size_t kMaxScan = 1024 * 1024;

} // namespace

bool ReadSubPacket(const unsigned char* a_Data, size_t a_Size, long long a_FilePos, int a_Index,
                   std::vector<unsigned char>& a_Packet)
{
    a_Packet.clear();
    if (a_FilePos < 0 || static_cast<unsigned long long>(a_FilePos) >= a_Size)
        return false;
    const int substream = 0x20 + a_Index;
    size_t pos = static_cast<size_t>(a_FilePos);
    const size_t limit = a_Size - pos > kMaxScan ? pos + kMaxScan : a_Size;
    size_t expected = 0;
    while (pos + 4 <= limit) {
        if (a_Data[pos] != 0 || a_Data[pos + 1] != 0 || a_Data[pos + 2] != 1)
            break;
        const unsigned id = a_Data[pos + 3];
        if (id == 0xB9)
            break;
        if (id == 0xBA) {
            if (pos + 14 > limit)
                break;
            // MPEG-2 pack header with its stuffing; an MPEG-1 pack header is 12 bytes.
            pos += (a_Data[pos + 4] & 0xC0) == 0x40 ? 14 + (a_Data[pos + 13] & 7) : 12;
            continue;
        }
        if (pos + 6 > limit)
            break;
        const size_t end = pos + 6 + Be16(a_Data + pos + 4);
        if (end > limit)
            break;
        if (id == 0xBD && pos + 9 <= end) {
            const size_t payload = pos + 9 + a_Data[pos + 8];
            if (payload < end && a_Data[payload] == substream) {
                a_Packet.insert(a_Packet.end(), a_Data + payload + 1, a_Data + end);
                if (expected == 0 && a_Packet.size() >= 2) {
                    expected = Be16(a_Packet.data());
                    if (expected < 4)
                        break;
                }
                if (expected != 0 && a_Packet.size() >= expected) {
                    a_Packet.resize(expected);
                    return true;
                }
            }
        }
        pos = end;
    }
    a_Packet.clear();
    return false;
}

} // namespace NmDiscCaption
