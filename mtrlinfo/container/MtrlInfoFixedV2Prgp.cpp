// The paragraph-to-dialogue table of a loaded material and the edits that can move a
// dialogue or a paragraph boundary.
#include "mtrlinfo/container/MtrlInfoFixedV2.h"

#include "foundation/dbglog/DbgLog.h"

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

    // One forward walk: a dialogue belongs to the paragraph that holds the larger part of
    // it (a tie to the earlier one); dialogues before or between paragraphs go to the next.
    const int dilgCount = m_DilgMgr.getDilgCount();
    m_PrgpDilgInfo.reserve(size_t(prgpCount));
    int j = 0;
    for (int i = 0; i < prgpCount; ++i) {
        int pb = 0;
        int pe = 0;
        m_BlockPrgp.getPrgpTimeRange(i, pb, pe);
        int first = -1;
        int last = -1;
        while (j < dilgCount) {
            const int db = m_DilgMgr.getDilgBeginMs(j);
            const int de = m_DilgMgr.getDilgEndMs(j);
            bool take = de <= pb || db < pb || de <= pe;
            bool nextPrgp = false;
            if (!take) {
                nextPrgp = true;
                if (db < pe) // straddles the end
                    take = int64_t(pe) - db >= int64_t(de) - pe;
            }
            if (take) {
                if (first < 0)
                    first = j;
                last = j;
                ++j;
            }
            if (nextPrgp)
                break;
        }
        m_PrgpDilgInfo.emplace_back(first, last);
    }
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
