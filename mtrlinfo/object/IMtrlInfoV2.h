#pragma once
// The version-2 side of the material object: interfaces of the same operations, in the same
// order, as the program-wide ones of IMtrlInfo.h, implemented over the version-2 files. The
// program-wide facades forward to these.
#include "mtrlinfo/common/DilgKind.h"

#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
namespace NmV2 {

class IMtrlInfoFixed {
public:
    virtual int getDilgMgrType() = 0;
    virtual EnDilgKind getDilgKind() = 0;
    virtual int getDilgCount() = 0;
    virtual int getMtrlDurationMs() = 0;
    virtual int setMtrlDurationMs(int aMs) = 0;
    virtual int getPrgpCount() = 0;
    virtual int getPrgpDilgRange(int aPrgpIndx, int* aFirstDilg, int* aLastDilg) = 0;
    virtual int getPrgpTimeRange(int aPrgpIndx, int* aBeginMs, int* aEndMs) = 0;
    virtual bool HasDilgOrig() = 0;
    virtual bool HasDilgTran() = 0;
    virtual bool HasDilgExtTxt() = 0;
    virtual bool HasDilgExtData() = 0;
    virtual int getDilgBeginMs(int aDilgIndx) = 0;
    virtual int getDilgEndMs(int aDilgIndx) = 0;
    virtual QString getDilgOrigTxt(int aDilgIndx) = 0;
    virtual QString getDilgTranTxt(int aDilgIndx) = 0;
    virtual int getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                  int* aHeight) = 0;
    virtual int getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                  int* aHeight) = 0;
    virtual int getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight) = 0;
    virtual int getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight) = 0;
    virtual ~IMtrlInfoFixed() = default;
};

// Deleted by its owner as the concrete class: no virtual destructor.
class IMtrlInfoHist {
public:
    virtual int UpdateToMtrlHistFile() = 0;
    virtual int BeginLrnMode(int aMode, int64_t aTime) = 0;
    virtual int EndLrnMode(int aMode, int64_t aTime) = 0;
    virtual int64_t getLrnModeTotalDur(int aMode) = 0;
    virtual int64_t getLrnModeFrstTime(int aMode) = 0;
    virtual int64_t getLrnModeLastTime(int aMode) = 0;
    virtual int getLrnModeLastPos(int aMode, int* aPos) = 0;
    virtual int setLrnModeLastPos(int aMode, int aPos) = 0;
    virtual int setDilgMark(int aType, int aDilgIndx, int aValue) = 0;
    virtual uint8_t getDilgMark(int aType, int aDilgIndx) = 0;

protected:
    ~IMtrlInfoHist() = default;
};

// The modification part (edits with undo and redo) is declared and built with its commands.
class IMtrlInfoModify;

class IMtrlInfo {
public:
    virtual IMtrlInfoFixed* GetMtrlInfoFixed() = 0;
    virtual IMtrlInfoHist* GetMtrlInfoHist() = 0;
    virtual IMtrlInfoModify* GetMtrlInfoModify() = 0;
    virtual bool IsMtrlLoaded() = 0;
    virtual int SetHistFileExt(const char* aExt) = 0;
    virtual int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) = 0;
    virtual int CloseMtrl() = 0;
    virtual int UpdateToMtrlFile() = 0;
    virtual int ReloadMtrlFile() = 0;
    virtual QString GetAudioFilePath() = 0;
    virtual QString GetMtrlName() = 0;
    virtual QString GetMtrlFileBase() = 0;
    virtual bool IsMtrlOpenElsewhere() { return false; }
    virtual ~IMtrlInfo() = default;
};

} // namespace NmV2
} // namespace NmMtrlInfo
