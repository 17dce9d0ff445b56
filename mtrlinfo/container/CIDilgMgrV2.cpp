/*
 * Implements IDilgMgrV2 by forwarding each call, with its arguments unchanged, to the CDilgMgrV2
 * given at construction and returning that manager's result. No state of its own is kept, so
 * everything that depends on the material's kind comes from CDilgMgrV2. Text calls on a VobSub
 * material return an empty string or 0, and picture calls on a text material clear the outputs and
 * return -1.
 */
#include "mtrlinfo/container/CIDilgMgrV2.h"

#include "mtrlinfo/container/DilgMgrV2.h"

namespace NmMtrlInfoV2 {

// The pointer is stored as given and dereferenced by every method below, so it must be non-null
// for as long as the adapter is used.
CIDilgMgrV2::CIDilgMgrV2(CDilgMgrV2* aDilgMgr) : m_pDilgMgr(aDilgMgr) {}

// This is the header's raw kind, whereas getDilgKind maps every value other than text or VobSub to
// kDilgKind_Other.
int CIDilgMgrV2::getDilgMgrType() { return m_pDilgMgr->getDilgMgrType(); }
EnDilgKind CIDilgMgrV2::getDilgKind() { return m_pDilgMgr->getDilgKind(); }
bool CIDilgMgrV2::HasDilgOrig() { return m_pDilgMgr->HasDilgOrig(); }
bool CIDilgMgrV2::HasDilgTran() { return m_pDilgMgr->HasDilgTran(); }
bool CIDilgMgrV2::HasDilgExtTxt() { return m_pDilgMgr->HasDilgExtTxt(); }
bool CIDilgMgrV2::HasDilgExtData() { return m_pDilgMgr->HasDilgExtData(); }
int CIDilgMgrV2::getDilgCount() { return m_pDilgMgr->getDilgCount(); }
int CIDilgMgrV2::getDilgBeginMs(int aDilgIndx) { return m_pDilgMgr->getDilgBeginMs(aDilgIndx); }
int CIDilgMgrV2::getDilgEndMs(int aDilgIndx) { return m_pDilgMgr->getDilgEndMs(aDilgIndx); }
// The block's own code comes back, or 0 when the material has no block that holds times.
int CIDilgMgrV2::setDilgBeginMs(int aDilgIndx, int aMs) { return m_pDilgMgr->setDilgBeginMs(aDilgIndx, aMs); }
int CIDilgMgrV2::setDilgEndMs(int aDilgIndx, int aMs) { return m_pDilgMgr->setDilgEndMs(aDilgIndx, aMs); }
QString CIDilgMgrV2::getDilgOrigTxt(int aDilgIndx) { return m_pDilgMgr->getDilgOrigTxt(aDilgIndx); }
QString CIDilgMgrV2::getDilgTranTxt(int aDilgIndx) { return m_pDilgMgr->getDilgTranTxt(aDilgIndx); }

int CIDilgMgrV2::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pDilgMgr->setDilgOrigTxt(aDilgIndx, aTxt);
}

int CIDilgMgrV2::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pDilgMgr->setDilgTranTxt(aDilgIndx, aTxt);
}

// Picture numbers come only from a VobSub block; any other material yields 0.
int CIDilgMgrV2::getDilgOrigBitmapIndx(int aDilgIndx) { return m_pDilgMgr->getDilgOrigBitmapIndx(aDilgIndx); }
int CIDilgMgrV2::getDilgTranBitmapIndx(int aDilgIndx) { return m_pDilgMgr->getDilgTranBitmapIndx(aDilgIndx); }

int CIDilgMgrV2::setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    return m_pDilgMgr->setDilgOrigBitmapIndx(aDilgIndx, aBitmapIndx);
}

int CIDilgMgrV2::setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    return m_pDilgMgr->setDilgTranBitmapIndx(aDilgIndx, aBitmapIndx);
}

// When the material is not VobSub, CDilgMgrV2 clears each output whose pointer is non-null and
// returns -1.
int CIDilgMgrV2::getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return m_pDilgMgr->getDilgOrigBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight);
}

int CIDilgMgrV2::getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return m_pDilgMgr->getDilgTranBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight);
}

int CIDilgMgrV2::getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                        int* aWidth, int* aHeight)
{
    return m_pDilgMgr->getDilgOrigBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight);
}

int CIDilgMgrV2::getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                        int* aWidth, int* aHeight)
{
    return m_pDilgMgr->getDilgTranBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight);
}

} // namespace NmMtrlInfoV2
