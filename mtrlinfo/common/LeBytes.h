#pragma once
// Little-endian fields of the binary material files, read from and written to byte arrays
// one by one, never as whole structs.
#include <cstdint>
#include <cstring>

namespace NmMtrlInfoCommon {

inline uint16_t LeGetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t LeGetI16(const uint8_t* p) { return static_cast<int16_t>(LeGetU16(p)); }
inline uint32_t LeGetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LeGetI32(const uint8_t* p) { return static_cast<int32_t>(LeGetU32(p)); }

inline void LePutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void LePutI16(uint8_t* p, int16_t v) { LePutU16(p, static_cast<uint16_t>(v)); }
inline void LePutU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void LePutI32(uint8_t* p, int32_t v) { LePutU32(p, static_cast<uint32_t>(v)); }

// True when the 4 bytes at p are the given magic.
inline bool LeMagicIs(const uint8_t* p, const uint8_t (&aMagic)[4]) { return std::memcmp(p, aMagic, 4) == 0; }

// The 16-byte header that every block of a version-2 material file opens with: magic,
// major and minor version, header length, a 16-bit count or kind, 4 reserved bytes.
struct SBlockHdr16 {
    uint8_t m_Magic[4] = {0, 0, 0, 0};
    int16_t m_MajorVer = 0;
    int16_t m_MinorVer = 0;
    int16_t m_HdrLen = 0;
    int16_t m_Count = 0;
    uint32_t m_Reserved = 0;

    static constexpr int kSize = 16;

    void Parse(const uint8_t* p)
    {
        std::memcpy(m_Magic, p, 4);
        m_MajorVer = LeGetI16(p + 4);
        m_MinorVer = LeGetI16(p + 6);
        m_HdrLen = LeGetI16(p + 8);
        m_Count = LeGetI16(p + 10);
        m_Reserved = LeGetU32(p + 12);
    }
    void Build(uint8_t* p) const
    {
        std::memcpy(p, m_Magic, 4);
        LePutI16(p + 4, m_MajorVer);
        LePutI16(p + 6, m_MinorVer);
        LePutI16(p + 8, m_HdrLen);
        LePutI16(p + 10, m_Count);
        LePutU32(p + 12, m_Reserved);
    }
};

} // namespace NmMtrlInfoCommon
