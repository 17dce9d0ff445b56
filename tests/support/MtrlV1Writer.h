#pragma once
// Writes version-1 material files (".mtf", text or VobSub) and version-1 binary history files
// (".mha") for fixtures, field by field from their layouts, independent of the
// program's readers. Field offsets are given so that tests can damage single fields.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ParlaTest {

// Fixed header fields.
enum EnMtfField : int {
    kMtf_Major = 4,
    kMtf_Minor = 6,
    kMtf_HdrLen = 8,
    kMtf_Kind = 10,
    kMtf_HdrSize = 32,
    // Text kind: block header at 32, list header at 48, items from 64.
    kMtfTxt_BlockMajor = 36,
    kMtfTxt_ListMagic = 48,
    kMtfTxt_ListMinor = 54,
    kMtfTxt_Count = 58,
    kMtfTxt_Items = 64,
    kMtfTxt_ItemHdrSize = 32,
    // VobSub kind: block header at 32.
    kMtfVs_Hdr = 32,
    kMtfVs_HdrSize = 320,
};

// Offsets within the VobSub block header.
enum EnMtfVobSubHdrField : int {
    kMtfVsHdr_Minor = 6,
    kMtfVsHdr_Count = 10,
    kMtfVsHdr_OrigEntries = 16,
    kMtfVsHdr_TranEntries = 18,
    kMtfVsHdr_ItemsOffset = 32,
    kMtfVsHdr_ItemsLen = 36,
    kMtfVsHdr_OrigTable = 40,
    kMtfVsHdr_OrigTableLen = 44,
    kMtfVsHdr_TranTable = 48,
    kMtfVsHdr_TranTableLen = 52,
    kMtfVsHdr_Data = 56,
    kMtfVsHdr_DataLen = 60,
};

struct SMtfTxtDilg {
    int16_t indx = 0;
    int32_t beginMs = 0;
    int32_t endMs = 0;
    QString orig;
    QString tran;
    QString third;
};

// A text ".mtf": header (kind 0), "MTTH", "MTTF" with the count, the items.
QByteArray MtfTxtBytes(const std::vector<SMtfTxtDilg>& aDilgs);
// Only the 32-byte fixed header with the given kind, for kinds that carry no block.
QByteArray MtfHdrBytes(int16_t aKind);

struct SMtfVobSubDilg {
    int32_t beginMs = 0;
    int32_t endMs = 0;
    int32_t origGlyph = -1;
    int32_t tranGlyph = -1;
    QString txt1;
    QString txt2;
};

struct SMtfGlyph {
    QByteArray packet;
    int16_t ctrlOffset = 0;
};

struct SMtfVobSub {
    std::vector<SMtfVobSubDilg> dilgs;
    std::vector<SMtfGlyph> orig; // target-language glyph table, in order
    std::vector<SMtfGlyph> tran;
    QString origId, origName, tranId, tranName; // at most 16 units each
    uint32_t palette[16] = {};
    uint32_t custom[4] = {};
    uint8_t useCustom = 0;
    // Lay the parts out backwards (glyph data first, items last) with gaps between them, as
    // nothing in the format asks for one order.
    bool backwards = false;
};

// Absolute file offsets of the parts the header points to.
struct SMtfVobSubLayout {
    int items = 0, origTable = 0, tranTable = 0, data = 0;
};

QByteArray MtfVobSubBytes(const SMtfVobSub& aFix, SMtfVobSubLayout* aLayout = nullptr);

// History header fields.
enum EnMhaField : int {
    kMha_Minor = 6,
    kMha_Count = 10,
    kMha_Modes = 32, // per mode 0..2: first time, last time, total, last position
    kMha_ModifyPos = 92,
    kMha_Block = 256,
    kMha_BlockMinor = 262,
    kMha_BlockCount = 266,
    kMha_Records = 272,
    kMha_RecordHdrSize = 32,
};

struct SMhaRecord {
    uint8_t marks[7] = {}; // kinds 1..7
    QString comment;
};

struct SMha {
    int16_t dilgCount = 0;
    int32_t modes[3][4] = {}; // first time, last time, total duration, last position
    int32_t modifyPos = 0;
    std::vector<SMhaRecord> records; // the block's record count is their number
};

QByteArray MhaBytes(const SMha& aFix);

} // namespace ParlaTest
