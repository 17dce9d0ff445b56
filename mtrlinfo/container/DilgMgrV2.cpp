/*
 * Runs the dialogues of a loaded material. The owned header decides the kind, and Txt() or
 * VobSub() hand out the matching block only when that kind agrees. Each public method therefore
 * tries the text block, then the VobSub block, and otherwise returns a neutral value: 0, false, an
 * empty text, or cleared picture outputs with -1. LoadFromFileStream replaces header and block
 * from a region of the file. SaveToFileStream writes them back when they changed or when forced,
 * and Empty returns to a new header with no block.
 */
#include "mtrlinfo/container/DilgMgrV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/DilgInfoTxtV2.h"
#include "mtrlinfo/blocks/DilgInfoVobSubV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/blocks/BlockImageIO.h"

#include <new>

namespace NmMtrlInfoV2 {

namespace {

// Each output is cleared only when its pointer is non-null, so callers may pass null for outputs
// they do not want.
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

// Without a header, as before the first load or Empty, the kind counts as text; no text block
// exists then, so Txt() still returns null.
int CDilgMgrV2::Kind() const { return m_pHdr ? m_pHdr->GetKind() : kDilgKind_Txt; }

// Both the header's kind and the pointer must agree; after a failed load the blocks are reset, so
// every dispatcher falls through to its neutral result.
CDilgInfoTxtV2* CDilgMgrV2::Txt() const { return Kind() == kDilgKind_Txt ? m_pDilgInfoTxt.get() : nullptr; }

CDilgInfoVobSubV2* CDilgMgrV2::VobSub() const { return Kind() == kDilgKind_VobSub ? m_pDilgInfoVobSub.get() : nullptr; }

// The raw 16-bit value from the header, which can be any number read from a file; getDilgKind
// narrows it.
int CDilgMgrV2::getDilgMgrType() { return Kind(); }

EnDilgKind CDilgMgrV2::getDilgKind()
{
    switch (Kind()) {
    case kDilgKind_Txt:
        return kDilgKind_Txt;
    case kDilgKind_VobSub:
        return kDilgKind_VobSub;
    // Every other stored value reads as kDilgKind_Other.
    default:
        return kDilgKind_Other;
    }
}

bool CDilgMgrV2::HasDilgOrig()
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->HasDilgOrigTxt();
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->HasDilgOrigGlyph();
    return false;
}

bool CDilgMgrV2::HasDilgTran()
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->HasDilgTranTxt();
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->HasDilgTranGlyph();
    return false;
}

bool CDilgMgrV2::HasDilgExtTxt()
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->HasDilgExtTxt();
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->HasDilgExtTxt();
    return false;
}

// false for every kind, since neither block is asked about extended data.
bool CDilgMgrV2::HasDilgExtData() { return false; }

int CDilgMgrV2::getDilgCount()
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->getDilgCount();
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgCount();
    return 0;
}

int CDilgMgrV2::getDilgBeginMs(int aDilgIndx)
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->getDilgBeginMs(aDilgIndx);
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgBeginMs(aDilgIndx);
    return 0;
}

int CDilgMgrV2::getDilgEndMs(int aDilgIndx)
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->getDilgEndMs(aDilgIndx);
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgEndMs(aDilgIndx);
    return 0;
}

// The block's code is returned; with no block the call changes nothing and reports 0.
int CDilgMgrV2::setDilgBeginMs(int aDilgIndx, int aMs)
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->setDilgBeginMs(aDilgIndx, aMs);
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->setDilgBeginMs(aDilgIndx, aMs);
    return 0;
}

int CDilgMgrV2::setDilgEndMs(int aDilgIndx, int aMs)
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->setDilgEndMs(aDilgIndx, aMs);
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->setDilgEndMs(aDilgIndx, aMs);
    return 0;
}

// Texts exist only in text materials.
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
int CDilgMgrV2::getDilgOrigBitmapIndx(int aDilgIndx)
{
    CDilgInfoVobSubV2* vs = VobSub();
    return vs ? vs->getDilgOrigBitmapIndx(aDilgIndx) : 0;
}

