#pragma once
// The fixed part of a loaded material as the rest of the program sees it: dialogues with
// their times, texts or pictures, and paragraphs. Times are ms, indexes 0-based.
#include "mtrlinfo/common/DilgKind.h"
#include <QString>
#include <cstdint>

namespace NmMtrlInfo {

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
    // Pictures: 32-bit 0xAARRGGBB pixels owned by the material, valid until the next request.
    virtual int getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                  int* aHeight) = 0;
    virtual int getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                  int* aHeight) = 0;
    // aColor points to a 0xAARRGGBB value whose red, green and blue are used; null keeps the colours.
    virtual int getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight) = 0;
    virtual int getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight) = 0;
    virtual ~IMtrlInfoFixed() = default;
};

} // namespace NmMtrlInfo
