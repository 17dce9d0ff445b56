#pragma once
// The 16-byte header of the dialogue-manager block: magic ED DC CB BA, version 1.0, header
// length 16 and the dialogue kind. Kept as its bytes so a rewrite keeps what it read.
#include "mtrlinfo/common/DilgKind.h"

#include <cstdint>
#include <cstdio>

namespace NmMtrlInfoV2 {

class CDilgMgrHdrV2 {
public:
    static constexpr int kHdrLen = 16;

    // A new header: magic, 1.0, length 16, kind 0.
    CDilgMgrHdrV2();
    explicit CDilgMgrHdrV2(int aKind);
    virtual ~CDilgMgrHdrV2() = default;

    // 0, kMtrlErr_SeekRead or kMtrlErr_Read; magic and version are not judged here.
    int LoadFromFileStream(FILE* aFile, int aOffset);
    // 0, kMtrlErr_SeekWrite or kMtrlErr_Write.
    int SaveToFileStream(FILE* aFile, int aOffset);

    bool IsMagicValid() const;
    int GetMajorVer() const;
    int GetMinorVer() const;
    // The stored kind, sign-extended.
    int GetKind() const;

private:
    uint8_t m_Bytes[kHdrLen];
};

} // namespace NmMtrlInfoV2
