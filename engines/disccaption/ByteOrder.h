#pragma once
// Sub-picture packets, pack headers and their sizes are written big-endian.

namespace NmDiscCaption {

inline unsigned Be16(const unsigned char* a_P) { return (unsigned(a_P[0]) << 8) | a_P[1]; }

} // namespace NmDiscCaption
