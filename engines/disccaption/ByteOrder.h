#pragma once
// Sub-picture packets, pack headers, their sizes and the discs' IFO tables are written big-endian.
#include <cstdint>

namespace NmDiscCaption {

inline unsigned Be16(const unsigned char* a_P) { return (unsigned(a_P[0]) << 8) | a_P[1]; }

inline uint32_t Be32(const unsigned char* a_P)
{
    return (uint32_t(a_P[0]) << 24) | (uint32_t(a_P[1]) << 16) | (uint32_t(a_P[2]) << 8) | a_P[3];
}

} // namespace NmDiscCaption
