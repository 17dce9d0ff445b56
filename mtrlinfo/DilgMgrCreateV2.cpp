/*
 * Collects a version-2 dialogue block for writing. Prepare chooses the kind and makes its header,
 * and text dialogues are handed to a text creator. GetBlockLen gives the space the block needs,
 * and SaveToFileStream writes the header at the offset with the text right behind it. Before
 * Prepare, or for any kind but text, the dialogue setters change nothing.
 */
#include "mtrlinfo/DilgMgrCreateV2.h"

#include "foundation/DbgLogMain.h"
#include "mtrlinfo/DilgInfoTxtCreateV2.h"
#include "mtrlinfo/MtrlErr.h"

namespace NmMtrlInfoV2 {

CDilgMgrCreateV2::CDilgMgrCreateV2() = default;
CDilgMgrCreateV2::~CDilgMgrCreateV2() = default;

int CDilgMgrCreateV2::Prepare(int aDilgCount, int aKind)
{
    m_Kind = aKind;
    m_pDilgInfoTxt.reset();
    m_pHdr.reset(new CDilgMgrHdrV2(aKind));
    // Only text dialogues get a creator; for other kinds the header is all that is kept.
    if (aKind == kDilgKind_Txt) {
        m_pDilgInfoTxt.reset(new CDilgInfoTxtCreateV2());
        m_pDilgInfoTxt->CreateDilgs(aDilgCount);
    }
    return 0;
}

int CDilgMgrCreateV2::setDilgBeginMs(int aDilgIndx, int aMs)
{
    if (m_pDilgInfoTxt)
        m_pDilgInfoTxt->setDilgBeginMs(aDilgIndx, aMs);
    return 0;
}

int CDilgMgrCreateV2::setDilgEndMs(int aDilgIndx, int aMs)
{
    if (m_pDilgInfoTxt)
        m_pDilgInfoTxt->setDilgEndMs(aDilgIndx, aMs);
    return 0;
}

int CDilgMgrCreateV2::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    if (m_pDilgInfoTxt)
        m_pDilgInfoTxt->setDilgOrigTxt(aDilgIndx, aTxt);
    return 0;
}

int CDilgMgrCreateV2::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    if (m_pDilgInfoTxt)
        m_pDilgInfoTxt->setDilgTranTxt(aDilgIndx, aTxt);
    return 0;
}

// VobSub header, palette and glyphs are accepted and dropped; GetBlockLen refuses such a block.
int CDilgMgrCreateV2::setVobSubHdrTxt(const QString&, const QString&, const QString&, const QString&)
{
    return 0;
}

int CDilgMgrCreateV2::setVobSubPalette(const uint32_t*, bool, const uint32_t*)
{
    return 0;
}

int CDilgMgrCreateV2::AddDilgOrigGlyph(int, const uint8_t*, int, int)
{
    return 0;
}

int CDilgMgrCreateV2::AddDilgTranGlyph(int, const uint8_t*, int, int)
{
    return 0;
}

int CDilgMgrCreateV2::GetBlockLen(int& aLength)
{
    // Set before any check, so aLength holds the header length even when an error is returned.
    aLength = CDilgMgrHdrV2::kHdrLen;
    if (m_Kind == kDilgKind_VobSub) {
        // Writing the header alone would leave a material whose dialogues are lost.
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CDilgMgrCreateV2::GetBlockLen",
                         "VobSub dilg block cannot be written!\n");
        return kMtrlErr_ProgBug;
    }
    if (!m_pDilgInfoTxt)
        return 0;
    int len = 0;
    const int result = m_pDilgInfoTxt->GetBlockLen(len);
    if (result != 0)
        return result;
    aLength += len;
    return 0;
}

int CDilgMgrCreateV2::SaveToFileStream(FILE* aFile, int aOffset, int aTotalLen)
{
    // Without Prepare, a header of the current kind is made so one is still written.
    if (!m_pHdr)
        m_pHdr.reset(new CDilgMgrHdrV2(m_Kind));
    int result = m_pHdr->SaveToFileStream(aFile, aOffset);
    if (result != 0)
        return result;
    if (!m_pDilgInfoTxt)
        return 0;
    int len = 0;
    result = m_pDilgInfoTxt->GetBlockLen(len);
    if (result != 0)
        return result;
    // What the header leaves of the caller's total is the text's capacity; a longer text is
    // refused before anything past the header is written.
    const int room = aTotalLen - CDilgMgrHdrV2::kHdrLen;
    if (len > room) {
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CDilgMgrCreateV2::SaveToFileStream",
                         "Prog bug: block len (%d)>block capacity (%d)!\n", len, room);
        return kMtrlErr_ProgBug;
    }
    return m_pDilgInfoTxt->SaveToFileStream(aFile, aOffset + CDilgMgrHdrV2::kHdrLen, room, true);
}

} // namespace NmMtrlInfoV2
