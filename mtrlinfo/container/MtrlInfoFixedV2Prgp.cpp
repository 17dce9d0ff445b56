// The paragraph-to-dialogue table of a loaded material and the edits that can move a
// dialogue or a paragraph boundary.
#include "mtrlinfo/container/MtrlInfoFixedV2.h"

#include "foundation/dbglog/DbgLog.h"

#include <algorithm>
#include <cstdint>

namespace NmMtrlInfoV2 {

int CMtrlInfoFixedV2::RebuildPrgpDilgInfo()
{
    m_PrgpDilgInfo.clear();
    const int prgpCount = m_BlockPrgp.getPrgpCount();
    if (prgpCount == 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "prgpCount should not be zero!\n");
        return 0;
    }

    // An open end stands for the end of the material; it is stored so the next save keeps it.
    const int duration = m_pHdr->GetDurationMs();
    for (int i = 0; i < prgpCount; ++i) {
        int begin = 0;
        int end = 0;
        m_BlockPrgp.getPrgpTimeRange(i, begin, end);
        if (end <= 0 && end != duration)
            m_BlockPrgp.setPrgpEndMs(i, duration);
    }

    const int dilgCount = m_DilgMgr.getDilgCount();
    m_PrgpDilgInfo.reserve(size_t(prgpCount));
    int j = 0;
    for (int i = 0; i < prgpCount; ++i) {
        int first = -1;
        int last = -1;
        WalkPrgp(i, j, dilgCount, first, last);
        m_PrgpDilgInfo.emplace_back(first, last);
    }
    return 0;
}

// One forward walk: a dialogue belongs to the paragraph that holds the larger part of it (a tie
// to the earlier one); dialogues before or between paragraphs go to the next.
bool CMtrlInfoFixedV2::TakeDilg(int aPrgpBeginMs, int aPrgpEndMs, int aDilgIndx, bool& aNextPrgp)
{
    const int db = m_DilgMgr.getDilgBeginMs(aDilgIndx);
    const int de = m_DilgMgr.getDilgEndMs(aDilgIndx);
    aNextPrgp = false;
    if (de <= aPrgpBeginMs || db < aPrgpBeginMs || de <= aPrgpEndMs)
        return true;
    aNextPrgp = true;
    // Straddles the end.
    return db < aPrgpEndMs && int64_t(aPrgpEndMs) - db >= int64_t(de) - aPrgpEndMs;
}

void CMtrlInfoFixedV2::WalkPrgp(int aPrgpIndx, int& aDilgIndx, int aDilgCount, int& aFirst, int& aLast)
{
    int pb = 0;
    int pe = 0;
    m_BlockPrgp.getPrgpTimeRange(aPrgpIndx, pb, pe);
    while (aDilgIndx < aDilgCount) {
        bool nextPrgp = false;
        if (TakeDilg(pb, pe, aDilgIndx, nextPrgp)) {
            if (aFirst < 0)
                aFirst = aDilgIndx;
            aLast = aDilgIndx;
            ++aDilgIndx;
        }
        if (nextPrgp)
            break;
    }
}

int CMtrlInfoFixedV2::PrgpOfDilg(int aDilgIndx) const
{
    // The pairs rise with the paragraphs; empty ones are skipped over.
    int lo = 0;
    int hi = int(m_PrgpDilgInfo.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        int probe = mid;
        while (probe <= hi && m_PrgpDilgInfo[size_t(probe)].first < 0)
            ++probe;
        if (probe > hi) {
            hi = mid - 1;
            continue;
        }
        const auto& range = m_PrgpDilgInfo[size_t(probe)];
        if (aDilgIndx < range.first)
            hi = mid - 1;
        else if (aDilgIndx > range.second)
            lo = probe + 1;
        else
            return probe;
    }
    return -1;
}

