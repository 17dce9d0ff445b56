/*
 * Storage helpers for the history's records, keeping each index in range by clamping it rather
 * than failing.
 */
#include "mtrlinfo/history/MtrlInfoHistRecordsV2.h"

#include <algorithm>

namespace NmMtrlInfoV2 {

void CMtrlInfoPrivLrnMode::ZeroStats()
{
    for (SLrnModeStat& mode : m_Modes)
        mode = SLrnModeStat();
}

void CMtrlInfoHistDilgV2::Reset(int aCount)
{
    m_Records.clear();
    // The clear comes first so every record is fresh, not just the added ones. A negative count
    // gives no records.
    m_Records.resize(size_t(std::max(aCount, 0)));
}

void CMtrlInfoHistDilgV2::Insert(int aIndx)
{
    // For example, with 3 records an index of 7 appends at 3 and an index of -2 inserts at the
    // front.
    const int at = std::clamp(aIndx, 0, GetCount());
    m_Records.insert(m_Records.begin() + at, SHistDilgRecord());
}

void CMtrlInfoHistDilgV2::Delete(int aIndx)
{
    // Needed because the clamp range would be 0..-1 with no records.
    if (m_Records.empty())
        return;
    const int at = std::clamp(aIndx, 0, GetCount() - 1);
    m_Records.erase(m_Records.begin() + at);
}

} // namespace NmMtrlInfoV2
