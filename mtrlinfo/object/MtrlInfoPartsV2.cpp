/*
 * Implements the read side of a loaded version-2 material. CIMtrlInfoFixedV2 answers dialogue,
 * paragraph and duration queries. It uses the fixed container for the duration and for each
 * paragraph's dialogue range, the paragraph block for counts and time ranges, and a CIDilgMgrV2
 * wrapper for the dialogues. CIMtrlInfoHistV2 forwards study times and marks to the history. When
 * the history is not loaded, the mutators call DropChange on it before giving their default
 * answer, while the getters only answer a default.
 */
#include "mtrlinfo/object/MtrlInfoPartsV2.h"

#include "mtrlinfo/blocks/BlockPrgpV2.h"
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"

namespace NmMtrlInfoV2 {

CIMtrlInfoFixedV2::CIMtrlInfoFixedV2(CMtrlInfoFixedV2* aFixed, CBlockPrgpV2* aPrgp, CDilgMgrV2* aDilgMgr)
    : m_pFixed(aFixed), m_pPrgp(aPrgp), m_pDilgMgr(aDilgMgr), m_IDilgMgr(aDilgMgr)
{}

CIMtrlInfoFixedV2::~CIMtrlInfoFixedV2() = default;

// Asked on every call, so the answers follow the container being loaded or closed in place without
// rebuilding this object.
bool CIMtrlInfoFixedV2::Loaded() const { return m_pFixed->IsLoaded(); }

int CIMtrlInfoFixedV2::getDilgMgrType() { return Loaded() ? m_IDilgMgr.getDilgMgrType() : 0; }

EnDilgKind CIMtrlInfoFixedV2::getDilgKind() { return Loaded() ? m_IDilgMgr.getDilgKind() : kDilgKind_Txt; }

int CIMtrlInfoFixedV2::getDilgCount() { return Loaded() ? m_IDilgMgr.getDilgCount() : 0; }

// When nothing is loaded the duration answers 10, whereas the counts answer 0.
int CIMtrlInfoFixedV2::getMtrlDurationMs() { return Loaded() ? m_pFixed->GetHdr()->GetDurationMs() : 10; }

int CIMtrlInfoFixedV2::setMtrlDurationMs(int aMs) { return Loaded() ? m_pFixed->SetMtrlDurationMs(aMs) : 0; }

int CIMtrlInfoFixedV2::getPrgpCount() { return Loaded() ? m_pPrgp->getPrgpCount() : 0; }

int CIMtrlInfoFixedV2::getPrgpDilgRange(int aPrgpIndx, int* aFirstDilg, int* aLastDilg)
{
    if (!Loaded())
        return 0;
    // Locals let the caller pass null for either out pointer. When loaded, both outputs are
    // written from them whatever the call returns; when not loaded, neither is touched.
    int first = 0;
    int last = 0;
    // The dialogue range comes from the container, while the time range below comes from the
    // paragraph block.
    const int result = m_pFixed->GetPrgpDilgRange(aPrgpIndx, first, last);
    if (aFirstDilg != nullptr)
        *aFirstDilg = first;
    if (aLastDilg != nullptr)
        *aLastDilg = last;
    return result;
}

int CIMtrlInfoFixedV2::getPrgpTimeRange(int aPrgpIndx, int* aBeginMs, int* aEndMs)
{
    if (!Loaded())
        return 0;
    int begin = 0;
    int end = 0;
    const int result = m_pPrgp->getPrgpTimeRange(aPrgpIndx, begin, end);
    if (aBeginMs != nullptr)
        *aBeginMs = begin;
    if (aEndMs != nullptr)
        *aEndMs = end;
    return result;
}

bool CIMtrlInfoFixedV2::HasDilgOrig() { return Loaded() && m_IDilgMgr.HasDilgOrig(); }
bool CIMtrlInfoFixedV2::HasDilgTran() { return Loaded() && m_IDilgMgr.HasDilgTran(); }
bool CIMtrlInfoFixedV2::HasDilgExtTxt() { return Loaded() && m_IDilgMgr.HasDilgExtTxt(); }
// Always false, loaded or not, and no part is asked.
bool CIMtrlInfoFixedV2::HasDilgExtData() { return false; }

int CIMtrlInfoFixedV2::getDilgBeginMs(int aDilgIndx) { return Loaded() ? m_IDilgMgr.getDilgBeginMs(aDilgIndx) : 0; }
int CIMtrlInfoFixedV2::getDilgEndMs(int aDilgIndx) { return Loaded() ? m_IDilgMgr.getDilgEndMs(aDilgIndx) : 0; }

QString CIMtrlInfoFixedV2::getDilgOrigTxt(int aDilgIndx)
{
    return Loaded() ? m_IDilgMgr.getDilgOrigTxt(aDilgIndx) : QString();
}

QString CIMtrlInfoFixedV2::getDilgTranTxt(int aDilgIndx)
{
    return Loaded() ? m_IDilgMgr.getDilgTranTxt(aDilgIndx) : QString();
}

int CIMtrlInfoFixedV2::getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                         int* aHeight)
{
    // When not loaded this answers -1 and leaves the pixel, width and height outputs untouched;
    // the same holds for the three other bitmap getters.
    return Loaded() ? m_IDilgMgr.getDilgOrigBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight) : -1;
}

