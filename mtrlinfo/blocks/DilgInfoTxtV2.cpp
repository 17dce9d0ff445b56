/*
 * Loads, edits and rewrites the text dialogue block. LoadFromFileStream copies the block's bytes
 * into the base class's memory image, checks its header and parses each item into an
 * SDilgTxtRecord, while m_ItemBytes tracks what the items will occupy once stored. The setters,
 * InsertDilg, DelDilg and CreateDilgs change the records and keep m_ItemBytes in step, refusing
 * any change that would push the block past its limits, so RefreshToMemFile can rebuild the image
 * item by item through WriteItem. Only the first m_Count records are in use; the rest of m_Records
 * is spare room that Grow enlarges.
 */
#include "mtrlinfo/blocks/DilgInfoTxtV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/BlockImageIO.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/common/WStrIO.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmMtrlInfoV2 {

using namespace NmMtrlInfoCommon;

namespace {

namespace FILE_LOCAL {
// The block magic is compared with the parsed block header and handed to RebuildImage; the item
// magic opens every item's 32-byte header and is checked on load and written on rebuild.
constexpr uint8_t kBlockMagic[4] = {'M', 'T', 'T', 'H'};
constexpr uint8_t kItemMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
constexpr int kLogIndent = 2;
} // namespace FILE_LOCAL

// The text getters return a reference, so a bad index needs one lasting empty string to point at
// rather than a temporary.
const QString& EmptyText()
{
    static const QString empty;
    return empty;
}

namespace FILE_LOCAL {
// Messages the base class logs while saving this block, given here so its logs name this class.
const SBlockSaveTexts kSaveTexts = {
    "NmMtrlInfoV2::CDilgInfoTxtV2::SaveToFileStream",
    "Len of dilg block %d is bigger than the size %d!\n",
    "Dialogue Block is too big %d!\n",
    "read from mem file error: want %d, read out %d!\n",
    "fseek to write block data error!\n",
    "fwrite block data error!\n",
};
} // namespace FILE_LOCAL

} // namespace

// Hands the base class the block limit, log indent, save messages and the function name used in
// its refresh logs.
CDilgInfoTxtV2::CDilgInfoTxtV2()
    : CBlockImageOwner(kMaxBlockLen, FILE_LOCAL::kLogIndent, FILE_LOCAL::kSaveTexts,
                       "NmMtrlInfoV2::CDilgInfoTxtV2::RefreshToMemFile")
{}

CDilgInfoTxtV2::~CDilgInfoTxtV2() = default;

// Stored size of one item: the 32-byte header plus two bytes per UTF-16 unit of each text. Texts
// of 3 and 5 units with the rest empty give 32 + 6 + 10 = 48.
int64_t CDilgInfoTxtV2::ItemLen(const SDilgTxtRecord& aRec)
{
    int64_t len = kItemHdrLen;
    for (const QString& txt : aRec.m_Txt)
        len += 2 * static_cast<int64_t>(txt.size());
    return len;
}

// Logs under the caller's name, so the message shows which getter or setter got the bad index.
int CDilgInfoTxtV2::CheckIndx(int aIndx, const char* aFuncName) const
{
    if (aIndx >= 0 && aIndx < m_Count)
        return 0;
    DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
               "Dilg indx out of range %d!\n", aIndx);
    return -1;
}

// Item header layout: magic at 0, index at 4, reserved at 6, begin and end times at 8 and 12, then
// one signed 16-bit byte length per text from 16 on; the texts follow the header in order. A short
// read, a wrong magic or a negative length fails the item.
int CDilgInfoTxtV2::LoadItem(SDilgTxtRecord& aRec)
{
    uint8_t hdr[kItemHdrLen];
    if (m_Image.Read(hdr, kItemHdrLen) != kItemHdrLen || !LeMagicIs(hdr, FILE_LOCAL::kItemMagic))
        return -1;
    aRec.m_Indx = LeGetI16(hdr + 4);
    aRec.m_Reserved = LeGetI16(hdr + 6);
    aRec.m_BeginMs = LeGetI32(hdr + 8);
    aRec.m_EndMs = LeGetI32(hdr + 12);
    for (int i = 0; i < SDilgTxtRecord::kTxtCount; ++i) {
        const int byteLen = LeGetI16(hdr + 16 + 2 * i);
        if (byteLen < 0 || ReadWStr(&m_Image, byteLen, aRec.m_Txt[i]) != 0)
            return -1;
    }
    return 0;
}

