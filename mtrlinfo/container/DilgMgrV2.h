#pragma once
// The dialogue manager of a loaded material: owns the dialogue-manager header, which records
// the dialogue kind, and the one dialogue block of that kind; dispatches every dialogue
// operation to it and loads and saves the dialogue-manager block of the material file.
#include "mtrlinfo/common/DilgKind.h"
#include "mtrlinfo/container/DilgMgrHdrV2.h"

#include <QString>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace NmMtrlInfoV2 {

class CDilgInfoTxtV2;
class CDilgInfoVobSubV2;

class CDilgMgrV2 {
public:
    // SaveToFileStream's capacity for the file's last block, which may grow at the file's end.
    static constexpr int kNoLimit = INT_MAX;

    CDilgMgrV2();
    virtual ~CDilgMgrV2();
    CDilgMgrV2(const CDilgMgrV2&) = delete;
    CDilgMgrV2& operator=(const CDilgMgrV2&) = delete;

    int getDilgMgrType();
    EnDilgKind getDilgKind();
    bool HasDilgOrig();
    bool HasDilgTran();
    bool HasDilgExtTxt();
    bool HasDilgExtData();
    int getDilgCount();
    int getDilgBeginMs(int aDilgIndx);
    int getDilgEndMs(int aDilgIndx);
    int setDilgBeginMs(int aDilgIndx, int aMs);
    int setDilgEndMs(int aDilgIndx, int aMs);
    QString getDilgOrigTxt(int aDilgIndx);
    QString getDilgTranTxt(int aDilgIndx);
    int setDilgOrigTxt(int aDilgIndx, const QString& aTxt);
    int setDilgTranTxt(int aDilgIndx, const QString& aTxt);
    int getDilgOrigBitmapIndx(int aDilgIndx);
    int getDilgTranBitmapIndx(int aDilgIndx);
    int setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx);
    int setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx);
    int getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight);
    int getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight);
    int getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                               int* aWidth, int* aHeight);
    int getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels,
                               int* aWidth, int* aHeight);

    int InsertDilg(int aDilgIndx);
    int DelDilg(int aDilgIndx);
    // Whether the dialogue block changed since it was loaded or saved.
    bool IsChanged();
    // Marks the dialogue block changed again, after its bytes were written to a file that
    // then never took the place of the material file.
    void MarkChanged();
    // 16 + the dialogue block's length.
    int GetBlockLen(int& aLength);
    // Reads the block of aLength bytes (header included) at aOffset. A header that is not a
    // dialogue-manager header of version 1.0 is refused.
    int LoadFromFileStream(FILE* aFile, int aOffset, int aLength);
    // Writes header and block at aOffset when the block changed or aForce is set.
    int SaveToFileStream(FILE* aFile, int aOffset, int aCapacity, bool aForce);
    // Forgets the material: a new header of kind 0, no block.
    int Empty();

private:
    int Kind() const;
    CDilgInfoTxtV2* Txt() const;
    CDilgInfoVobSubV2* VobSub() const;

    std::unique_ptr<CDilgMgrHdrV2> m_pHdr;
    std::unique_ptr<CDilgInfoTxtV2> m_pDilgInfoTxt;
    std::unique_ptr<CDilgInfoVobSubV2> m_pDilgInfoVobSub;
};

} // namespace NmMtrlInfoV2
