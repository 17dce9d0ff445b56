/*
 * Works out, for each dialogue, which paragraph delimiters go before and after it. SetMtrl keeps
 * the material and its fixed part. Calculate must then run to rebuild one list per dialogue in
 * m_Before and m_After. The getters copy out a list, or an empty one for an out-of-range index.
 */
#include "study/script/CalcPrgpDlmt.h"

#include "mtrlinfo/facade/IMtrlInfo.h"

namespace UIDrawMtrl {

CCalcPrgpDlmt::CCalcPrgpDlmt() : m_DilgCount(0), m_pMtrlInfo(nullptr), m_pFixed(nullptr) {}

CCalcPrgpDlmt::~CCalcPrgpDlmt() = default;

int CCalcPrgpDlmt::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    return 0;
}

int CCalcPrgpDlmt::Calculate()
{
    m_Before.clear();
    m_After.clear();
    m_DilgCount = 0;
    if (!m_pFixed)
        return 0;
    const int count = m_pFixed->getDilgCount();
    if (count <= 0)
        return 0; // no row to hang a delimiter on (empty paragraphs would index past the lists)
    m_DilgCount = count;
    m_Before.resize(count);
    m_After.resize(count);
    const int prgpCount = m_pFixed->getPrgpCount();
    // With one paragraph or none there are no delimiters at all, not even -1.
    if (prgpCount <= 1)
        return 0;

    int lastDilg = 0; // the last dialogue of the latest paragraph that had dialogues
    for (int p = 0; p < prgpCount; ++p) {
        const int k = p - 1;
        int first = -1;
        int last = -1;
        // A failed range lookup is handled like a paragraph without dialogues.
        if (m_pFixed->getPrgpDilgRange(p, &first, &last) != 0)
            first = -1;
        // For example, with paragraphs covering dialogues 0-2 and 3-5: before[0] gets -1,
        // before[3] gets 0, and after[2] gets 0.
        if (first >= 0 && first < count) {
            m_Before[first].append(k);
            if (first >= 1)
                m_After[first - 1].append(k);
            if (last >= first && last < count)
                lastDilg = last;
            else
                lastDilg = first;
        } else {
            // An empty paragraph's delimiter goes after the last dialogue seen and before the next
            // one, if that exists.
            m_After[lastDilg].append(k);
            if (lastDilg + 1 <= count - 1)
                m_Before[lastDilg + 1].append(k);
        }
    }
    return 0;
}

QList<int> CCalcPrgpDlmt::GetDlmtBeforeDilg(int aDilgIndx) const
{
    if (aDilgIndx < 0 || aDilgIndx >= m_DilgCount)
        return m_Empty;
    return m_Before[aDilgIndx];
}

QList<int> CCalcPrgpDlmt::GetDlmtAfterDilg(int aDilgIndx) const
{
    if (aDilgIndx < 0 || aDilgIndx >= m_DilgCount)
        return m_Empty;
    return m_After[aDilgIndx];
}

} // namespace UIDrawMtrl