int CDilgMgrV2::getDilgTranBitmapIndx(int aDilgIndx)
{
    CDilgInfoVobSubV2* vs = VobSub();
    return vs ? vs->getDilgTranBitmapIndx(aDilgIndx) : 0;
}

int CDilgMgrV2::setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    CDilgInfoVobSubV2* vs = VobSub();
    return vs ? vs->setDilgOrigBitmapIndx(aDilgIndx, aBitmapIndx) : 0;
}

int CDilgMgrV2::setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    CDilgInfoVobSubV2* vs = VobSub();
    return vs ? vs->setDilgTranBitmapIndx(aDilgIndx, aBitmapIndx) : 0;
}

int CDilgMgrV2::getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgOrigBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight);
    ClearPicture(aPixels, aWidth, aHeight);
    // -1 means no picture, and the outputs are cleared so that the caller is not left with values
    // from an earlier call.
    return -1;
}

int CDilgMgrV2::getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgTranBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight);
    ClearPicture(aPixels, aWidth, aHeight);
    return -1;
}

int CDilgMgrV2::getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight)
{
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgOrigBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight);
    ClearPicture(aPixels, aWidth, aHeight);
    return -1;
}

int CDilgMgrV2::getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight)
{
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->getDilgTranBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight);
    ClearPicture(aPixels, aWidth, aHeight);
    return -1;
}

int CDilgMgrV2::InsertDilg(int aDilgIndx)
{
    // A block that is full refuses; the caller must not then write times onto another dialogue.
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->InsertDilg(aDilgIndx);
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->InsertDilg(aDilgIndx);
    return 0;
}

// 0 in every case, whatever the block did with the index.
int CDilgMgrV2::DelDilg(int aDilgIndx)
{
    if (CDilgInfoTxtV2* txt = Txt())
        txt->DelDilg(aDilgIndx);
    else if (CDilgInfoVobSubV2* vs = VobSub())
        vs->DelDilg(aDilgIndx);
    return 0;
}

// Only the block's state counts; the header alone never makes the manager changed.
bool CDilgMgrV2::IsChanged()
{
    if (CDilgInfoTxtV2* txt = Txt())
        return txt->IsChanged();
    if (CDilgInfoVobSubV2* vs = VobSub())
        return vs->IsChanged();
    return false;
}

void CDilgMgrV2::MarkChanged()
{
    // Only one block can be reached for a given kind, so the order of the two tests does not
    // change the result.
    if (CDilgInfoVobSubV2* vs = VobSub())
        vs->MarkChanged();
    else if (CDilgInfoTxtV2* txt = Txt())
        txt->MarkChanged();
}

int CDilgMgrV2::GetBlockLen(int& aLength)
{
    // Starts from the 16-byte header, so a material with no block reports 16.
    aLength = CDilgMgrHdrV2::kHdrLen;
    int len = 0;
    int result = 0;
    if (CDilgInfoTxtV2* txt = Txt())
        result = txt->GetBlockLen(len);
    else if (CDilgInfoVobSubV2* vs = VobSub())
        result = vs->GetBlockLen(len);
    if (result != 0)
        return result;
    aLength += len;
    return 0;
}

