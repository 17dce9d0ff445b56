/*
 * Picks the dialogues to export by comparing each one's history mark with the setting's number,
 * then walks that list. For each dialogue it hands out the time span and a step: seek to it, read
 * on through the gap, or stop. SetSetting and SetMtrlParts come before BuildList, and BuildList
 * before First and Next. The setting and the material parts are borrowed pointers that are read
 * again on each call.
 */
#include "study/exportmp3/PlayCtrlExportMp3.h"

#include "mtrlinfo/facade/IMtrlInfo.h"

namespace NmSoundExportMp3 {

void CPlayCtrlExportMp3::SetMtrlParts(NmMtrlInfo::IMtrlInfoFixed* aFixed, NmMtrlInfo::IMtrlInfoHist* aHist)
{
    m_pFixed = aFixed;
    m_pHist = aHist;
}

int CPlayCtrlExportMp3::BuildList()
{
    // The reset comes before the checks, so a failed build leaves an empty list that First and
    // Next answer with End.
    m_List.clear();
    m_ListSize = 0;
    m_Pos = 0;
    m_CurDilg = 0;
    if (!m_pFixed || !m_pHist || !m_pSetting)
        return -1;
    m_DilgCount = m_pFixed->getDilgCount();
    const int num = m_pSetting->mCmpNum;
    for (int32_t i = 0; i < m_DilgCount; ++i) {
        const int m = int(m_pHist->getDilgMark(m_pSetting->mMarkType, i));
        bool in = false;
        // The relation index follows the dialog's combo order ">=", ">", "=", "<=", "<". Any other
        // value, such as -1 for no selection, selects nothing.
        switch (m_pSetting->mCmpRltn) {
        case 0:
            in = m >= num;
            break;
        case 1:
            in = m > num;
            break;
        case 2:
            in = m == num;
            break;
        case 3:
            in = m <= num;
            break;
        case 4:
            in = m < num;
            break;
        default:
            break;
        }
        if (in)
            m_List.push_back(i);
    }
    m_ListSize = int32_t(m_List.size());
    // With an empty list m_CurDilg stays 0 but is never used, since First and Next check
    // m_ListSize.
    if (m_ListSize > 0)
        m_CurDilg = m_List[0];
    return 0;
}

SExptMp3Seg CPlayCtrlExportMp3::MakeSeg(int32_t aStep) const
{
    SExptMp3Seg seg;
    seg.mStep = aStep;
    seg.mDilgIndx = m_CurDilg;
    // m_pFixed must be set; First and Next check it before calling here.
    seg.mBeginMs = m_pFixed->getDilgBeginMs(m_CurDilg);
    seg.mEndMs = m_pFixed->getDilgEndMs(m_CurDilg);
    return seg;
}

SExptMp3Seg CPlayCtrlExportMp3::First()
{
    m_Pos = 0;
    if (m_ListSize == 0 || !m_pFixed)
        return SExptMp3Seg();
    m_CurDilg = m_List[0];
    return MakeSeg(kExptMp3Step_Seek);
}

int CPlayCtrlExportMp3::MergeThresholdMs() const
{
    // The interval choice counts seconds, as the learning player does.
    return m_pSetting && m_pSetting->mInterval >= 0 ? m_pSetting->mInterval * 1000 : -1;
}

SExptMp3Seg CPlayCtrlExportMp3::Next()
{
    if (m_ListSize == 0 || !m_pFixed)
        return SExptMp3Seg();
    const int32_t prevDilg = m_CurDilg;
    const int32_t e0 = m_pFixed->getDilgEndMs(prevDilg);
    ++m_Pos;
    // Past the end, m_Pos stays on the last entry, so every further Next returns End with the last
    // dialogue's span.
    if (m_Pos >= m_ListSize) {
        m_Pos = m_ListSize - 1;
        m_CurDilg = m_List[m_Pos];
        return MakeSeg(kExptMp3Step_End);
    }
    m_CurDilg = m_List[m_Pos];
    SExptMp3Seg seg = MakeSeg(kExptMp3Step_Seek);
    // Only the gap between neighbours is carried over: across a dialogue left out of the
    // range it would export that dialogue after all.
    const int32_t gap = seg.mBeginMs - e0;
    // Example: the previous dialogue ends at 5000 ms and the next begins at 6200 ms. The gap of
    // 1200 ms is below 2000, so the step is GoOn. Overlapping dialogues have a negative gap and
    // always seek.
    if (m_pSetting && m_pSetting->mRepeatTimes == 1 && m_CurDilg == prevDilg + 1 && gap >= 0 &&
        gap < MergeThresholdMs())
        seg.mStep = kExptMp3Step_GoOn;
    return seg;
}

} // namespace NmSoundExportMp3
