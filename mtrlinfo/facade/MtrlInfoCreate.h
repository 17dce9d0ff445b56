#pragma once
// The program-wide creation object: a facade that forwards every operation unchanged to the
// version-2 creation object. Its fixed part is the version-2 one; its history part answers 0
// while no history was asked for.
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/object/IMtrlInfoCreateV2.h"

#include <memory>

namespace NmMtrlInfo {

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
    CIMtrlInfoCreateHist m_Hist;
};

} // namespace NmMtrlInfo
