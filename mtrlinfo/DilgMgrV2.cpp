/*
 * Holds a header and, when the header's kind is text, a text dialogue block. Every dialogue query
 * and edit is forwarded to that block, and returns a neutral value when there is no block. The
 * picture methods clear their outputs and return -1, because no block here holds pictures.
 * LoadFromFileStream replaces both members, checks the header's magic number, version 1.0 and
 * length, and then reads the text block right after the header. SaveToFileStream writes the header
 * first and then the text block at the same distance. Before any load, Kind() reports the text
 * kind but no text block exists.
 */
#include "mtrlinfo/DilgMgrV2.h"

#include "foundation/DbgLogMain.h"
#include "mtrlinfo/DilgInfoTxtV2.h"
#include "mtrlinfo/MtrlErr.h"

#include <new>

namespace NmMtrlInfoV2 {

namespace {

// Each output pointer may be null, and only the non-null ones are reset, so a caller can skip
// outputs it does not want.
void ClearPicture(const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    if (aPixels)
        *aPixels = nullptr;
    if (aWidth)
        *aWidth = 0;
    if (aHeight)
        *aHeight = 0;
}

} // namespace

CDilgMgrV2::CDilgMgrV2() = default;
CDilgMgrV2::~CDilgMgrV2() = default;

int CDilgMgrV2::Kind() const
{
    // With no header yet the kind counts as text, so Txt() then depends only on whether a text
    // block has been made.
    return m_pHdr ? m_pHdr->GetKind() : kDilgKind_Txt;
}

CDilgInfoTxtV2* CDilgMgrV2::Txt() const
{
    // The text block is reached only when the header says text. Every forwarding method below
    // turns this null into its neutral result.
    return Kind() == kDilgKind_Txt ? m_pDilgInfoTxt.get() : nullptr;
}

int CDilgMgrV2::getDilgMgrType()
{
    return Kind();
}

EnDilgKind CDilgMgrV2::getDilgKind()
{
    // Folds every kind other than text and VobSub into kDilgKind_Other, while getDilgMgrType
    // returns the raw number.
    switch (Kind()) {
    case kDilgKind_Txt:
        return kDilgKind_Txt;
    case kDilgKind_VobSub:
        return kDilgKind_VobSub;
    default:
        return kDilgKind_Other;
    }
}

bool CDilgMgrV2::HasDilgOrig()
{
    CDilgInfoTxtV2* txt = Txt();
    return txt && txt->HasDilgOrigTxt();
}

bool CDilgMgrV2::HasDilgTran()
{
    CDilgInfoTxtV2* txt = Txt();
    return txt && txt->HasDilgTranTxt();
}

bool CDilgMgrV2::HasDilgExtTxt()
{
    CDilgInfoTxtV2* txt = Txt();
    return txt && txt->HasDilgExtTxt();
}

bool CDilgMgrV2::HasDilgExtData()
{
    return false;
}

int CDilgMgrV2::getDilgCount()
{
    CDilgInfoTxtV2* txt = Txt();
    // Without a text block, queries report 0 or an empty string and setters return 0, so a 0 from
    // a setter does not prove that any block took the change.
    return txt ? txt->getDilgCount() : 0;
}

int CDilgMgrV2::getDilgBeginMs(int aDilgIndx)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->getDilgBeginMs(aDilgIndx) : 0;
}

int CDilgMgrV2::getDilgEndMs(int aDilgIndx)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->getDilgEndMs(aDilgIndx) : 0;
}

int CDilgMgrV2::setDilgBeginMs(int aDilgIndx, int aMs)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->setDilgBeginMs(aDilgIndx, aMs) : 0;
}

int CDilgMgrV2::setDilgEndMs(int aDilgIndx, int aMs)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->setDilgEndMs(aDilgIndx, aMs) : 0;
}

QString CDilgMgrV2::getDilgOrigTxt(int aDilgIndx)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->getDilgOrigTxt(aDilgIndx) : QString();
}

QString CDilgMgrV2::getDilgTranTxt(int aDilgIndx)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->getDilgTranTxt(aDilgIndx) : QString();
}

int CDilgMgrV2::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->setDilgOrigTxt(aDilgIndx, aTxt) : 0;
}

int CDilgMgrV2::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    CDilgInfoTxtV2* txt = Txt();
    return txt ? txt->setDilgTranTxt(aDilgIndx, aTxt) : 0;
}

// Picture numbers and pictures exist only in VobSub materials.
int CDilgMgrV2::getDilgOrigBitmapIndx(int)
{
    return 0;
}

int CDilgMgrV2::getDilgTranBitmapIndx(int)
{
    return 0;
}

int CDilgMgrV2::setDilgOrigBitmapIndx(int, int)
{
    return 0;
}

int CDilgMgrV2::setDilgTranBitmapIndx(int, int)
{
    return 0;
}

int CDilgMgrV2::getDilgOrigBitmap(int, int, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    ClearPicture(aPixels, aWidth, aHeight);
    // No picture is ever handed out: the outputs come back cleared and the call reports -1.
    return -1;
}

int CDilgMgrV2::getDilgTranBitmap(int, int, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    ClearPicture(aPixels, aWidth, aHeight);
    return -1;
}

int CDilgMgrV2::getDilgOrigBitmapColor(int, int, const uint32_t*, const uint32_t** aPixels, int* aWidth,
                                       int* aHeight)
{
    ClearPicture(aPixels, aWidth, aHeight);
    return -1;
}

int CDilgMgrV2::getDilgTranBitmapColor(int, int, const uint32_t*, const uint32_t** aPixels, int* aWidth,
                                       int* aHeight)
{
    ClearPicture(aPixels, aWidth, aHeight);
    return -1;
}

