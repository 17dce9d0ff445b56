#pragma once
// The text dialogue block of a version-1 material file: a 16-byte block header "MTTH", a
// 16-byte list header "MTTF" with the dialogue count, then per dialogue a 32-byte item header
// followed by the target-language, native-language and a third text.
#include "mtrlinfo/v1/DilgInfoV1.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace NmMtrlInfoV1 {

struct SDilgTxtV1 {
    int16_t m_Indx = 0;
    int16_t m_Unused = 0;
    int32_t m_BeginMs = 0;
    int32_t m_EndMs = 0;
    QString m_Orig;
    QString m_Tran;
    QString m_Third; // kept, never used
};

class CDilgInfoTxt : public IDilgInfo, public IDilgInfoLoad, public IDilgInfoCreate {
public:
    static constexpr int kBlockHdrLen = 16;
    static constexpr int kListHdrLen = 16;
    static constexpr int kItemHdrLen = 32;

    CDilgInfoTxt() = default;
    ~CDilgInfoTxt() override = default;

    int getDilgCount() override { return m_Count; }
    int getDilgBeginMs(int aIndx) override;
    int getDilgEndMs(int aIndx) override;
    // An empty text for a bad index.
    QString getDilgOrigTxt(int aIndx) const;
    QString getDilgTranTxt(int aIndx) const;

    // Seeks to the fixed header's length and reads the block. The block stays empty on failure.
    int LoadFromFileStream(FILE* aFile) override;
    void SetFixedHdr(IMtrlInfoFixedHdrGlbl* aHdr) override { m_pHdr = aHdr; }

private:
    bool IndxValid(int aIndx) const { return aIndx >= 0 && aIndx < m_Count; }
    int Load(FILE* aFile);

    IMtrlInfoFixedHdrGlbl* m_pHdr = nullptr;
    int m_Count = 0;
    std::vector<SDilgTxtV1> m_Dilgs;
};

} // namespace NmMtrlInfoV1
