#pragma once
// The version-2 creation interfaces, behind the facades of IMtrlInfoCreate.h.
#include "mtrlinfo/common/DilgKind.h"

#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
namespace NmV2 {

class IMtrlInfoCreateFixed {
public:
    virtual int setPrgpTimeRange(int aPrgpIndx, int aBeginMs, int aEndMs) = 0;
    virtual int setDilgBeginMs(int aDilgIndx, int aMs) = 0;
    virtual int setDilgEndMs(int aDilgIndx, int aMs) = 0;
    virtual int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int setDilgTranTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                                const QString& aTranName) = 0;
    virtual int setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4) = 0;
    virtual int AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) = 0;
    virtual int AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) = 0;
    virtual ~IMtrlInfoCreateFixed() = default;
};

class IMtrlInfoCreateHist {
public:
    virtual int setLrnModeTotalDur(int aMode, int64_t aValue) = 0;
    virtual int setLrnModeFrstTime(int aMode, int64_t aValue) = 0;
    virtual int setLrnModeLastTime(int aMode, int64_t aValue) = 0;
    virtual int setLrnModeLastPos(int aMode, int aPos) = 0;
    virtual int setDilgMark(int aType, int aDilgIndx, int aValue) = 0;
    virtual ~IMtrlInfoCreateHist() = default;
};

class IMtrlInfoCreate {
public:
    virtual IMtrlInfoCreateFixed* GetMtrlInfoCreateFixed() = 0;
    virtual IMtrlInfoCreateHist* GetMtrlInfoCreateHist() = 0;
    virtual int CreateMtrl(const QString& aFixedBase, const char* aHistBase, int aPrgpCount, int aDilgCount,
                           const QString& aAudioExt, const char* aHistExt, EnDilgKind aKind) = 0;
    virtual int SaveToMtrlFile() = 0;
    virtual ~IMtrlInfoCreate() = default;
};

} // namespace NmV2
} // namespace NmMtrlInfo