int CDilgMgrV2::InsertDilg(int aDilgIndx)
{
    if (CDilgInfoTxtV2* txt = Txt())
        txt->InsertDilg(aDilgIndx);
    // Returns 0 whatever the block reports, and also when there is no block.
    return 0;
}

int CDilgMgrV2::DelDilg(int aDilgIndx)
{
    if (CDilgInfoTxtV2* txt = Txt())
        txt->DelDilg(aDilgIndx);
    return 0;
}

bool CDilgMgrV2::IsChanged()
{
    CDilgInfoTxtV2* txt = Txt();
    return txt && txt->IsChanged();
}

void CDilgMgrV2::MarkChanged()
{
    CDilgInfoTxtV2* txt = Txt();
    // There is nothing to flag without a block, and nothing more to do when the flag is already
    // set.
    if (!txt || txt->IsChanged())
        return;
    // The block has no flag setter: a change that leaves every record as it was sets it.
    if (txt->getDilgCount() > 0) {
        // Writing the first dialogue's begin time back unchanged sets the flag without altering
        // any data.
        txt->setDilgBeginMs(0, txt->getDilgBeginMs(0));
    } else {
        // With zero dialogues there is no record to rewrite, so an insert at 0 followed by a
        // delete at 0 brings the list back to empty.
        txt->InsertDilg(0);
        txt->DelDilg(0);
    }
}

int CDilgMgrV2::GetBlockLen(int& aLength)
{
    // The header is always counted, even without a text block. If the block reports 100 bytes,
    // aLength becomes kHdrLen + 100. If the block fails, aLength stays kHdrLen and the error is
    // returned.
    aLength = CDilgMgrHdrV2::kHdrLen;
    CDilgInfoTxtV2* txt = Txt();
    if (!txt)
        return 0;
    int len = 0;
    const int result = txt->GetBlockLen(len);
    if (result != 0)
        return result;
    aLength += len;
    return 0;
}

int CDilgMgrV2::LoadFromFileStream(FILE* aFile, int aOffset, int aLength)
{
    const char* kFunc = "NmMtrlInfoV2::CDilgMgrV2::LoadFromFileStream";
    // Both members are replaced before reading, so a failed load leaves a fresh header and no text
    // block rather than the previous material.
    m_pHdr.reset(new CDilgMgrHdrV2());
    m_pDilgInfoTxt.reset();

    int result = m_pHdr->LoadFromFileStream(aFile, aOffset);
    if (result != 0)
        return result;
    // A damaged header must not load as a material without dialogues: its history would be
    // reset to match.
    if (!m_pHdr->IsMagicValid()) {
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, kFunc, "Dilg mgr hdr magic num check error!\n");
        return kMtrlErr_Format;
    }
    if (m_pHdr->GetMajorVer() != 1 || m_pHdr->GetMinorVer() != 0) {
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, kFunc, "Dilg mgr hdr version error!\n");
        return kMtrlErr_Version;
    }
    // The text block gets aLength - kHdrLen bytes, so the length must at least cover the header. A
    // length equal to kHdrLen hands the text block 0 bytes.
    if (aLength < CDilgMgrHdrV2::kHdrLen) {
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, kFunc, "Dilg mgr block length %d too short!\n", aLength);
        return kMtrlErr_Format;
    }

    switch (Kind()) {
    case kDilgKind_Txt:
        // An allocation failure here maps to kMtrlErr_Unexpected instead of throwing.
        m_pDilgInfoTxt.reset(new (std::nothrow) CDilgInfoTxtV2());
        if (!m_pDilgInfoTxt)
            return kMtrlErr_Unexpected;
        return m_pDilgInfoTxt->LoadFromFileStream(aFile, aOffset + CDilgMgrHdrV2::kHdrLen,
                                                  aLength - CDilgMgrHdrV2::kHdrLen);
    case kDilgKind_VobSub:
        g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, kFunc, "VobSub dilg block cannot be read!\n");
        return kMtrlErr_Format;
    default:
        // Kinds other than text and VobSub load with a header only.
        return 0;  // no dialogues
    }
}

int CDilgMgrV2::SaveToFileStream(FILE* aFile, int aOffset, int aCapacity, bool aForce)
{
    // Nothing has been loaded or emptied yet, so there is nothing to write.
    if (!m_pHdr)
        return 0;
    // IsChanged only reflects the text block, so a header-only manager is written only when aForce
    // is set.
    if (!IsChanged() && !aForce)
        return 0;
    int result = m_pHdr->SaveToFileStream(aFile, aOffset);
    if (result != 0)
        return result;
    CDilgInfoTxtV2* txt = Txt();
    if (!txt)
        return 0;
    int len = 0;
    result = txt->GetBlockLen(len);
    if (result != 0)
        return result;
    // kNoLimit passes through unchanged. Otherwise the room shrinks by the header: a capacity of
    // 1000 leaves 1000 - kHdrLen for the text block.
    const int room = aCapacity == kNoLimit ? kNoLimit : aCapacity - CDilgMgrHdrV2::kHdrLen;
    return txt->SaveToFileStream(aFile, aOffset + CDilgMgrHdrV2::kHdrLen, room, aForce);
}

int CDilgMgrV2::Empty()
{
    // Kind() then reads the fresh header's kind, and every dialogue query returns its neutral
    // value.
    m_pHdr.reset(new CDilgMgrHdrV2());
    m_pDilgInfoTxt.reset();
    return 0;
}

} // namespace NmMtrlInfoV2
