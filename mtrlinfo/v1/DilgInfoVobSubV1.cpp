/*
 * Loads the VobSub dialogue block and answers its header queries. Load checks the 320-byte header
 * and keeps a copy of it for the text and palette getters. It then seeks to each part by its
 * absolute offset from the header: the dialogue items, the two glyph tables, and the glyph data,
 * which is copied into the memory store that CDilgInfoVobSubGet reads packets from. Clear resets
 * all of this to an empty block; it runs at construction, at the start of every load and after any
 * failed load.
 */
#include "mtrlinfo/v1/DilgInfoVobSubV1.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/MtrlInfoFixedHdrGlblV1.h"
#include "mtrlinfo/v1/V1Stream.h"

#include <algorithm>
#include <cstring>

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV1 {

namespace {

namespace FILE_LOCAL {
const uint8_t kHdrMagic[4] = {'M', 'T', 'G', 'H'};
const uint8_t kItemMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
const uint8_t kEntryMagic[4] = {0xFC, 0xF9, 0x95, 0x51};
} // namespace FILE_LOCAL
constexpr int kStreamTxtUnits = 16;

// Reads up to 16 little-endian 16-bit units, each becoming one character, and stops at the first
// zero: units 'a', 'b', 0 give "ab", and 16 non-zero units give a 16-character text.
QString StreamTxt(const uint8_t* aBytes)
{
    QString txt;
    for (int i = 0; i < kStreamTxtUnits; ++i) {
        const uint16_t unit = LeGetU16(aBytes + 2 * i);
        if (unit == 0)
            break;
        txt.append(QChar(unit));
    }
    return txt;
}

} // namespace

CDilgInfoVobSubBase::CDilgInfoVobSubBase() { Clear(); }

CDilgInfoVobSubBase::~CDilgInfoVobSubBase() = default;

void CDilgInfoVobSubBase::Clear()
{
    std::memset(m_HdrBytes, 0, sizeof m_HdrBytes);
    std::memcpy(m_HdrBytes, FILE_LOCAL::kHdrMagic, 4);
    LePutU16(m_HdrBytes + 4, 1);
    LePutU16(m_HdrBytes + 6, 0);
    LePutU16(m_HdrBytes + 8, kHdrLen);
    m_Count = 0;
    m_Dilgs.clear();
    m_Glyphs[0].clear();
    m_Glyphs[1].clear();
    // A new store replaces the old one, dropping any glyph data from an earlier load.
    m_pStore = std::make_unique<NmDataBuf::CMemFile>(kStoreBlockSize);
}

int CDilgInfoVobSubBase::getDilgBeginMs(int aIndx) { return IndxValid(aIndx) ? m_Dilgs[aIndx].m_BeginMs : -1; }

int CDilgInfoVobSubBase::getDilgEndMs(int aIndx) { return IndxValid(aIndx) ? m_Dilgs[aIndx].m_EndMs : -1; }

void CDilgInfoVobSubBase::getVobSubHdrTxt(QString* aOrigId, QString* aOrigName, QString* aTranId,
                                          QString* aTranName) const
{
    // Each output is filled only when its pointer is non-null; the four texts lie 32 bytes (16
    // units) apart.
    if (aOrigId)
        *aOrigId = StreamTxt(m_HdrBytes + kVobSubHdrV1_OrigId);
    if (aOrigName)
        *aOrigName = StreamTxt(m_HdrBytes + kVobSubHdrV1_OrigName);
    if (aTranId)
        *aTranId = StreamTxt(m_HdrBytes + kVobSubHdrV1_TranId);
    if (aTranName)
        *aTranName = StreamTxt(m_HdrBytes + kVobSubHdrV1_TranName);
}

void CDilgInfoVobSubBase::getVobSubPalette(uint32_t* aPalette16, bool* aUseCustom, uint32_t* aCustom4) const
{
    // The 16 palette colours take bytes 192..255 and the 4 custom colours bytes 256..271; the
    // use-custom flag is the single byte at 272, true when non-zero.
    if (aPalette16)
        for (int i = 0; i < 16; ++i)
            aPalette16[i] = LeGetU32(m_HdrBytes + kVobSubHdrV1_Palette + 4 * i);
    if (aUseCustom)
        *aUseCustom = m_HdrBytes[kVobSubHdrV1_UseCustom] != 0;
    if (aCustom4)
        for (int i = 0; i < 4; ++i)
            aCustom4[i] = LeGetU32(m_HdrBytes + kVobSubHdrV1_Custom + 4 * i);
}

int CDilgInfoVobSub::LoadFromFileStream(FILE* aFile)
{
    const int result = Load(aFile);
    if (result != 0)
        Clear();
    return result;
}

int CDilgInfoVobSub::Load(FILE* aFile)
{
    Clear();
    if (!m_pHdr)
        return kMtrlErrV1_ProgBug;
    const int64_t fileSize = NmV1Stream::Size(aFile);
    if (!NmV1Stream::SeekTo(aFile, m_pHdr->GetHdrLen()))
        return kMtrlErrV1_SeekRead;
    uint8_t hdr[kHdrLen];
    if (!NmV1Stream::ReadExact(aFile, hdr, kHdrLen))
        return kMtrlErrV1_Read;
    if (!LeMagicIs(hdr, FILE_LOCAL::kHdrMagic))
        return kMtrlErrV1_Format;
    if (LeGetU16(hdr + 4) != 1 || LeGetU16(hdr + 6) != 0)
        return kMtrlErrV1_Version;
    // The header is kept only after its magic and version pass; a later failure still wipes it
    // through Clear in LoadFromFileStream.
    std::memcpy(m_HdrBytes, hdr, kHdrLen);

    const int count = LeGetI16(m_HdrBytes + kVobSubHdrV1_DilgCount);
    // No dialogues is a success: the header stays, but the items, tables and glyph data are not
    // read.
    if (count == 0) {
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlInfo, 3, "%s\n", "count of dialogue is zero!");
        return 0;
    }
    if (count < 0)
        return kMtrlErrV1_Read;
    // Each part seeks to its own offset, so these reads need not follow the file's layout; the
    // first failure stops the rest.
    if (const int r = LoadItems(aFile, fileSize))
        return r;
    if (const int r = LoadTable(aFile, fileSize, kVobSubHdrV1_OrigTableOffset, kVobSubHdrV1_OrigEntries, m_Glyphs[0]))
        return r;
    if (const int r = LoadTable(aFile, fileSize, kVobSubHdrV1_TranTableOffset, kVobSubHdrV1_TranEntries, m_Glyphs[1]))
        return r;
    return LoadGlyphData(aFile, fileSize);
}