int CMtrlInfoFixedV2::UpdatePrgpDilgInfoForDilg(int aDilgIndx)
{
    const int prgpCount = m_BlockPrgp.getPrgpCount();
    const int dilgCount = m_DilgMgr.getDilgCount();
    if (prgpCount == 0 || int(m_PrgpDilgInfo.size()) != prgpCount || aDilgIndx < 0 || aDilgIndx >= dilgCount)
        return RebuildPrgpDilgInfo();

    // Where the walk stood before this dialogue: nothing before it changed.
    int i = 0;
    std::vector<std::pair<int, int>> fresh;
    if (aDilgIndx > 0) {
        const int p = PrgpOfDilg(aDilgIndx - 1);
        if (p < 0)
            return 0; // the walk ended before it: it stays without a paragraph
        int pb = 0;
        int pe = 0;
        m_BlockPrgp.getPrgpTimeRange(p, pb, pe);
        bool nextPrgp = false;
        TakeDilg(pb, pe, aDilgIndx - 1, nextPrgp);
        i = nextPrgp ? p + 1 : p;
        if (!nextPrgp)
            fresh.emplace_back(m_PrgpDilgInfo[size_t(p)].first, aDilgIndx - 1);
    }
    if (i >= prgpCount)
        return 0;
    const int from = i;
    if (fresh.empty())
        fresh.emplace_back(-1, -1);

    // Walk on until a dialogue after the changed one lands where it did before: from there on
    // the walk is the old one.
    int j = aDilgIndx;
    for (; i < prgpCount; ++i) {
        std::pair<int, int>& entry = fresh.back();
        int pb = 0;
        int pe = 0;
        m_BlockPrgp.getPrgpTimeRange(i, pb, pe);
        while (j < dilgCount) {
            bool nextPrgp = false;
            if (TakeDilg(pb, pe, j, nextPrgp)) {
                if (j > aDilgIndx && PrgpOfDilg(j) == i) {
                    if (entry.first < 0)
                        entry.first = j;
                    entry.second = m_PrgpDilgInfo[size_t(i)].second;
                    std::copy(fresh.begin(), fresh.end(), m_PrgpDilgInfo.begin() + from);
                    return 0;
                }
                if (entry.first < 0)
                    entry.first = j;
                entry.second = j;
                ++j;
            }
            if (nextPrgp)
                break;
        }
        if (i + 1 < prgpCount)
            fresh.emplace_back(-1, -1);
    }
    std::copy(fresh.begin(), fresh.end(), m_PrgpDilgInfo.begin() + from);
    return 0;
}

int CMtrlInfoFixedV2::GetPrgpDilgRange(int aPrgpIndx, int& aFirstDilg, int& aLastDilg) const
{
    if (aPrgpIndx < 0 || aPrgpIndx >= int(m_PrgpDilgInfo.size())) {
        aFirstDilg = 0;
        aLastDilg = 0;
        return -1;
    }
    aFirstDilg = m_PrgpDilgInfo[size_t(aPrgpIndx)].first;
    aLastDilg = m_PrgpDilgInfo[size_t(aPrgpIndx)].second;
    return 0;
}

int CMtrlInfoFixedV2::GetPrgpEndMs(int aPrgpIndx, int& aMs) { return m_BlockPrgp.getPrgpEndMs(aPrgpIndx, aMs); }

int CMtrlInfoFixedV2::SetMtrlDurationMs(int aMs)
{
    m_pHdr->SetDurationMs(aMs);
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::InsertDialogue(int aDilgIndx, int aBeginMs, int aEndMs)
{
    const int res = m_DilgMgr.InsertDilg(aDilgIndx);
    if (res != 0)
        return res;
    m_DilgMgr.setDilgBeginMs(aDilgIndx, aBeginMs);
    m_DilgMgr.setDilgEndMs(aDilgIndx, aEndMs);
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::DelDialogue(int aDilgIndx)
{
    m_DilgMgr.DelDilg(aDilgIndx);
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::SetDilgBeginMs(int aDilgIndx, int aMs)
{
    m_DilgMgr.setDilgBeginMs(aDilgIndx, aMs);
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::SetDilgEndMs(int aDilgIndx, int aMs)
{
    m_DilgMgr.setDilgEndMs(aDilgIndx, aMs);
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::AdjustGroupTime(int aFirst, int aLast, int aDeltaMs)
{
    if (aFirst > aLast)
        return 0;
    // One rebuild after the whole shift: the table only depends on the final times.
    for (int i = aFirst; i <= aLast; ++i) {
        const int begin = m_DilgMgr.getDilgBeginMs(i);
        const int end = m_DilgMgr.getDilgEndMs(i);
        m_DilgMgr.setDilgBeginMs(i, begin + aDeltaMs);
        m_DilgMgr.setDilgEndMs(i, end + aDeltaMs);
    }
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::InsertPrgp(int aPrgpIndx, int aMs)
{
    const bool wasEmpty = m_BlockPrgp.getPrgpCount() == 0;
    m_BlockPrgp.InsertPrgp(aPrgpIndx, aMs);
    if (wasEmpty && m_BlockPrgp.getPrgpCount() == 2)
        m_BlockPrgp.setPrgpEndMs(1, m_pHdr->GetDurationMs());
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::MergePrgp(int aFirst, int aLast)
{
    m_BlockPrgp.MergePrgp(aFirst, aLast);
    RebuildPrgpDilgInfo();
    return 0;
}

int CMtrlInfoFixedV2::SetPrgpDelimitMs(int aPrgpIndx, int aMs)
{
    const int count = m_BlockPrgp.getPrgpCount();
    if (aPrgpIndx >= 0 && aPrgpIndx < count)
        m_BlockPrgp.setPrgpEndMs(aPrgpIndx, aMs);
    if (aPrgpIndx + 1 >= 0 && aPrgpIndx + 1 < count)
        m_BlockPrgp.setPrgpBeginMs(aPrgpIndx + 1, aMs);
    RebuildPrgpDilgInfo();
    return 0;
}

} // namespace NmMtrlInfoV2
