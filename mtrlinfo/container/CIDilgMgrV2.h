/*
 * Declares the adapter that presents one CDilgMgrV2 through the NmMtrlInfo::NmV2::IDilgMgrV2
 * interface, with one forwarding override for each interface method.
 */
#pragma once
// The dialogue operations of a loaded material's dialogue manager behind IDilgMgrV2.
#include "mtrlinfo/container/IDilgMgrV2.h"

namespace NmMtrlInfoV2 {

// A forward declaration suffices because only a pointer is held, so this header need not include
// DilgMgrV2.h.
class CDilgMgrV2;

class CIDilgMgrV2 : public NmMtrlInfo::NmV2::IDilgMgrV2 {
public:
    // aDilgMgr is not owned and must outlive this object.
    explicit CIDilgMgrV2(CDilgMgrV2* aDilgMgr);

    int getDilgMgrType() override;
    EnDilgKind getDilgKind() override;
    bool HasDilgOrig() override;
    bool HasDilgTran() override;
    bool HasDilgExtTxt() override;
    bool HasDilgExtData() override;
    int getDilgCount() override;
    int getDilgBeginMs(int aDilgIndx) override;
    int getDilgEndMs(int aDilgIndx) override;
    int setDilgBeginMs(int aDilgIndx, int aMs) override;
    int setDilgEndMs(int aDilgIndx, int aMs) override;
    QString getDilgOrigTxt(int aDilgIndx) override;
    QString getDilgTranTxt(int aDilgIndx) override;
    int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) override;
    int setDilgTranTxt(int aDilgIndx, const QString& aTxt) override;
    int getDilgOrigBitmapIndx(int aDilgIndx) override;
    int getDilgTranBitmapIndx(int aDilgIndx) override;
    int setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx) override;
    int setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx) override;
    int getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight) override;
    int getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight) override;
    int getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                               int* aWidth, int* aHeight) override;
    int getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                               int* aWidth, int* aHeight) override;
    // Defaulted, so destroying the adapter leaves the manager it points to alive.
    ~CIDilgMgrV2() override = default;

private:
    // Set only by the constructor and never changed, so one adapter serves the same manager for
    // its whole life.
    CDilgMgrV2* m_pDilgMgr;
};

} // namespace NmMtrlInfoV2
