/*
 * Keeps the paragraph list, where each record has a begin time, an end time and two texts. It
 * loads the list from a file range through the memory image, which must start with the block
 * header, version 1.0, and items in order. m_ItemBytes is the running total of item lengths and is
 * kept in step by every edit, so the size cap can be checked without rebuilding. Edits change
 * m_Prgps and call MarkChanged, and RefreshToMemFile rebuilds the image only when a length or a
 * save needs it. An empty list is stored and read back as one paragraph over the whole material.
 */
#include "mtrlinfo/blocks/BlockPrgpV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/BlockImageIO.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/common/WStrIO.h"

#include <cstring>
#include <new>

namespace NmMtrlInfoV2 {

using namespace NmMtrlInfoCommon;

namespace {

namespace FILE_LOCAL {
constexpr uint8_t kBlockMagic[4] = {'P', 'R', 'G', 'H'};
constexpr uint8_t kItemMagic[4] = {0xFD, 0xDB, 0xB9, 0x97};
constexpr int kLogIndent = 1;

const SBlockSaveTexts kSaveTexts = {
    "NmMtrlInfoV2::CBlockPrgpV2::SaveToFileStream",
    "length of data %d is bigger than the size of block %d!\n",
    "Paragraph Block is too big %d!\n",
    "read from mem file error: want %d, read out %d!\n",
    "Seek to save block data error!\n",
    "Write block data error!\n",
};
} // namespace FILE_LOCAL

} // namespace

CBlockPrgpV2::CBlockPrgpV2()
    : CBlockImageOwner(kMaxBlockLen, FILE_LOCAL::kLogIndent, FILE_LOCAL::kSaveTexts,
                       "NmMtrlInfoV2::CBlockPrgpV2::RefreshToMemFile")
{}

CBlockPrgpV2::~CBlockPrgpV2() = default;

// A header plus two bytes per text unit: texts of 3 and 5 units give kItemHdrLen + 16. It is
// computed in 64 bits so that sums over many items cannot overflow int.
int64_t CBlockPrgpV2::ItemLen(const SPrgpRecord& aRec)
{
    return kItemHdrLen + 2 * static_cast<int64_t>(aRec.m_Txt1.size()) + 2 * static_cast<int64_t>(aRec.m_Txt2.size());
}

bool CBlockPrgpV2::CheckPrgpIndxValid(int aIndx) const
{
    // A refusal is logged here, in addition to any log line the caller writes.
    if (aIndx >= 0 && aIndx < getPrgpCount())
        return true;
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
            "Prgp indx out of range %d max(%d)!\n", aIndx, getPrgpCount());
    return false;
}

// Reads from the image's current position, so items must be read in order after the block header.
// The length fields are byte counts, twice the text units, as WriteItem stores them.
int CBlockPrgpV2::LoadItem(SPrgpRecord& aRec)
{
    uint8_t hdr[kItemHdrLen];
    if (m_Image.Read(hdr, kItemHdrLen) != kItemHdrLen || !LeMagicIs(hdr, FILE_LOCAL::kItemMagic))
        return -1;
    aRec.m_BeginMs = LeGetI32(hdr + 4);
    aRec.m_EndMs = LeGetI32(hdr + 8);
    const int len1 = LeGetI16(hdr + 12);
    const int len2 = LeGetI16(hdr + 14);
    // Negative lengths read from the file are refused before any text is read.
    if (len1 < 0 || len2 < 0)
        return -1;
    if (ReadWStr(&m_Image, len1, aRec.m_Txt1) != 0 || ReadWStr(&m_Image, len2, aRec.m_Txt2) != 0)
        return -1;
    return 0;
}

int CBlockPrgpV2::LoadFromFileStream(FILE* aFile, int aOffset, int aLength)
{
    // Clearing first means the previous paragraphs never survive a load, whether it succeeds or
    // fails.
    ClearPrgps();
    // The length comes from the file header: refuse what no valid block can be before
    // allocating anything for it.
    if (aLength < 0 || aLength > kMaxBlockLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Prgp block length %d out of range!\n", aLength);
        return kMtrlErr_Format;
    }
    switch (LoadBlockImage(aFile, aOffset, aLength, m_Image)) {
    case kBlockIO_Ok:
        break;
    case kBlockIO_Seek:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot seek the file stream to read prgp block!\n");
        return kMtrlErr_SeekRead;
    case kBlockIO_File:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Load prgp block (%d) from file strm err!\n", aLength);
        return kMtrlErr_Read;
    case kBlockIO_Image:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot write the block to mem file!\n");
        return kMtrlErr_ProgBug;
    }

    uint8_t hdrBytes[kHdrLen];
    if (m_Image.Seek(0) != 0 || m_Image.Read(hdrBytes, kHdrLen) != kHdrLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot read the header from mem file!\n");
        return kMtrlErr_ProgBug;
    }
    SBlockHdr16 hdr;
    hdr.Parse(hdrBytes);
    if (!LeMagicIs(hdr.m_Magic, FILE_LOCAL::kBlockMagic)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Block header magic num check error!\n");
        return kMtrlErr_Format;
    }
    if (hdr.m_MajorVer != 1 || hdr.m_MinorVer != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Block header version error!\n");
        return kMtrlErr_Version;
    }
    const int count = hdr.m_Count;
    // The count comes from the file. Each item needs at least kItemHdrLen bytes after the header,
    // so this bounds the reserve below by what the block actually holds.
    if (count < 0 || static_cast<int64_t>(count) * kItemHdrLen > aLength - kHdrLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Prgp count %d does not fit the block!\n", count);
        return kMtrlErr_Format;
    }

    try {
        if (count == 0) {
            // A block without paragraphs stands for one paragraph over the whole material.
            m_Prgps.push_back(SPrgpRecord());
            // The implicit paragraph counts as one item with no text, which is its stored size.
            m_ItemBytes = kItemHdrLen;
        } else {
            m_Prgps.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                SPrgpRecord rec;
                if (LoadItem(rec) != 0) {
                    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                            "Load paragraph item error!\n");
                    return kMtrlErr_Format;
                }
                // The total starts from the 0 set by ClearPrgps.
                m_ItemBytes += ItemLen(rec);
                m_Prgps.push_back(std::move(rec));
            }
        }
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Load paragraph item error!\n");
        return kMtrlErr_Unexpected;
    }
    // A freshly loaded block matches its image and has nothing to save.
    m_Dirty = false;
    m_ImageValid = true;
    return 0;
}

