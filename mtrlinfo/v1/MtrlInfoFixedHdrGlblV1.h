#pragma once
// The 32-byte fixed header of a version-1 material file (".mtf"): magic "MTFH", version 1.0,
// header length (where the dialogue block starts) and the dialogue kind.
#include <cstdint>
#include <cstdio>

namespace NmMtrlInfoV1 {

class IMtrlInfoFixedHdrGlbl {
public:
    virtual int GetHdrLen() = 0;
    virtual ~IMtrlInfoFixedHdrGlbl() = default;
};

class CMtrlInfoFixedHdrGlbl : public IMtrlInfoFixedHdrGlbl {
public:
    static constexpr int kSize = 32;

    // "MTFH", 1, 0, 32, kind 2, zeros.
    CMtrlInfoFixedHdrGlbl();

    // The stored header length (signed 16-bit, as read).
    int GetHdrLen() override;
    // 0 text, 1 VobSub; other stored values pass through.
    int GetDilgKind() const;
    // Reads the header at the stream's position: 0, kMtrlErrV1_Read, _Format or _Version.
    // The image is only replaced by a header that passed the checks.
    int LoadFromFileStream(FILE* aFile);

private:
    uint8_t m_Bytes[kSize];
};

} // namespace NmMtrlInfoV1