// Checks run from cheap to costly: length, image copy, header magic, version, then whether the
// announced count can fit; records are allocated only after the count passes.
int CDilgInfoTxtV2::LoadFromFileStream(FILE* aFile, int aOffset, int aLength)
{
    // The length comes from the file header: refuse what no valid block can be before
    // allocating anything for it.
    if (aLength < 0 || aLength > kMaxBlockLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Txt dilg block length %d out of range!\n", aLength);
        return kMtrlErr_Format;
    }
    switch (LoadBlockImage(aFile, aOffset, aLength, m_Image)) {
    case kBlockIO_Ok:
        break;
    case kBlockIO_Seek:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot seek the file stream to load txt dilg block!\n");
        return kMtrlErr_SeekRead;
    case kBlockIO_File:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Load txt dilg block (%d) from file strm error!\n", aLength);
        return kMtrlErr_Read;
    case kBlockIO_Image:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot write the block to mem file!\n");
        return kMtrlErr_ProgBug;
    }

    uint8_t hdrBytes[kHdrLen];
    // The image was just filled by the copy, so failing to read back its own first 16 bytes is
    // reported as a program error, not a file fault.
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
    // Each item needs at least its 32-byte header, so the count is capped by the room after the
    // block header: a 1000-byte block holds at most (1000 - 16) / 32 = 30 items. The 64-bit
    // product keeps a huge count from overflowing.
    if (count < 0 || static_cast<int64_t>(count) * kItemHdrLen > aLength - kHdrLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Dilg count %d does not fit the block!\n", count);
        return kMtrlErr_Format;
    }
    m_Count = count;
    // An empty block returns here with nothing to parse.
    if (count == 0) {
        m_ItemBytes = 0;
        return 0;
    }

    try {
        m_Records.assign(static_cast<size_t>(count), SDilgTxtRecord());
    } catch (const std::bad_alloc&) {
        m_Count = 0;
        m_Records.clear();
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Load dialogue item error!\n");
        return kMtrlErr_Unexpected;
    }
    // Starts from the headers of all items and adds each item's text bytes as it loads, reaching
    // the total that a rebuild of these records would write.
    m_ItemBytes = static_cast<int64_t>(count) * kItemHdrLen;
    for (int i = 0; i < count; ++i) {
        if (LoadItem(m_Records[i]) != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Load dialogue item error!\n");
            return kMtrlErr_Format;
        }
        m_ItemBytes += ItemLen(m_Records[i]) - kItemHdrLen;
    }
    // The image now matches the records, so it stands for the stored block until something
    // changes.
    m_Dirty = false;
    m_ImageValid = true;
    return 0;
}

int CDilgInfoTxtV2::WriteItem(const SDilgTxtRecord& aRec)
{
    // Zero-filled so the header bytes after the five length fields are stored as zero.
    uint8_t hdr[kItemHdrLen] = {};
    std::memcpy(hdr, FILE_LOCAL::kItemMagic, 4);
    LePutI16(hdr + 4, aRec.m_Indx);
    LePutI16(hdr + 6, aRec.m_Reserved);
    LePutI32(hdr + 8, aRec.m_BeginMs);
    LePutI32(hdr + 12, aRec.m_EndMs);
    for (int i = 0; i < SDilgTxtRecord::kTxtCount; ++i) {
        // 16383 units make 32766 bytes, the largest even value the signed 16-bit length field
        // holds.
        if (aRec.m_Txt[i].size() > kMaxTxtUnits)
            return -1;
        LePutI16(hdr + 16 + 2 * i, static_cast<int16_t>(2 * aRec.m_Txt[i].size()));
    }
    if (m_Image.Write(hdr, kItemHdrLen) != kItemHdrLen)
        return -1;
    for (const QString& txt : aRec.m_Txt)
        if (WriteWStr(&m_Image, static_cast<int>(2 * txt.size()), txt) != 0)
            return -1;
    return 0;
}