int CBlockPrgpV2::WriteItem(const SPrgpRecord& aRec)
{
    // Over-long texts are refused before their byte lengths are narrowed into the 16-bit fields.
    if (aRec.m_Txt1.size() > kMaxTxtUnits || aRec.m_Txt2.size() > kMaxTxtUnits)
        return -1;
    const int len1 = static_cast<int>(2 * aRec.m_Txt1.size());
    const int len2 = static_cast<int>(2 * aRec.m_Txt2.size());
    uint8_t hdr[kItemHdrLen] = {};
    std::memcpy(hdr, FILE_LOCAL::kItemMagic, 4);
    LePutI32(hdr + 4, aRec.m_BeginMs);
    LePutI32(hdr + 8, aRec.m_EndMs);
    LePutI16(hdr + 12, static_cast<int16_t>(len1));
    LePutI16(hdr + 14, static_cast<int16_t>(len2));
    if (m_Image.Write(hdr, kItemHdrLen) != kItemHdrLen)
        return -1;
    if (WriteWStr(&m_Image, len1, aRec.m_Txt1) != 0 || WriteWStr(&m_Image, len2, aRec.m_Txt2) != 0)
        return -1;
    return 0;
}

int CBlockPrgpV2::RefreshToMemFile()
{
    // A block is never stored without paragraphs: an empty list is one paragraph over the
    // whole material, as such a block reads back.
    if (m_Prgps.empty()) {
        m_Prgps.push_back(SPrgpRecord());
        m_ItemBytes = kItemHdrLen;
    }
    // The count and size caps are checked before anything is written to the image.
    if (getPrgpCount() > kMaxPrgpCount || StoredLen() > kMaxBlockLen) {
        LogRefreshErr("Write paragraph item to mem file error!\n");
        return kMtrlErr_ProgBug;
    }
    // Items are written in list order, so their index in the list is their place in the block.
    return RebuildImage(FILE_LOCAL::kBlockMagic, getPrgpCount(),
                        [this](int i) { return WriteItem(m_Prgps[size_t(i)]) == 0; });
}

int CBlockPrgpV2::getPrgpTimeRange(int aIndx, int& aBeginMs, int& aEndMs)
{
    // An invalid index zeroes both outputs and returns -1.
    if (!CheckPrgpIndxValid(aIndx)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aIndx);
        aBeginMs = 0;
        aEndMs = 0;
        return -1;
    }
    aBeginMs = m_Prgps[aIndx].m_BeginMs;
    aEndMs = m_Prgps[aIndx].m_EndMs;
    return 0;
}

int CBlockPrgpV2::setPrgpTimeRange(int aIndx, int aBeginMs, int aEndMs)
{
    if (!CheckPrgpIndxValid(aIndx)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aIndx);
        return -1;
    }
    m_Prgps[aIndx].m_BeginMs = aBeginMs;
    m_Prgps[aIndx].m_EndMs = aEndMs;
    MarkChanged();
    return 0;
}

int CBlockPrgpV2::getPrgpBeginMs(int aIndx, int& aMs)
{
    if (!CheckPrgpIndxValid(aIndx)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aIndx);
        aMs = 0;
        return -1;
    }
    aMs = m_Prgps[aIndx].m_BeginMs;
    return 0;
}

int CBlockPrgpV2::getPrgpEndMs(int aIndx, int& aMs)
{
    if (!CheckPrgpIndxValid(aIndx)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aIndx);
        // An invalid index still gives the last paragraph's end, or 0 when there are no
        // paragraphs, together with -1.
        aMs = m_Prgps.empty() ? 0 : m_Prgps.back().m_EndMs;
        return -1;
    }
    aMs = m_Prgps[aIndx].m_EndMs;
    return 0;
}