int CIMtrlInfoFixedV2::getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                         int* aHeight)
{
    return Loaded() ? m_IDilgMgr.getDilgTranBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight) : -1;
}

int CIMtrlInfoFixedV2::getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor,
                                              const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return Loaded() ? m_IDilgMgr.getDilgOrigBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight) : -1;
}

int CIMtrlInfoFixedV2::getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor,
                                              const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return Loaded() ? m_IDilgMgr.getDilgTranBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight) : -1;
}

CIMtrlInfoHistV2::CIMtrlInfoHistV2(CMtrlInfoHistV2* aHist) : m_pHist(aHist) {}
CIMtrlInfoHistV2::~CIMtrlInfoHistV2() = default;

int CIMtrlInfoHistV2::UpdateToMtrlHistFile()
{
    // An unloaded history answers kMtrlErr_Unexpected rather than 0, so the caller sees that
    // nothing was written.
    return m_pHist->IsHistLoaded() ? m_pHist->UpdateToMtrlHistFile() : kMtrlErr_Unexpected;
}

int CIMtrlInfoHistV2::BeginLrnMode(int aMode, int64_t aTime)
{
    if (m_pHist->IsHistLoaded())
        return m_pHist->BeginLrnMode(aMode, aTime);
    // The change is recorded as dropped on the history before -1 is returned. EndLrnMode does the
    // same.
    m_pHist->DropChange();
    return -1;
}

int CIMtrlInfoHistV2::EndLrnMode(int aMode, int64_t aTime)
{
    if (m_pHist->IsHistLoaded())
        return m_pHist->EndLrnMode(aMode, aTime);
    m_pHist->DropChange();
    return -1;
}

int64_t CIMtrlInfoHistV2::getLrnModeTotalDur(int aMode)
{
    return m_pHist->IsHistLoaded() ? m_pHist->getLrnModeTotalDur(aMode) : 0;
}

int64_t CIMtrlInfoHistV2::getLrnModeFrstTime(int aMode)
{
    return m_pHist->IsHistLoaded() ? m_pHist->getLrnModeFrstTime(aMode) : 0;
}

int64_t CIMtrlInfoHistV2::getLrnModeLastTime(int aMode)
{
    return m_pHist->IsHistLoaded() ? m_pHist->getLrnModeLastTime(aMode) : 0;
}

int CIMtrlInfoHistV2::getLrnModeLastPos(int aMode, int* aPos)
{
    // aPos goes through unchecked. When the history is not loaded, *aPos is left as it was and the
    // answer is 0.
    return m_pHist->IsHistLoaded() ? m_pHist->getLrnModeLastPos(aMode, aPos) : 0;
}

int CIMtrlInfoHistV2::setLrnModeLastPos(int aMode, int aPos)
{
    if (m_pHist->IsHistLoaded())
        return m_pHist->setLrnModeLastPos(aMode, aPos);
    // Unlike BeginLrnMode, this setter and setDilgMark answer 0, not -1, after dropping the
    // change.
    m_pHist->DropChange();
    return 0;
}

int CIMtrlInfoHistV2::setDilgMark(int aType, int aDilgIndx, int aValue)
{
    if (m_pHist->IsHistLoaded())
        return m_pHist->setDilgMark(aType, aDilgIndx, aValue);
    m_pHist->DropChange();
    return 0;
}

uint8_t CIMtrlInfoHistV2::getDilgMark(int aType, int aDilgIndx)
{
    return m_pHist->IsHistLoaded() ? m_pHist->getDilgMark(aType, aDilgIndx) : 0;
}

} // namespace NmMtrlInfoV2