int CDilgInfoTxtV2::RefreshToMemFile()
{
    // The editing methods keep these limits already; failing them here means the records got past
    // those checks, hence a program error rather than a format one.
    if (m_Count > kMaxDilgCount || kHdrLen + m_ItemBytes > kMaxBlockLen) {
        LogRefreshErr("Write paragraph item to mem file error!\n");
        return kMtrlErr_ProgBug;
    }
    // The lambda writes record i and reports success as a bool for RebuildImage.
    return RebuildImage(FILE_LOCAL::kBlockMagic, m_Count,
                        [this](int i) { return WriteItem(m_Records[size_t(i)]) == 0; });
}

// Returns the time, or -1 after logging a bad index.
int CDilgInfoTxtV2::getDilgBeginMs(int aIndx)
{
    if (CheckIndx(aIndx, DBG_FUNC_NAME) != 0)
        return -1;
    return m_Records[aIndx].m_BeginMs;
}

int CDilgInfoTxtV2::getDilgEndMs(int aIndx)
{
    if (CheckIndx(aIndx, DBG_FUNC_NAME) != 0)
        return -1;
    return m_Records[aIndx].m_EndMs;
}

// Times are stored as given, with no check against the end time or the neighbours; m_ItemBytes is
// untouched since the item header has a fixed size.
int CDilgInfoTxtV2::setDilgBeginMs(int aIndx, int aMs)
{
    if (CheckIndx(aIndx, DBG_FUNC_NAME) != 0)
        return -1;
    m_Records[aIndx].m_BeginMs = aMs;
    MarkChanged();
    return 0;
}

int CDilgInfoTxtV2::setDilgEndMs(int aIndx, int aMs)
{
    if (CheckIndx(aIndx, DBG_FUNC_NAME) != 0)
        return -1;
    m_Records[aIndx].m_EndMs = aMs;
    MarkChanged();
    return 0;
}

// On a bad index the shared empty text from EmptyText is returned, never a reference into
// m_Records.
const QString& CDilgInfoTxtV2::getDilgOrigTxt(int aIndx)
{
    if (CheckIndx(aIndx, DBG_FUNC_NAME) != 0)
        return EmptyText();
    return m_Records[aIndx].m_Txt[0];
}

const QString& CDilgInfoTxtV2::getDilgTranTxt(int aIndx)
{
    if (CheckIndx(aIndx, DBG_FUNC_NAME) != 0)
        return EmptyText();
    return m_Records[aIndx].m_Txt[1];
}

int CDilgInfoTxtV2::SetTxt(int aIndx, int aTxtNo, const QString& aTxt, const char* aFuncName)
{
    if (CheckIndx(aIndx, aFuncName) != 0)
        return -1;
    // A longer text would need a byte length beyond the signed 16-bit field.
    SDilgTxtRecord& rec = m_Records[aIndx];
    // Size after the change: old total plus two bytes per unit gained or lost, so replacing a
    // 10-unit text with a 25-unit one adds 30. It is worked out before anything is touched, so a
    // refusal leaves both record and total as they were.
    const int64_t newItemBytes = m_ItemBytes + 2 * (static_cast<int64_t>(aTxt.size()) - rec.m_Txt[aTxtNo].size());
    if (aTxt.size() > kMaxTxtUnits || kHdrLen + newItemBytes > kMaxBlockLen) {
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                   "Text of %d units does not fit the block!\n", static_cast<int>(aTxt.size()));
        return kMtrlErr_Format;
    }
    rec.m_Txt[aTxtNo] = aTxt;
    m_ItemBytes = newItemBytes;
    MarkChanged();
    return 0;
}

int CDilgInfoTxtV2::setDilgOrigTxt(int aIndx, const QString& aTxt) { return SetTxt(aIndx, 0, aTxt, DBG_FUNC_NAME); }

