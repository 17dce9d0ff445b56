/*
 * Builds the dialogue-manager block of a new material. Prepare records the kind, makes a fresh
 * header and creates the text or VobSub creation block sized for the dialogue count. The setters
 * then forward to whichever block exists. GetBlockLen and SaveToFileStream size and write header
 * plus block. Calls made before Prepare, or meant for the other kind, find no block and do
 * nothing.
 */
#include "mtrlinfo/container/DilgMgrCreateV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/DilgInfoTxtCreateV2.h"
#include "mtrlinfo/blocks/DilgInfoVobSubCreateV2.h"
#include "mtrlinfo/common/MtrlErr.h"

namespace NmMtrlInfoV2 {

CDilgMgrCreateV2::CDilgMgrCreateV2() = default;
CDilgMgrCreateV2::~CDilgMgrCreateV2() = default;

int CDilgMgrCreateV2::Prepare(int aDilgCount, int aKind)
{
    m_Kind = aKind;
    // Both blocks are dropped first, so a second Prepare with another kind leaves no block of the
    // old kind behind.
    m_pDilgInfoTxt.reset();
    m_pDilgInfoVobSub.reset();
    m_pHdr.reset(new CDilgMgrHdrV2(aKind));
    if (aKind == kDilgKind_Txt) {
        m_pDilgInfoTxt.reset(new CDilgInfoTxtCreateV2());
        return m_pDilgInfoTxt->CreateDilgs(aDilgCount);
    }
    if (aKind == kDilgKind_VobSub) {
        m_pDilgInfoVobSub.reset(new CDilgInfoVobSubCreateV2());
        return m_pDilgInfoVobSub->CreateDilgs(aDilgCount);
    }
    // Any other kind gets only the header, so GetBlockLen then reports 16 and saving writes the
    // header alone.
    return 0;
}

int CDilgMgrCreateV2::setDilgBeginMs(int aDilgIndx, int aMs)
{
    // The block's own result is not passed on, so setting a time always reports 0.
    if (m_pDilgInfoTxt)
        m_pDilgInfoTxt->setDilgBeginMs(aDilgIndx, aMs);
    else if (m_pDilgInfoVobSub)
        m_pDilgInfoVobSub->setDilgBeginMs(aDilgIndx, aMs);
    return 0;
}

int CDilgMgrCreateV2::setDilgEndMs(int aDilgIndx, int aMs)
{
    if (m_pDilgInfoTxt)
        m_pDilgInfoTxt->setDilgEndMs(aDilgIndx, aMs);
    else if (m_pDilgInfoVobSub)
        m_pDilgInfoVobSub->setDilgEndMs(aDilgIndx, aMs);
    return 0;
}

// A text the block cannot store is refused here as when a loaded material is edited, rather
// than reported as set and saved empty.
int CDilgMgrCreateV2::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pDilgInfoTxt ? m_pDilgInfoTxt->setDilgOrigTxt(aDilgIndx, aTxt) : 0;
}

int CDilgMgrCreateV2::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pDilgInfoTxt ? m_pDilgInfoTxt->setDilgTranTxt(aDilgIndx, aTxt) : 0;
}

int CDilgMgrCreateV2::setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                                      const QString& aTranName)
{
    if (m_pDilgInfoVobSub)
        m_pDilgInfoVobSub->setVobSubHdrTxt(aOrigId, aOrigName, aTranId, aTranName);
    return 0;
}

int CDilgMgrCreateV2::setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4)
{
    if (m_pDilgInfoVobSub)
        m_pDilgInfoVobSub->setVobSubPalette(aPalette16, aUseCustom, aCustom4);
    return 0;
}

int CDilgMgrCreateV2::AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset)
{
    // A packet the block refuses (too large for its size field) must reach the wizard.
    return m_pDilgInfoVobSub ? m_pDilgInfoVobSub->AddDilgOrigGlyph(aDilgIndx, aPacket, aSize, aCtrlOffset) : 0;
}

int CDilgMgrCreateV2::AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset)
{
    // A packet the block refuses (too large for its size field) must reach the wizard.
    return m_pDilgInfoVobSub ? m_pDilgInfoVobSub->AddDilgTranGlyph(aDilgIndx, aPacket, aSize, aCtrlOffset) : 0;
}

int CDilgMgrCreateV2::GetBlockLen(int& aLength)
{
    // Starts from the 16-byte header; a 484-byte text block gives 500, and no block gives 16.
    aLength = CDilgMgrHdrV2::kHdrLen;
    int len = 0;
    int result = 0;
    if (m_pDilgInfoTxt)
        result = m_pDilgInfoTxt->GetBlockLen(len);
    else if (m_pDilgInfoVobSub)
        result = m_pDilgInfoVobSub->GetBlockLen(len);
    if (result != 0)
        return result;
    aLength += len;
    return 0;
}

int CDilgMgrCreateV2::SaveToFileStream(FILE* aFile, int aOffset, int aTotalLen)
{
    // A header is made here when Prepare never ran, carrying whatever kind m_Kind holds.
    if (!m_pHdr)
        m_pHdr.reset(new CDilgMgrHdrV2(m_Kind));
    // The header is written before the capacity check, so a refused block still leaves 16 header
    // bytes at aOffset.
    int result = m_pHdr->SaveToFileStream(aFile, aOffset);
    if (result != 0)
        return result;
    if (!m_pDilgInfoTxt && !m_pDilgInfoVobSub)
        return 0;
    int len = 0;
    result = m_pDilgInfoTxt ? m_pDilgInfoTxt->GetBlockLen(len) : m_pDilgInfoVobSub->GetBlockLen(len);
    if (result != 0)
        return result;
    // Example: aTotalLen 500 leaves room 484, so a 490-byte block is refused as a program bug
    // instead of running past the space it was given.
    const int room = aTotalLen - CDilgMgrHdrV2::kHdrLen;
    if (len > room) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Prog bug: block len (%d)>block capacity (%d)!\n",
                len, room);
        return kMtrlErr_ProgBug;
    }
    const int blockOffset = aOffset + CDilgMgrHdrV2::kHdrLen;
    // true makes the block write itself whole although nothing marked it changed.
    return m_pDilgInfoTxt ? m_pDilgInfoTxt->SaveToFileStream(aFile, blockOffset, room, true)
                          : m_pDilgInfoVobSub->SaveToFileStream(aFile, blockOffset, room, true);
}

} // namespace NmMtrlInfoV2
