#pragma once
// The records of the VobSub dialogue block "MTGH": its 312-byte header, the dialogue records
// and the picture entries, each read and written field by field in little-endian order.
#include <QString>
#include <cstdint>

namespace NmMtrlInfoV2 {

struct SVobSubHdr {
    static constexpr int kSize = 312;
    static constexpr int kTxtUnits = 16; // per stream text, terminator included

    uint8_t m_Magic[4] = {'M', 'T', 'G', 'H'};
    int16_t m_MajorVer = 1;
    int16_t m_MinorVer = 0;
    int16_t m_HdrLen = kSize;
    int16_t m_DilgCount = 0;
    uint32_t m_Reserved1 = 0;
    int16_t m_OrigGlyphCount = 0;
    int16_t m_TranGlyphCount = 0;
    uint8_t m_Reserved2[12] = {};
    int32_t m_DilgOffset = 0;
    int32_t m_DilgLen = 0;
    int32_t m_GlyphIndxOffset = 0;
    int32_t m_GlyphIndxLen = 0;
    int32_t m_GlyphDataOffset = 0;
    int32_t m_GlyphDataLen = 0;
    char16_t m_OrigId[kTxtUnits] = {};
    char16_t m_TranId[kTxtUnits] = {};
    char16_t m_OrigName[kTxtUnits] = {};
    char16_t m_TranName[kTxtUnits] = {};
    uint32_t m_Palette[16] = {}; // 0x00RRGGBB
    uint32_t m_Custom[4] = {};
    uint8_t m_CustomOn = 0;
    uint8_t m_Reserved3[7] = {};
    int32_t m_OrigRefWidth = 0;
    int32_t m_TranRefWidth = 0;
    uint8_t m_Reserved4[32] = {};

    void Parse(const uint8_t* p);
    void Build(uint8_t* p) const;
    bool IsMagicValid() const;
    // Stores at most 15 units of aTxt, zero-terminated and zero-padded.
    static void SetTxt(char16_t (&aField)[kTxtUnits], const QString& aTxt);
    static QString GetTxt(const char16_t (&aField)[kTxtUnits]);
};

struct SDilgVobSubRecord {
    static constexpr int kItemHdrLen = 44;
    static constexpr int kTxtCount = 3;
    int16_t m_Indx = 0; // position when created or last renumbered; nothing reads it
    int16_t m_Reserved = 0;
    int32_t m_BeginMs = 0;
    int32_t m_EndMs = 0;
    int32_t m_OrigGlyphIndx = -1; // -1: no picture
    int32_t m_TranGlyphIndx = -1;
    QString m_Txt[kTxtCount]; // never set by the program, kept as loaded
};

struct SGlyphEntry {
    static constexpr int kSize = 16;
    int32_t m_Offset = -1;    // of the packet in the picture data
    int16_t m_Size = 0;       // packet bytes
    int16_t m_CtrlOffset = 0; // first control sequence within the packet
    uint32_t m_Reserved = 0;

    // Holds a packet (size 0 or less, or offset -1, stand for no picture).
    bool HasPacket() const { return m_Size > 0 && m_Offset != -1; }
    static bool IsMagicAt(const uint8_t* p);
    void Parse(const uint8_t* p); // magic checked by the caller
    void Build(uint8_t* p) const;
};

} // namespace NmMtrlInfoV2
