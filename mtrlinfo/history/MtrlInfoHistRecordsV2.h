#pragma once
// The two halves of a material's history in memory: the per-learning-mode statistics with the
// open study period, and one record per dialogue with its five marks and two texts.
#include "mtrlinfo/common/LrnMode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NmMtrlInfoV2 {

struct SLrnModeStat {
    // Calendar seconds; kept 64-bit so that times past 2038 survive.
    int64_t m_FrstTime = 0;
    int64_t m_LastTime = 0;
    int64_t m_TotalDurS = 0;
    int m_LastPos = 0;
};

class CMtrlInfoPrivLrnMode {
public:
    // Modes 0..3 have a record; only 0..2 keep times, mode 3 only its last position.
    static constexpr int kModeCount = 4;
    static constexpr int kTimedModeCount = 3;

    virtual ~CMtrlInfoPrivLrnMode() = default;

    static bool HasRecord(int aMode) { return aMode >= 0 && aMode < kModeCount; }
    static bool HasTimes(int aMode) { return aMode >= 0 && aMode < kTimedModeCount; }

    // Zeroes the four records; the open study period stays.
    void ZeroStats();

    SLrnModeStat m_Modes[kModeCount];
    int m_OpenMode = kLrnMode_None;
    int64_t m_OpenStart = 0;
};

struct SHistDilgRecord {
    // Indexed by mark type - 1. Kept as read; the history's setters store 0..255.
    int m_Marks[5] = {0, 0, 0, 0, 0};
    std::string m_Cmnt; // UTF-8, kept through load and save
    std::string m_Wrd;
};

class CMtrlInfoHistDilgV2 {
public:
    static constexpr int kMarkCount = 5;

    virtual ~CMtrlInfoHistDilgV2() = default;

    int GetCount() const { return int(m_Records.size()); }
    bool IsValidIndx(int aIndx) const { return aIndx >= 0 && aIndx < GetCount(); }
    // aCount fresh records (zero marks, empty texts).
    void Reset(int aCount);
    // A fresh record at aIndx clamped into 0..count.
    void Insert(int aIndx);
    // Removes the record at aIndx clamped into 0..count - 1; nothing without records.
    void Delete(int aIndx);
    SHistDilgRecord& At(int aIndx) { return m_Records[size_t(aIndx)]; }
    const SHistDilgRecord& At(int aIndx) const { return m_Records[size_t(aIndx)]; }

private:
    std::vector<SHistDilgRecord> m_Records;
};

} // namespace NmMtrlInfoV2
