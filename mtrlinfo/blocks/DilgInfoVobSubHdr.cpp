/*
 * Converts the 312-byte block header and the 16-byte picture-table entries between their
 * little-endian file bytes and the structs. Each Parse and its Build use the same offsets.
 * Reserved bytes are copied through in both directions, so a parsed header is built back
 * unchanged. Each of the four stream texts takes 32 bytes of UTF-16 units. The palette takes 16
 * colours at 184 and the custom colours 4 at 248.
 */
#include "mtrlinfo/blocks/DilgInfoVobSubHdr.h"

#include "mtrlinfo/common/LeBytes.h"

#include <algorithm>
#include <cstring>

namespace NmMtrlInfoV2 {

using namespace NmMtrlInfoCommon;

namespace {

namespace FILE_LOCAL {
// Compared against the four bytes at the start of the header by IsMagicValid.
constexpr uint8_t kHdrMagic[4] = {'M', 'T', 'G', 'H'};
// Written at the start of every built entry and tested by IsMagicAt before an entry is parsed.
constexpr uint8_t kEntryMagic[4] = {0xFC, 0xF9, 0x95, 0x51};
} // namespace FILE_LOCAL

// Reads aCount 16-bit little-endian units starting at p.
void GetUnits(const uint8_t* p, char16_t* aUnits, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aUnits[i] = char16_t(LeGetU16(p + 2 * i));
}

void PutUnits(uint8_t* p, const char16_t* aUnits, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        LePutU16(p + 2 * i, uint16_t(aUnits[i]));
}

} // namespace

void SVobSubHdr::Parse(const uint8_t* p)
{
    std::memcpy(m_Magic, p, 4);
    m_MajorVer = LeGetI16(p + 4);
    m_MinorVer = LeGetI16(p + 6);
    m_HdrLen = LeGetI16(p + 8);
    m_DilgCount = LeGetI16(p + 10);
    m_Reserved1 = LeGetU32(p + 12);
    m_OrigGlyphCount = LeGetI16(p + 16);
    m_TranGlyphCount = LeGetI16(p + 18);
    std::memcpy(m_Reserved2, p + 20, sizeof m_Reserved2);
    m_DilgOffset = LeGetI32(p + 32);
    m_DilgLen = LeGetI32(p + 36);
    m_GlyphIndxOffset = LeGetI32(p + 40);
    m_GlyphIndxLen = LeGetI32(p + 44);
    m_GlyphDataOffset = LeGetI32(p + 48);
    m_GlyphDataLen = LeGetI32(p + 52);
    GetUnits(p + 56, m_OrigId, kTxtUnits);
    GetUnits(p + 88, m_TranId, kTxtUnits);
    GetUnits(p + 120, m_OrigName, kTxtUnits);
    GetUnits(p + 152, m_TranName, kTxtUnits);
    for (int i = 0; i < 16; ++i)
        m_Palette[i] = LeGetU32(p + 184 + 4 * i);
    for (int i = 0; i < 4; ++i)
        m_Custom[i] = LeGetU32(p + 248 + 4 * i);
    // A single byte, followed by 7 reserved bytes up to the reference widths at 272.
    m_CustomOn = p[264];
    std::memcpy(m_Reserved3, p + 265, sizeof m_Reserved3);
    m_OrigRefWidth = LeGetI32(p + 272);
    m_TranRefWidth = LeGetI32(p + 276);
    std::memcpy(m_Reserved4, p + 280, sizeof m_Reserved4);
}

void SVobSubHdr::Build(uint8_t* p) const
{
    std::memcpy(p, m_Magic, 4);
    LePutI16(p + 4, m_MajorVer);
    LePutI16(p + 6, m_MinorVer);
    LePutI16(p + 8, m_HdrLen);
    LePutI16(p + 10, m_DilgCount);
    LePutU32(p + 12, m_Reserved1);
    LePutI16(p + 16, m_OrigGlyphCount);
    LePutI16(p + 18, m_TranGlyphCount);
    std::memcpy(p + 20, m_Reserved2, sizeof m_Reserved2);
    LePutI32(p + 32, m_DilgOffset);
    LePutI32(p + 36, m_DilgLen);
    LePutI32(p + 40, m_GlyphIndxOffset);
    LePutI32(p + 44, m_GlyphIndxLen);
    LePutI32(p + 48, m_GlyphDataOffset);
    LePutI32(p + 52, m_GlyphDataLen);
    PutUnits(p + 56, m_OrigId, kTxtUnits);
    PutUnits(p + 88, m_TranId, kTxtUnits);
    PutUnits(p + 120, m_OrigName, kTxtUnits);
    PutUnits(p + 152, m_TranName, kTxtUnits);
    for (int i = 0; i < 16; ++i)
        LePutU32(p + 184 + 4 * i, m_Palette[i]);
    for (int i = 0; i < 4; ++i)
        LePutU32(p + 248 + 4 * i, m_Custom[i]);
    p[264] = m_CustomOn;
    std::memcpy(p + 265, m_Reserved3, sizeof m_Reserved3);
    LePutI32(p + 272, m_OrigRefWidth);
    LePutI32(p + 276, m_TranRefWidth);
    std::memcpy(p + 280, m_Reserved4, sizeof m_Reserved4);
}

bool SVobSubHdr::IsMagicValid() const { return LeMagicIs(m_Magic, FILE_LOCAL::kHdrMagic); }

void SVobSubHdr::SetTxt(char16_t (&aField)[kTxtUnits], const QString& aTxt)
{
    std::fill(std::begin(aField), std::end(aField), char16_t(0));
    // Capped at one unit below the field size, so after the zero fill a terminating 0 always
    // remains.
    const int n = std::min<int>(int(aTxt.size()), kTxtUnits - 1);
    for (int i = 0; i < n; ++i)
        aField[i] = char16_t(aTxt.at(i).unicode());
}

QString SVobSubHdr::GetTxt(const char16_t (&aField)[kTxtUnits])
{
    int n = 0;
    // Stops at the first 0 or at the end of the field, so a field with no 0 still yields at most
    // kTxtUnits units.
    while (n < kTxtUnits && aField[n] != 0)
        ++n;
    return QString(reinterpret_cast<const QChar*>(aField), n);
}

bool SGlyphEntry::IsMagicAt(const uint8_t* p) { return LeMagicIs(p, FILE_LOCAL::kEntryMagic); }

void SGlyphEntry::Parse(const uint8_t* p)
{
    // The magic in bytes 0 to 3 is not read here. Parse relies on IsMagicAt having been checked
    // first.
    m_Offset = LeGetI32(p + 4);
    m_Size = LeGetI16(p + 8);
    m_CtrlOffset = LeGetI16(p + 10);
    m_Reserved = LeGetU32(p + 12);
}

void SGlyphEntry::Build(uint8_t* p) const
{
    // Entries always get the magic, so every built table entry passes IsMagicAt.
    std::memcpy(p, FILE_LOCAL::kEntryMagic, 4);
    LePutI32(p + 4, m_Offset);
    LePutI16(p + 8, m_Size);
    LePutI16(p + 10, m_CtrlOffset);
    LePutU32(p + 12, m_Reserved);
}

} // namespace NmMtrlInfoV2
