#pragma once
// Read-only access to a version-1 material and its history, for the converter only.
#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
namespace NmV1 {

class IMtrlInfoGetFixedV1 {
public:
    // 0 text, 1 VobSub, other values as stored; 2 before a load.
    virtual int getDilgKind() = 0;
    // -1 for a bad index, 0 for a kind other than text and VobSub.
    virtual int getDilgBeginMs(int aDilgIndx) = 0;
    virtual int getDilgEndMs(int aDilgIndx) = 0;
    // Text kind only; empty for another kind or a bad index.
    virtual QString getDilgOrigTxt(int aDilgIndx) = 0;
    virtual QString getDilgTranTxt(int aDilgIndx) = 0;
    // VobSub stream texts of up to 16 units (empty for another kind) → 0.
    virtual int getVobSubHdrTxt(QString* aOrigId, QString* aOrigName, QString* aTranId, QString* aTranName) = 0;
    // 16 palette colours, the use-custom-colours flag and 4 custom colours → 0; another kind
    // leaves the outputs untouched.
    virtual int getVobSubPalette(uint32_t* aPalette16, bool* aUseCustom, uint32_t* aCustom4) = 0;
    // The raw sub-picture packet of a dialogue's picture → 0 or -1; the bytes stay valid until
    // the next packet request. Another kind gives size and control offset 0 and 0.
    virtual int getDilgOrigRawPacket(int aDilgIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset) = 0;
    virtual int getDilgTranRawPacket(int aDilgIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset) = 0;
    virtual ~IMtrlInfoGetFixedV1() = default;
};

class IMtrlInfoGetHistV1 {
public:
    // Learning modes 0..2, else 0.
    virtual int getLrnModeTotalDur(int aMode) = 0;
    virtual int getLrnModeFrstTime(int aMode) = 0;
    virtual int getLrnModeLastTime(int aMode) = 0;
    // Learning modes 0..3, else *aPos = 0. → 0.
    virtual int getLrnModeLastPos(int aMode, int* aPos) = 0;
    virtual uint8_t getDilgMark(int aKind, int aDilgIndx) = 0;
    virtual ~IMtrlInfoGetHistV1() = default;
};

class IMtrlInfoGetV1 {
public:
    virtual IMtrlInfoGetFixedV1* GetMtrlInfoGetFixed() = 0;
    virtual IMtrlInfoGetHistV1* GetMtrlInfoGetHist() = 0;
    // Reads aBase + ".mtf" and, when it is readable, the history aBase + "." + aHistExt:
    // 0 or a version-1 code. Neither file is changed.
    virtual int Load(const QString& aBase, const QString& aHistExt) = 0;
    // Whether the last Load read a history.
    virtual bool HasHist() = 0;
    // Always empty.
    virtual QString GetMtrlName() = 0;
    // Valid after a successful Load; 0 for a kind other than text and VobSub.
    virtual int getDilgCount() = 0;
    virtual ~IMtrlInfoGetV1() = default;
};

} // namespace NmV1

// A new version-1 reader with nothing loaded, or null when memory is short; the caller deletes it.
NmV1::IMtrlInfoGetV1* CreateMtrlInfoGetV1();

} // namespace NmMtrlInfo
