/*
 * Creates a VobSub dialogue block from nothing. CreateDilgs sizes the record table and resets the
 * header, and the setters fill in the texts, palette and times. AddGlyph appends each packet to
 * the end of the picture store, points the dialogue's record at the new table entry, and keeps the
 * three widest decoded pictures per language. SaveToFileStream turns those widths into the two
 * reference widths in the header just before the base class writes the block, so the widths
 * reflect every picture added up to that save.
 */
#include "mtrlinfo/blocks/DilgInfoVobSubCreateV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace NmMtrlInfoV2 {

namespace {

namespace FILE_LOCAL {
constexpr int kLogIndent = 2;
} // namespace FILE_LOCAL

} // namespace

// A created block has nothing on disk to patch, so the whole layout is rebuilt when it is saved.
CDilgInfoVobSubCreateV2::CDilgInfoVobSubCreateV2() { m_RebuildAll = true; }

CDilgInfoVobSubCreateV2::~CDilgInfoVobSubCreateV2() = default;

int CDilgInfoVobSubCreateV2::CreateDilgs(int aCount)
{
    if (aCount < 0 || aCount > kMaxDilgCount) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Dilg count %d out of range!\n",
                aCount);
        return kMtrlErr_Format;
    }
    // Reset belongs to the base class and cannot clear m_Widest, which is why it is zeroed
    // separately below.
    Reset();
    try {
        // The 10 extra records are spare capacity, so InsertDilg can add a few dialogues without
        // reallocating.
        m_Records.assign(size_t(aCount) + 10, SDilgVobSubRecord());
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    m_Count = aCount;
    std::memset(m_Widest, 0, sizeof m_Widest);
    // A freshly created block counts as unchanged until a setter or AddGlyph marks it dirty.
    m_Dirty = false;
    m_RebuildAll = true;
    m_LayoutValid = true;
    m_DilgImageValid = true;
    m_GlyphImageValid = true;
    return 0;
}

int CDilgInfoVobSubCreateV2::setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                                             const QString& aTranName)
{
    SVobSubHdr::SetTxt(m_Hdr.m_OrigId, aOrigId);
    SVobSubHdr::SetTxt(m_Hdr.m_TranId, aTranId);
    SVobSubHdr::SetTxt(m_Hdr.m_OrigName, aOrigName);
    SVobSubHdr::SetTxt(m_Hdr.m_TranName, aTranName);
    m_Dirty = true;
    return 0;
}

int CDilgInfoVobSubCreateV2::setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4)
{
    m_Hdr.m_CustomOn = aUseCustom ? 1 : 0;
    for (int i = 0; i < 16; ++i)
        m_Hdr.m_Palette[i] = aPalette16 ? aPalette16[i] : 0;
    for (int i = 0; i < 4; ++i)
        m_Hdr.m_Custom[i] = aCustom4 ? aCustom4[i] : 0;
    // The header is updated first so that the decoder takes the new colours.
    HandPaletteToDecoder();
    m_Dirty = true;
    return 0;
}