int CDilgInfoTxtV2::setDilgTranTxt(int aIndx, const QString& aTxt) { return SetTxt(aIndx, 1, aTxt, DBG_FUNC_NAME); }

// A list with no used records starts over at 128 fresh records; otherwise a capacity of 64 or more
// doubles and a smaller one grows to 128, so 128 becomes 256. New slots are default records.
void CDilgInfoTxtV2::Grow()
{
    if (m_Count == 0) {
        m_Records.assign(128, SDilgTxtRecord());
        return;
    }
    const size_t oldCap = m_Records.size();
    m_Records.resize(oldCap >= 64 ? 2 * oldCap : 128);
}

int CDilgInfoTxtV2::InsertDilg(int aIndx)
{
    // A fresh record adds only its 32-byte header, since all its texts are empty.
    if (m_Count >= kMaxDilgCount || kHdrLen + m_ItemBytes + kItemHdrLen > kMaxBlockLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot hold more than %d dialogues!\n", m_Count);
        return kMtrlErr_Format;
    }
    try {
        if (m_Count >= static_cast<int>(m_Records.size()))
            Grow();
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    // Clamped so an index below 0 inserts at the front and one past the end appends. With count 3
    // and aIndx 1, records 1 and 2 move to 2 and 3 and slot 1 is reset; the slot at m_Count exists
    // because the growth step left the size above the count.
    const int at = std::clamp(aIndx, 0, m_Count);
    std::move_backward(m_Records.begin() + at, m_Records.begin() + m_Count, m_Records.begin() + m_Count + 1);
    m_Records[at] = SDilgTxtRecord();
    m_Records[at].m_Indx = static_cast<int16_t>(at);
    ++m_Count;
    m_ItemBytes += kItemHdrLen;
    MarkChanged();
    return 0;
}

int CDilgInfoTxtV2::DelDilg(int aIndx)
{
    // Nothing to remove: leaving the count at 0 keeps the block storable.
    if (m_Count == 0)
        return 0;
    // With count 5, an index of 9 clamps to 5 and then steps back to remove record 4.
    const int at = std::min(std::clamp(aIndx, 0, m_Count), m_Count - 1);
    // Subtracted before the shift overwrites the removed record's texts.
    m_ItemBytes -= ItemLen(m_Records[at]);
    for (int i = at; i + 1 < m_Count; ++i) {
        m_Records[i] = std::move(m_Records[i + 1]);
        m_Records[i].m_Indx = static_cast<int16_t>(i);
    }
    // The freed slot is reset so no text of a removed dialogue stays in the spare room.
    m_Records[m_Count - 1] = SDilgTxtRecord();
    --m_Count;
    MarkChanged();
    return 0;
}

// Only the used records are searched; spare slots never count.
bool CDilgInfoTxtV2::HasDilgOrigTxt() const
{
    return std::any_of(m_Records.begin(), m_Records.begin() + m_Count,
                       [](const SDilgTxtRecord& r) { return !r.m_Txt[0].isEmpty(); });
}

bool CDilgInfoTxtV2::HasDilgTranTxt() const
{
    return std::any_of(m_Records.begin(), m_Records.begin() + m_Count,
                       [](const SDilgTxtRecord& r) { return !r.m_Txt[1].isEmpty(); });
}

bool CDilgInfoTxtV2::HasDilgExtTxt() const
{
    return std::any_of(m_Records.begin(), m_Records.begin() + m_Count,
                       [](const SDilgTxtRecord& r) { return !r.m_Txt[2].isEmpty(); });
}

// The ten extra records give room for inserts before Grow is needed. Every record starts empty, so
// the stored size is just one item header per record.
int CDilgInfoTxtV2::CreateDilgs(int aCount)
{
    if (aCount < 0 || aCount > kMaxDilgCount) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Dilg count %d out of range!\n",
                aCount);
        return kMtrlErr_Format;
    }
    try {
        m_Records.assign(static_cast<size_t>(aCount) + 10, SDilgTxtRecord());
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    m_Count = aCount;
    m_ItemBytes = static_cast<int64_t>(aCount) * kItemHdrLen;
    return 0;
}

} // namespace NmMtrlInfoV2
