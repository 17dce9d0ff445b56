#pragma once
// The dialogue operations of a loaded material, whatever its dialogue kind: times, texts of
// a text material, pictures of a VobSub material. Indexes are 0-based, times ms.
#include "mtrlinfo/common/DilgKind.h"

#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
namespace NmV2 {

class IDilgMgrV2 {
public:
    virtual int getDilgMgrType() = 0;
    virtual EnDilgKind getDilgKind() = 0;
    virtual bool HasDilgOrig() = 0;
    virtual bool HasDilgTran() = 0;
    virtual bool HasDilgExtTxt() = 0;
    virtual bool HasDilgExtData() = 0;
    virtual int getDilgCount() = 0;
    virtual int getDilgBeginMs(int aDilgIndx) = 0;
    virtual int getDilgEndMs(int aDilgIndx) = 0;
    virtual int setDilgBeginMs(int aDilgIndx, int aMs) = 0;
    virtual int setDilgEndMs(int aDilgIndx, int aMs) = 0;
    virtual QString getDilgOrigTxt(int aDilgIndx) = 0;
    virtual QString getDilgTranTxt(int aDilgIndx) = 0;
    virtual int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int setDilgTranTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int getDilgOrigBitmapIndx(int aDilgIndx) = 0;
    virtual int getDilgTranBitmapIndx(int aDilgIndx) = 0;
    virtual int setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx) = 0;
    virtual int setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx) = 0;
    // Pictures: 32-bit 0xAARRGGBB pixels owned by the material, valid until the next request.
    virtual int getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                  int* aHeight) = 0;
    virtual int getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                  int* aHeight) = 0;
    virtual int getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight) = 0;
    virtual int getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                                       int* aWidth, int* aHeight) = 0;
    virtual ~IDilgMgrV2() = default;
};

} // namespace NmV2
} // namespace NmMtrlInfo
