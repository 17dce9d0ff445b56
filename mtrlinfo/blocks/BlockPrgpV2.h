#pragma once
// The paragraph block "PRGH" of a version-2 material file: per paragraph a time range
// begin <= t < end (an end of 0 or less stands for the end of the material) and two UTF-16
// texts kept as loaded. The block keeps the memory image of its on-disk form.
#include "mtrlinfo/blocks/BlockImageOwner.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace NmMtrlInfoV2 {

struct SPrgpRecord {
    int32_t m_BeginMs = 0;
    int32_t m_EndMs = 0;
    QString m_Txt1;
    QString m_Txt2;
};

// Statuses: 0 success, -1 bad paragraph index, otherwise an EnMtrlErr code. A change the
// stored layout cannot hold (more than kMaxPrgpCount paragraphs, a block over kMaxBlockLen)
// is refused with kMtrlErr_Format and changes nothing.
class CBlockPrgpV2 : public NmMtrlInfoCommon::CBlockImageOwner {
public:
    static constexpr int kHdrLen = 16;
    static constexpr int kItemHdrLen = 20;
    static constexpr int kMaxPrgpCount = 32767;
    static constexpr int kMaxTxtUnits = 16383;
    static constexpr int kMaxBlockLen = 1048576;

    CBlockPrgpV2();
    virtual ~CBlockPrgpV2();
    CBlockPrgpV2(const CBlockPrgpV2&) = delete;
    CBlockPrgpV2& operator=(const CBlockPrgpV2&) = delete;

    virtual int getPrgpTimeRange(int aIndx, int& aBeginMs, int& aEndMs);
    virtual int setPrgpTimeRange(int aIndx, int aBeginMs, int aEndMs);

    int LoadFromFileStream(FILE* aFile, int aOffset, int aLength);
    int RefreshToMemFile() override;

    int getPrgpCount() const { return static_cast<int>(m_Prgps.size()); }
    bool CheckPrgpIndxValid(int aIndx) const;
    int getPrgpBeginMs(int aIndx, int& aMs);
    int getPrgpEndMs(int aIndx, int& aMs);
    int setPrgpBeginMs(int aIndx, int aMs);
    int setPrgpEndMs(int aIndx, int aMs);
    // The first paragraph with begin <= ms < end; the last one when none holds ms; 0 when
    // there is none.
    int GetPrgpIndxByMs(int aMs) const;
    // Splits paragraph aIndx at aMs; on an empty list makes [0, aMs) [aMs, 0).
    int InsertPrgp(int aIndx, int aMs);
    // Paragraph aFirst takes the end of aLast; the paragraphs after aFirst up to aLast go.
    int MergePrgp(int aFirst, int aLast);
    // Forgets every paragraph and their unsaved changes (a closed material, a new load).
    int ClearPrgps();
    // Creation side: aCount paragraphs with begin 0 and end -1.
    int CreatePrgps(int aCount);

private:
    static int64_t ItemLen(const SPrgpRecord& aRec);
    int64_t StoredLen() const { return kHdrLen + m_ItemBytes; }
    int LoadItem(SPrgpRecord& aRec);
    int WriteItem(const SPrgpRecord& aRec);

    std::vector<SPrgpRecord> m_Prgps;
    int64_t m_ItemBytes = 0; // stored length of the paragraph items
};

} // namespace NmMtrlInfoV2
