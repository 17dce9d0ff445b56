#pragma once
// The text dialogue block "MTTH" of a version-2 material file: per dialogue its begin and
// end time and five UTF-16 texts (1 target-language line, 2 native-language line, 3 to 5
// kept as loaded). The block keeps the memory image of its on-disk form, so it can report
// its length before it is written and write itself in place.
#include "mtrlinfo/blocks/BlockImageOwner.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace NmMtrlInfoV2 {

struct SDilgTxtRecord {
    static constexpr int kTxtCount = 5;
    int16_t m_Indx = 0; // position when created or last renumbered; nothing reads it
    int16_t m_Reserved = 0;
    int32_t m_BeginMs = 0;
    int32_t m_EndMs = 0;
    QString m_Txt[kTxtCount];
};

// Statuses: 0 success, -1 bad dialogue index, otherwise an EnMtrlErr code. A value the
// stored layout cannot hold (a text over kMaxTxtUnits, more than kMaxDilgCount dialogues, a
// block over kMaxBlockLen) is refused with kMtrlErr_Format and changes nothing.
class CDilgInfoTxtV2 : public NmMtrlInfoCommon::CBlockImageOwner {
public:
    static constexpr int kHdrLen = 16;
    static constexpr int kItemHdrLen = 32;
    static constexpr int kMaxDilgCount = 32767;
    static constexpr int kMaxTxtUnits = 16383;
    static constexpr int kMaxBlockLen = 16777216;

    CDilgInfoTxtV2();
    virtual ~CDilgInfoTxtV2();
    CDilgInfoTxtV2(const CDilgInfoTxtV2&) = delete;
    CDilgInfoTxtV2& operator=(const CDilgInfoTxtV2&) = delete;

    // Reads the block of aLength bytes at aOffset.
    int LoadFromFileStream(FILE* aFile, int aOffset, int aLength);
    // SaveToFileStream's room is INT_MAX when the block is the file's last and may grow at its end.
    int RefreshToMemFile() override;

    int getDilgCount() const { return m_Count; }
    int getDilgBeginMs(int aIndx);
    int getDilgEndMs(int aIndx);
    int setDilgBeginMs(int aIndx, int aMs);
    int setDilgEndMs(int aIndx, int aMs);
    // The reference stays valid until the record changes; an empty text for a bad index.
    const QString& getDilgOrigTxt(int aIndx);
    const QString& getDilgTranTxt(int aIndx);
    int setDilgOrigTxt(int aIndx, const QString& aTxt);
    int setDilgTranTxt(int aIndx, const QString& aTxt);
    // Inserts a fresh dialogue at aIndx clamped into 0..count.
    int InsertDilg(int aIndx);
    // Removes the dialogue at aIndx clamped into 0..count (at or past the count: the last).
    int DelDilg(int aIndx);
    bool HasDilgOrigTxt() const;
    bool HasDilgTranTxt() const;
    bool HasDilgExtTxt() const;
    // Creation side: aCount fresh records, room for 10 more; the flags stay as they are.
    int CreateDilgs(int aCount);

    int GetCapacity() const { return static_cast<int>(m_Records.size()); }

private:
    int CheckIndx(int aIndx, const char* aFuncName) const;
    int SetTxt(int aIndx, int aTxtNo, const QString& aTxt, const char* aFuncName);
    void Grow();
    static int64_t ItemLen(const SDilgTxtRecord& aRec);
    int LoadItem(SDilgTxtRecord& aRec);
    int WriteItem(const SDilgTxtRecord& aRec);

    int m_Count = 0;
    std::vector<SDilgTxtRecord> m_Records; // capacity records, the first m_Count in use
    int64_t m_ItemBytes = 0;               // stored length of the records in use
};

} // namespace NmMtrlInfoV2
