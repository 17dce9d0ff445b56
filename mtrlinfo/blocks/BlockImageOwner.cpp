/*
 * Keeps the shared state of a block whose on-disk form lives in a memory image. m_Dirty means the
 * next save writes the block, and m_ImageValid means the image matches the items. MarkChanged sets
 * the first flag and clears the second. GetBlockLen and SaveToFileStream rebuild through the
 * subclass's RefreshToMemFile whenever the image is not valid. RebuildImage writes the 16-byte
 * header and then each item.
 */
#include "mtrlinfo/blocks/BlockImageOwner.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"

#include <cstring>

namespace NmMtrlInfoCommon {

namespace {
constexpr int kHdrLen = 16;
}

CBlockImageOwner::CBlockImageOwner(int aMaxLen, int aLogIndent, const SBlockSaveTexts& aSaveTexts,
                                   const char* aRefreshFuncName)
    : m_Image(NmDataBuf::CMemFileV2::kBlockChunkSize), m_MaxLen(aMaxLen), m_LogIndent(aLogIndent),
      m_SaveTexts(aSaveTexts), m_RefreshFuncName(aRefreshFuncName)
{}

CBlockImageOwner::~CBlockImageOwner() = default;

void CBlockImageOwner::MarkChanged()
{
    m_Dirty = true;
    m_ImageValid = false;
}

void CBlockImageOwner::LogRefreshErr(const char* aText)
{
    DBG_LOG_AS(m_RefreshFuncName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, m_LogIndent, "%s", aText);
}

int CBlockImageOwner::RebuildImage(const uint8_t aMagic[4], int aCount, const std::function<bool(int)>& aWriteItem)
{
    m_Image.Seek(0);
    SBlockHdr16 hdr;
    std::memcpy(hdr.m_Magic, aMagic, 4);
    hdr.m_MajorVer = 1;
    hdr.m_MinorVer = 0;
    hdr.m_HdrLen = kHdrLen;
    // The count is narrowed to 16 bits, so callers keep it within range before calling.
    hdr.m_Count = static_cast<int16_t>(aCount);
    uint8_t hdrBytes[kHdrLen];
    hdr.Build(hdrBytes);
    const int wrote = m_Image.Write(hdrBytes, kHdrLen);
    if (wrote != kHdrLen) {
        DBG_LOG_AS(m_RefreshFuncName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, m_LogIndent,
                   "write to mem file error: want write %d, wrotten %d!\n", kHdrLen, wrote);
        return kMtrlErr_ProgBug;
    }
    for (int i = 0; i < aCount; ++i) {
        if (!aWriteItem(i)) {
            LogRefreshErr("Write paragraph item to mem file error!\n");
            return kMtrlErr_ProgBug;
        }
    }
    // The image is only marked valid once the header and every item have been written; after a
    // failure the flag stays as it was.
    m_ImageValid = true;
    return 0;
}

int CBlockImageOwner::GetBlockLen(int& aLength)
{
    if (!m_ImageValid) {
        const int res = RefreshToMemFile();
        if (res != 0)
            return res;
    }
    aLength = m_Image.GetSize();
    return 0;
}

int CBlockImageOwner::SaveToFileStream(FILE* aFile, int aOffset, int aRoom, bool aForce)
{
    // When the block is neither changed nor forced, nothing is written and the result is 0.
    if (!m_Dirty && !aForce)
        return 0;
    if (!m_ImageValid) {
        const int res = RefreshToMemFile();
        if (res != 0)
            return res;
    }
    const int res = SaveBlockImage(aFile, aOffset, aRoom, m_MaxLen, m_Image, m_LogIndent, m_SaveTexts);
    // The dirty flag is cleared only on success, so a failed save is attempted again by the next
    // one.
    if (res == 0)
        m_Dirty = false;
    return res;
}

} // namespace NmMtrlInfoCommon
