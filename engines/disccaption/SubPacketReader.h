#pragma once
// Reassembles one sub-picture packet from the MPEG program stream of a ".sub": the packs of its
// substream from the index's file position on, until the packet's own size is reached.
#include <cstddef>
#include <vector>

namespace NmDiscCaption {

// Fills a_Packet with the whole packet of substream 0x20 + a_Index that starts at a_FilePos;
// false (a_Packet empty) when the stream there is damaged or the packet is incomplete.
bool ReadSubPacket(const unsigned char* a_Data, size_t a_Size, long long a_FilePos, int a_Index,
                   std::vector<unsigned char>& a_Packet);

} // namespace NmDiscCaption