int CDilgInfoVobSub::LoadItems(FILE* aFile, int64_t aFileSize)
{
    const int count = LeGetI16(m_HdrBytes + kVobSubHdrV1_DilgCount);
    if (!NmV1Stream::SeekTo(aFile, LeGetI32(m_HdrBytes + kVobSubHdrV1_ItemsOffset)))
        return kMtrlErrV1_SeekRead;
    // Every item needs its 40-byte header, so 10 dialogues need 400 bytes from the items offset
    // before any record is made.
    if (!NmV1Stream::Fits(aFile, aFileSize, int64_t(count) * kItemHdrLen))
        return kMtrlErrV1_Read;
    std::vector<SDilgVobSubV1> dilgs(static_cast<size_t>(count));
    for (SDilgVobSubV1& dilg : dilgs) {
        uint8_t item[kItemHdrLen];
        // Item header: magic, index at 4, unused field at 6, begin and end ms at 8 and 12, the two
        // glyph indices at 16 and 20, then at 24 and 26 the lengths of the two texts that follow.
        if (!NmV1Stream::ReadExact(aFile, item, kItemHdrLen) || !LeMagicIs(item, FILE_LOCAL::kItemMagic))
            return kMtrlErrV1_Read;
        dilg.m_Indx = LeGetI16(item + 4);
        dilg.m_Unused = LeGetI16(item + 6);
        dilg.m_BeginMs = LeGetI32(item + 8);
        dilg.m_EndMs = LeGetI32(item + 12);
        dilg.m_OrigGlyph = LeGetI32(item + 16);
        dilg.m_TranGlyph = LeGetI32(item + 20);
        if (!NmV1Stream::ReadText(aFile, aFileSize, LeGetI16(item + 24), dilg.m_Txt1) ||
            !NmV1Stream::ReadText(aFile, aFileSize, LeGetI16(item + 26), dilg.m_Txt2))
            return kMtrlErrV1_Read;
    }
    m_Dilgs.swap(dilgs);
    m_Count = count;
    return 0;
}

int CDilgInfoVobSub::LoadTable(FILE* aFile, int64_t aFileSize, int aTableOffsetField, int aEntriesField,
                               std::vector<SGlyphEntryV1>& aTable)
{
    const int entries = LeGetI16(m_HdrBytes + aEntriesField);
    if (!NmV1Stream::SeekTo(aFile, LeGetI32(m_HdrBytes + aTableOffsetField)))
        return kMtrlErrV1_SeekRead;
    if (entries < 0 || !NmV1Stream::Fits(aFile, aFileSize, int64_t(entries) * kEntryLen))
        return kMtrlErrV1_Read;
    std::vector<SGlyphEntryV1> table(static_cast<size_t>(entries));
    for (SGlyphEntryV1& entry : table) {
        uint8_t bytes[kEntryLen];
        if (!NmV1Stream::ReadExact(aFile, bytes, kEntryLen))
            return kMtrlErrV1_Read;
        // A short read is a read error, but an entry whose magic differs is a format error; bytes
        // 12..15 of each entry are not read.
        if (!LeMagicIs(bytes, FILE_LOCAL::kEntryMagic))
            return kMtrlErrV1_Format;
        entry.m_Offset = LeGetI32(bytes + 4);
        entry.m_Size = LeGetI16(bytes + 8);
        entry.m_CtrlOffset = LeGetI16(bytes + 10);
    }
    // The table replaces the target only when every entry has read; a count of 0 gives an empty
    // table and success.
    aTable.swap(table);
    return 0;
}

int CDilgInfoVobSub::LoadGlyphData(FILE* aFile, int64_t aFileSize)
{
    const int len = LeGetI32(m_HdrBytes + kVobSubHdrV1_DataLen);
    if (!NmV1Stream::SeekTo(aFile, LeGetI32(m_HdrBytes + kVobSubHdrV1_DataOffset)))
        return kMtrlErrV1_SeekRead;
    // The store grows only by what the file really holds.
    if (len < 0 || !NmV1Stream::Fits(aFile, aFileSize, len))
        return kMtrlErrV1_Read;
    uint8_t piece[kCopyPiece];
    // Copies in pieces of at most 2048 bytes: a length of 5000 takes pieces of 2048, 2048 and 904.
    // A short write to the store is reported as a memory-store error, not as a read error.
    for (int done = 0; done < len;) {
        const int n = std::min(kCopyPiece, len - done);
        if (!NmV1Stream::ReadExact(aFile, piece, n))
            return kMtrlErrV1_Read;
        if (m_pStore->Write(piece, n) != n)
            return kMtrlErrV1_MemStore;
        done += n;
    }
    return 0;
}

} // namespace NmMtrlInfoV1
