#pragma once
// The program-wide material object: facades that forward every operation unchanged to the
// version-2 object and its parts. Only the part getters answer themselves.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/object/IMtrlInfoV2.h"

#include <memory>

namespace NmMtrlInfo {

class CIMtrlInfoFixed : public IMtrlInfoFixed {
public:
    // aV2 is not owned.
    explicit CIMtrlInfoFixed(NmV2::IMtrlInfoFixed* aV2) : m_pV2(aV2) {}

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

private:
    NmV2::IMtrlInfoFixed* m_pV2;
};

class CIMtrlInfoHist : public IMtrlInfoHist {
public:
    // aV2 is not owned.
    explicit CIMtrlInfoHist(NmV2::IMtrlInfoHist* aV2) : m_pV2(aV2) {}
    ~CIMtrlInfoHist() = default;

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
    NmV2::IMtrlInfoHist* m_pV2;
};

class CIMtrlInfo : public IMtrlInfo {
public:
    // Takes ownership of aV2 (not null).
    explicit CIMtrlInfo(NmV2::IMtrlInfo* aV2);
    ~CIMtrlInfo() override;
    CIMtrlInfo(const CIMtrlInfo&) = delete;
    CIMtrlInfo& operator=(const CIMtrlInfo&) = delete;

    IMtrlInfoFixed* GetMtrlInfoFixed() override;
    IMtrlInfoHist* GetMtrlInfoHist() override;
    IMtrlInfoModify* GetMtrlInfoModify() override;
    bool IsMtrlLoaded() override;
    int SetHistFileExt(const char* aExt) override;
    int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) override;
    int CloseMtrl() override;
    int UpdateToMtrlFile() override;
    int ReloadMtrlFile() override;
    QString GetAudioFilePath() override;
    QString GetMtrlName() override;
    QString GetMtrlFileBase() override;
    bool IsMtrlOpenElsewhere() override;

private:
    std::unique_ptr<NmV2::IMtrlInfo> m_pV2;
    CIMtrlInfoFixed m_Fixed;
    CIMtrlInfoHist m_Hist;
    CIMtrlInfoModify m_Modify;
};

class CIMtrlInfoGlbl : public IMtrlInfoGlbl {
public:
    QString GetFixedFileExt() override;
};

} // namespace NmMtrlInfo