int CDilgMgrV2::LoadFromFileStream(FILE* aFile, int aOffset, int aLength)
{
    // Header and both blocks are replaced before reading, so any failure below leaves no block and
    // the manager answers as one with no dialogues.
    m_pHdr.reset(new CDilgMgrHdrV2());
    m_pDilgInfoTxt.reset();
    m_pDilgInfoVobSub.reset();

    int result = m_pHdr->LoadFromFileStream(aFile, aOffset);
    if (result != 0)
        return result;
    // A damaged header must not load as a material without dialogues: its history would be
    // reset to match.
    if (!m_pHdr->IsMagicValid()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Dilg mgr hdr magic num check error!\n");
        return kMtrlErr_Format;
    }
    // Only version 1.0 is accepted; any other numbers are refused with kMtrlErr_Version.
    if (m_pHdr->GetMajorVer() != 1 || m_pHdr->GetMinorVer() != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Dilg mgr hdr version error!\n");
        return kMtrlErr_Version;
    }
    // This is tested after the 16 header bytes were read; it keeps blockLen below from going
    // negative.
    if (aLength < CDilgMgrHdrV2::kHdrLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Dilg mgr block length %d too short!\n", aLength);
        return kMtrlErr_Format;
    }

    const int blockOffset = aOffset + CDilgMgrHdrV2::kHdrLen;
    const int blockLen = aLength - CDilgMgrHdrV2::kHdrLen;
    switch (Kind()) {
    case kDilgKind_Txt:
        // The text block is always written whole: one that runs past the file's end is cut.
        if (int64_t(blockOffset) + blockLen > NmMtrlInfoCommon::StreamFileSize(aFile)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Txt dilg block (%d, %d) out of the file!\n",
                    blockOffset, blockLen);
            return kMtrlErr_Format;
        }
        // With the nothrow form, a failed allocation becomes kMtrlErr_Unexpected rather than an
        // exception.
        m_pDilgInfoTxt.reset(new (std::nothrow) CDilgInfoTxtV2());
        if (!m_pDilgInfoTxt)
            return kMtrlErr_Unexpected;
        return m_pDilgInfoTxt->LoadFromFileStream(aFile, blockOffset, blockLen);
    case kDilgKind_VobSub:
        m_pDilgInfoVobSub.reset(new (std::nothrow) CDilgInfoVobSubV2());
        if (!m_pDilgInfoVobSub)
            return kMtrlErr_Unexpected;
        // No file-size check is made here; the VobSub block's own loader receives the offset and
        // length as given.
        return m_pDilgInfoVobSub->LoadFromFileStream(aFile, blockOffset, blockLen);
    default:
        // Every other kind loads as a material with no dialogues and succeeds.
        return 0; // no dialogues
    }
}

int CDilgMgrV2::SaveToFileStream(FILE* aFile, int aOffset, int aCapacity, bool aForce)
{
    // With no header, because nothing was loaded and Empty never ran, there is nothing to write
    // and the call reports 0.
    if (!m_pHdr)
        return 0;
    // An unchanged block is skipped unless forced, and the header is then not rewritten either.
    if (!IsChanged() && !aForce)
        return 0;
    int result = m_pHdr->SaveToFileStream(aFile, aOffset);
    if (result != 0)
        return result;
    CDilgInfoTxtV2* txt = Txt();
    CDilgInfoVobSubV2* vs = VobSub();
    // A header of another kind is written alone and the call succeeds.
    if (!txt && !vs)
        return 0;
    int len = 0;
    // The length is asked first so that a failure there returns before the block is written; the
    // header is already in the file by then.
    result = txt ? txt->GetBlockLen(len) : vs->GetBlockLen(len);
    if (result != 0)
        return result;
    const int blockOffset = aOffset + CDilgMgrHdrV2::kHdrLen;
    // kNoLimit passes through as it is rather than becoming INT_MAX - 16; otherwise aCapacity 200
    // leaves the block 184 bytes.
    const int room = aCapacity == kNoLimit ? kNoLimit : aCapacity - CDilgMgrHdrV2::kHdrLen;
    return txt ? txt->SaveToFileStream(aFile, blockOffset, room, aForce)
               : vs->SaveToFileStream(aFile, blockOffset, room, aForce);
}

int CDilgMgrV2::Empty()
{
    // The new header carries the default constructor's kind, and with both blocks gone every
    // getter returns its neutral value.
    m_pHdr.reset(new CDilgMgrHdrV2());
    m_pDilgInfoTxt.reset();
    m_pDilgInfoVobSub.reset();
    return 0;
}

} // namespace NmMtrlInfoV2