int CBlockPrgpV2::setPrgpBeginMs(int aIndx, int aMs)
{
    if (!CheckPrgpIndxValid(aIndx)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aIndx);
        return -1;
    }
    m_Prgps[aIndx].m_BeginMs = aMs;
    MarkChanged();
    return 0;
}

int CBlockPrgpV2::setPrgpEndMs(int aIndx, int aMs)
{
    if (!CheckPrgpIndxValid(aIndx)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aIndx);
        return -1;
    }
    m_Prgps[aIndx].m_EndMs = aMs;
    MarkChanged();
    return 0;
}

int CBlockPrgpV2::GetPrgpIndxByMs(int aMs) const
{
    // Returns the first paragraph with begin <= aMs < end. With [0,1000) and [1000,2000), 1500
    // gives 1, and 2000 or 2500 fall through to the last index, 1. An empty list gives 0.
    const int count = getPrgpCount();
    for (int i = 0; i < count; ++i)
        if (m_Prgps[i].m_BeginMs <= aMs && aMs < m_Prgps[i].m_EndMs)
            return i;
    return count > 0 ? count - 1 : 0;
}

int CBlockPrgpV2::InsertPrgp(int aIndx, int aMs)
{
    try {
        // With no paragraphs, aIndx is ignored and the list becomes two paragraphs split at aMs,
        // each counted as a header-only item.
        if (m_Prgps.empty()) {
            SPrgpRecord first;
            first.m_EndMs = aMs;
            SPrgpRecord second;
            second.m_BeginMs = aMs;
            m_Prgps.push_back(first);
            m_Prgps.push_back(second);
            m_ItemBytes = 2 * kItemHdrLen;
            // The flags stay for the caller to set, but the image no longer matches.
            m_ImageValid = false;
            return 0;
        }
        if (!CheckPrgpIndxValid(aIndx)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Prgp indx out of range %d!\n", aIndx);
            return -1;
        }
        // The count cap and the size cap, including the new header-only item, are checked before
        // inserting.
        if (getPrgpCount() >= kMaxPrgpCount || StoredLen() + kItemHdrLen > kMaxBlockLen) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Cannot hold more than %d paragraphs!\n", getPrgpCount());
            return kMtrlErr_Format;
        }
        SPrgpRecord rec;
        rec.m_BeginMs = aMs;
        // The new paragraph takes over the old end: [0,3000) split at 1200 becomes [0,1200) and
        // [1200,3000).
        rec.m_EndMs = m_Prgps[aIndx].m_EndMs;
        m_Prgps.insert(m_Prgps.begin() + aIndx + 1, std::move(rec));
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    // This runs after the insert, so a failed allocation leaves paragraph aIndx as it was.
    m_Prgps[aIndx].m_EndMs = aMs;
    m_ItemBytes += kItemHdrLen;
    MarkChanged();
    return 0;
}

int CBlockPrgpV2::MergePrgp(int aFirst, int aLast)
{
    if (!CheckPrgpIndxValid(aFirst)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aFirst);
        return -1;
    }
    if (!CheckPrgpIndxValid(aLast)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp indx out of range %d!\n",
                aLast);
        return -1;
    }
    // Callers always pass aFirst < aLast; a reversed run is left alone.
    if (aLast < aFirst)
        return 0;
    // Merging 1 to 3 of [0,1000), [1000,2000), [2000,3000), [3000,4000) leaves [0,1000),
    // [1000,4000). The texts of the removed paragraphs are dropped, and their lengths are
    // subtracted below.
    m_Prgps[aFirst].m_EndMs = m_Prgps[aLast].m_EndMs;
    for (int i = aFirst + 1; i <= aLast; ++i)
        m_ItemBytes -= ItemLen(m_Prgps[i]);
    m_Prgps.erase(m_Prgps.begin() + aFirst + 1, m_Prgps.begin() + aLast + 1);
    MarkChanged();
    return 0;
}

int CBlockPrgpV2::ClearPrgps()
{
    m_Prgps.clear();
    m_ItemBytes = 0;
    // Edits of the paragraphs that are gone must not be saved into whatever file comes next.
    m_Dirty = false;
    // The image keeps the old paragraphs: it must be rebuilt before it is used again.
    m_ImageValid = false;
    return 0;
}

int CBlockPrgpV2::CreatePrgps(int aCount)
{
    // An oversized count is refused before anything is cleared. A count of zero or less leaves an
    // empty list that is not marked as changed.
    if (aCount > kMaxPrgpCount) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Prgp count %d out of range!\n",
                aCount);
        return kMtrlErr_Format;
    }
    try {
        ClearPrgps();
        if (aCount <= 0)
            return 0;
        SPrgpRecord rec;
        rec.m_EndMs = -1;
        m_Prgps.assign(static_cast<size_t>(aCount), rec);
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    // Every created record has no text, so each one counts as a header-only item.
    m_ItemBytes = static_cast<int64_t>(aCount) * kItemHdrLen;
    MarkChanged();
    return 0;
}

} // namespace NmMtrlInfoV2
