#pragma once
// The dialogue manager of a material being created: prepared with the dialogue count and
// kind, filled through its setters, written once into the new material file.
#include "mtrlinfo/common/DilgKind.h"
#include "mtrlinfo/container/DilgMgrHdrV2.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace NmMtrlInfoV2 {

class CDilgInfoTxtCreateV2;
class CDilgInfoVobSubCreateV2;

class CDilgMgrCreateV2 {
public:
    CDilgMgrCreateV2();
    CDilgMgrCreateV2(const CDilgMgrCreateV2&) = delete;
    CDilgMgrCreateV2& operator=(const CDilgMgrCreateV2&) = delete;

    // Each setter returns 0; a setter of the other kind does nothing.
    virtual int setDilgBeginMs(int aDilgIndx, int aMs);
    virtual int setDilgEndMs(int aDilgIndx, int aMs);
    virtual int setDilgOrigTxt(int aDilgIndx, const QString& aTxt);
    virtual int setDilgTranTxt(int aDilgIndx, const QString& aTxt);
    virtual int setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                                const QString& aTranName);
    virtual int setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4);
    virtual int AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset);
    virtual int AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset);
    virtual ~CDilgMgrCreateV2();

    // Records the kind and starts anew: a header carrying it and aDilgCount empty dialogues
    // in the block of that kind (no block for another kind). 0, or the block's code when it
    // cannot hold that many dialogues.
    int Prepare(int aDilgCount, int aKind);
    int GetKind() const { return m_Kind; }
    // 16 + the dialogue block's length.
    int GetBlockLen(int& aLength);
    // Writes header and block at aOffset; the block must fit aTotalLen - 16.
    int SaveToFileStream(FILE* aFile, int aOffset, int aTotalLen);

private:
    std::unique_ptr<CDilgMgrHdrV2> m_pHdr;
    std::unique_ptr<CDilgInfoTxtCreateV2> m_pDilgInfoTxt;
    std::unique_ptr<CDilgInfoVobSubCreateV2> m_pDilgInfoVobSub;
    int m_Kind = kDilgKind_Other;
};

} // namespace NmMtrlInfoV2
