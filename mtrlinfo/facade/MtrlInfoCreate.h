#pragma once
// The program-wide creation object: facades that forward every operation unchanged to the
// version-2 creation object and its parts. Only the part getters answer themselves.
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/object/IMtrlInfoCreateV2.h"

#include <memory>

namespace NmMtrlInfo {

class CIMtrlInfoCreateFixed : public IMtrlInfoCreateFixed {
public:
    // aV2 is not owned.
    explicit CIMtrlInfoCreateFixed(NmV2::IMtrlInfoCreateFixed* aV2) : m_pV2(aV2) {}

    int setPrgpTimeRange(int aPrgpIndx, int aBeginMs, int aEndMs) override;
    int setDilgBeginMs(int aDilgIndx, int aMs) override;
    int setDilgEndMs(int aDilgIndx, int aMs) override;
    int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) override;
    int setDilgTranTxt(int aDilgIndx, const QString& aTxt) override;
    int setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                        const QString& aTranName) override;
    int setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4) override;
    int AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) override;
    int AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) override;

private:
    NmV2::IMtrlInfoCreateFixed* m_pV2;
};

class CIMtrlInfoCreateHist : public IMtrlInfoCreateHist {
public:
    // aV2 is not owned; without one every setter answers 0.
    explicit CIMtrlInfoCreateHist(NmV2::IMtrlInfoCreateHist* aV2) : m_pV2(aV2) {}

    int setLrnModeTotalDur(int aMode, int64_t aValue) override;
    int setLrnModeFrstTime(int aMode, int64_t aValue) override;
    int setLrnModeLastTime(int aMode, int64_t aValue) override;
    int setLrnModeLastPos(int aMode, int aPos) override;
    int setDilgMark(int aType, int aDilgIndx, int aValue) override;

private:
    NmV2::IMtrlInfoCreateHist* m_pV2;
};

class CIMtrlInfoCreate : public IMtrlInfoCreate {
public:
    // Takes ownership of aV2 (not null).
    explicit CIMtrlInfoCreate(NmV2::IMtrlInfoCreate* aV2);
    ~CIMtrlInfoCreate() override;
    CIMtrlInfoCreate(const CIMtrlInfoCreate&) = delete;
    CIMtrlInfoCreate& operator=(const CIMtrlInfoCreate&) = delete;

    IMtrlInfoCreateFixed* GetMtrlInfoCreateFixed() override;
    IMtrlInfoCreateHist* GetMtrlInfoCreateHist() override;
    int CreateMtrl(const QString& aFixedBase, const char* aHistBase, int aPrgpCount, int aDilgCount,
                   const QString& aAudioExt, const char* aHistExt, EnDilgKind aKind) override;
    int SaveToMtrlFile() override;

private:
    std::unique_ptr<NmV2::IMtrlInfoCreate> m_pV2;
    CIMtrlInfoCreateFixed m_Fixed;
    CIMtrlInfoCreateHist m_Hist;
};

} // namespace NmMtrlInfo