int CDilgInfoVobSubCreateV2::AddGlyph(int aIndx, EnLang aLang, const uint8_t* aPacket, int aSize, int aCtrlOffset,
                                      const char* aFunc)
{
    // The dialogue index is checked before anything is stored, so a bad index leaves the store and
    // both tables untouched.
    if (CheckDilgIndxValid(aIndx) != 0)
        return -1;
    std::vector<SGlyphEntry>& table = m_Glyphs[aLang];
    // The entry's 16-bit fields must describe the packet, or the file could not be read back.
    if (aSize < 0 || aSize > kMaxPacketSize || (aSize > 0 && !aPacket) ||
        (aSize > 0 && (aCtrlOffset < 0 || aCtrlOffset >= aSize)) || int(table.size()) >= kMaxGlyphCount) {
        DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                   "Glyph of %d bytes (ctrl %d) cannot be stored!\n", aSize, aCtrlOffset);
        return kMtrlErr_Format;
    }
    if (!m_pStore || !m_pDecoder)
        return kMtrlErr_ProgBug;
    const int storeSize = m_pStore->GetSize();
    // Checked in 64 bits because the new entry's offset is the store size and must still fit the
    // entry's 32-bit offset after this packet.
    if (int64_t(storeSize) + aSize > INT_MAX) {
        DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                   "Glyph data cannot grow beyond %d bytes!\n", storeSize);
        return kMtrlErr_Format;
    }
    if (aSize > 0 && (m_pStore->Seek(storeSize) != 0 || m_pStore->Write(aPacket, aSize) != aSize)) {
        // Truncates the store back to its old size so that a partial write leaves no orphan bytes.
        m_pStore->SetSize(storeSize);
        DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                   "Write glyph data to mem file error!\n");
        return kMtrlErr_ProgBug;
    }
    SGlyphEntry entry;
    entry.m_Offset = storeSize;
    entry.m_Size = int16_t(aSize);
    // A zero-size packet writes nothing to the store and records a control offset of 0.
    entry.m_CtrlOffset = int16_t(aSize > 0 ? aCtrlOffset : 0);
    table.push_back(entry);
    // The record is overwritten with the new index, so any picture the dialogue had before stays
    // in the table and the store.
    SDilgVobSubRecord& rec = m_Records[size_t(aIndx)];
    (aLang == kOrig ? rec.m_OrigGlyphIndx : rec.m_TranGlyphIndx) = int(table.size()) - 1;

    int width = 0, height = 0;
    const uint8_t* framed = nullptr;
    const uint32_t* colors = nullptr;
    // The packet is decoded only to learn its width; if decoding fails, the width is 0 and it
    // never enters the top three.
    if (aSize > 0 && m_pDecoder->DecodePacket(aPacket, aSize, aCtrlOffset, &framed, &colors, &width, &height) != 0)
        width = 0;
    int(&w)[3] = m_Widest[aLang];
    // Keeps the three widths in descending order by shifting down. For example, adding widths 500,
    // 700 and 600 gives {700, 600, 500}.
    if (width > w[0]) {
        w[2] = w[1];
        w[1] = w[0];
        w[0] = width;
    } else if (width > w[1]) {
        w[2] = w[1];
        w[1] = width;
    } else if (width > w[2]) {
        w[2] = width;
    }

    MarkDilgChanged();
    m_GlyphImageValid = false;
    return 0;
}

int CDilgInfoVobSubCreateV2::AddDilgOrigGlyph(int aIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset)
{
    return AddGlyph(aIndx, kOrig, aPacket, aSize, aCtrlOffset, "NmMtrlInfoV2::CDilgInfoVobSubBaseV2::AddDilgOrigGlyph");
}

int CDilgInfoVobSubCreateV2::AddDilgTranGlyph(int aIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset)
{
    return AddGlyph(aIndx, kTran, aPacket, aSize, aCtrlOffset, "NmMtrlInfoV2::CDilgInfoVobSubBaseV2::AddDilgTranGlyph");
}

int CDilgInfoVobSubCreateV2::RefWidth(const int (&aWidest)[3])
{
    const int w1 = aWidest[0], w2 = aWidest[1], w3 = aWidest[2];
    if (w1 == 0 || w2 == 0 || w3 == 0)
        return w1;
    // One unusually wide picture (a song, a sign) must not shrink the text of all others.
    if (w1 < w3 + 50)
        return w1;
    if (w2 < w3 + 50)
        return w2;
    return w3;
}

int CDilgInfoVobSubCreateV2::SaveToFileStream(FILE* aFile, int aOffset, int aRoom, bool aForce)
{
    int orig = RefWidth(m_Widest[kOrig]);
    int tran = RefWidth(m_Widest[kTran]);
    // When the two languages' widths differ by more than 50, the smaller one moves halfway toward
    // the larger. For example, orig 400 and tran 600 become 500 and 600.
    if (std::abs(orig - tran) > 50) {
        if (orig < tran)
            orig += (tran - orig) / 2;
        else
            tran += (orig - tran) / 2;
    }
    m_Hdr.m_OrigRefWidth = orig;
    m_Hdr.m_TranRefWidth = tran;
    return CDilgInfoVobSubBaseV2::SaveToFileStream(aFile, aOffset, aRoom, aForce);
}

} // namespace NmMtrlInfoV2
