#pragma once
// Which paragraph delimiter rows a script pane draws before and after each dialogue.
// Delimiter k (k >= 0) is the end of paragraph k; delimiter -1 is the start of paragraph 0.
#include <QList>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
} // namespace NmMtrlInfo

namespace UIDrawMtrl {

class CCalcPrgpDlmt {
public:
    CCalcPrgpDlmt();
    virtual ~CCalcPrgpDlmt();

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    // Rebuilds both list sets from the loaded material.
    int Calculate();
    // Empty for an index outside the dialogues of the last rebuild.
    QList<int> GetDlmtBeforeDilg(int aDilgIndx) const;
    QList<int> GetDlmtAfterDilg(int aDilgIndx) const;

private:
    int m_DilgCount;
    QList<QList<int>> m_Before;
    QList<QList<int>> m_After;
    QList<int> m_Empty;
    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed;
};

} // namespace UIDrawMtrl
