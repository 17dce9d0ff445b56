/*
 * Declares the adapters through which a loaded version-2 material is read. The fixed one holds
 * borrowed pointers to the container, its paragraph block and its dialogue manager, and owns by
 * value a CIDilgMgrV2 built over that manager. The history one holds one borrowed history pointer.
 * No method shown changes these pointers after construction, so the objects they point at have to
 * be loaded and closed in place rather than replaced.
 */
#pragma once
// The fixed and history parts of the version-2 material object as interfaces. Each asks
// first whether its part is loaded and answers a fixed default when it is not.
#include "mtrlinfo/container/CIDilgMgrV2.h"
#include "mtrlinfo/object/IMtrlInfoV2.h"

namespace NmMtrlInfoV2 {

class CBlockPrgpV2;
class CDilgMgrV2;
class CMtrlInfoFixedV2;
class CMtrlInfoHistV2;

class CIMtrlInfoFixedV2 : public NmMtrlInfo::NmV2::IMtrlInfoFixed {
public:
    // None of the three is owned; they must outlive this object.
    CIMtrlInfoFixedV2(CMtrlInfoFixedV2* aFixed, CBlockPrgpV2* aPrgp, CDilgMgrV2* aDilgMgr);

    int getDilgMgrType() override;
    EnDilgKind getDilgKind() override;
    int getDilgCount() override;
    int getMtrlDurationMs() override;
    int setMtrlDurationMs(int aMs) override;
    int getPrgpCount() override;
    int getPrgpDilgRange(int aPrgpIndx, int* aFirstDilg, int* aLastDilg) override;
    int getPrgpTimeRange(int aPrgpIndx, int* aBeginMs, int* aEndMs) override;
    bool HasDilgOrig() override;
    bool HasDilgTran() override;
    bool HasDilgExtTxt() override;
    bool HasDilgExtData() override;
    int getDilgBeginMs(int aDilgIndx) override;
    int getDilgEndMs(int aDilgIndx) override;
    QString getDilgOrigTxt(int aDilgIndx) override;
    QString getDilgTranTxt(int aDilgIndx) override;
    int getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight) override;
    int getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight) override;
    int getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                               int* aWidth, int* aHeight) override;
    int getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                               int* aWidth, int* aHeight) override;
    ~CIMtrlInfoFixedV2() override;

private:
    // The one test behind the default answer of every fixed-part getter except HasDilgExtData.
    bool Loaded() const;

    CMtrlInfoFixedV2* m_pFixed;
    CBlockPrgpV2* m_pPrgp;
    CDilgMgrV2* m_pDilgMgr;
    // Held by value and built in the constructor over the same manager as m_pDilgMgr, which is
    // declared, and so initialized, before it.
    CIDilgMgrV2 m_IDilgMgr;
};

class CIMtrlInfoHistV2 final : public NmMtrlInfo::NmV2::IMtrlInfoHist {
public:
    // aHist is not owned.
    explicit CIMtrlInfoHistV2(CMtrlInfoHistV2* aHist);
    ~CIMtrlInfoHistV2();

    int UpdateToMtrlHistFile() override;
    int BeginLrnMode(int aMode, int64_t aTime) override;
    int EndLrnMode(int aMode, int64_t aTime) override;
    int64_t getLrnModeTotalDur(int aMode) override;
    int64_t getLrnModeFrstTime(int aMode) override;
    int64_t getLrnModeLastTime(int aMode) override;
    int getLrnModeLastPos(int aMode, int* aPos) override;
    int setLrnModeLastPos(int aMode, int aPos) override;
    int setDilgMark(int aType, int aDilgIndx, int aValue) override;
    uint8_t getDilgMark(int aType, int aDilgIndx) override;

private:
    // Never null-checked in the methods, so it must be non-null for every call.
    CMtrlInfoHistV2* m_pHist;
};

} // namespace NmMtrlInfoV2
