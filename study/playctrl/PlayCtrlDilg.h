#pragma once
// The dialogue playback controller of intensive listening. Pure logic on the GUI thread.
#include "study/playctrl/IPlayCtrlDilg.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo

namespace NmPlayCtrl {

class CPlayCtrlDilg : public IPlayCtrlDilg {
public:
    // aMarkType: the EnDilgMarkType whose marks select the learning scope.
    explicit CPlayCtrlDilg(int aMarkType);

    int iSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int iOpenMtrl() override;
    int iSetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aSetting) override;
    int iGetScopeDilgCount() override;
    int iGetCurPrgpIndx() override;
    int iGetPrgpScopeDilgCount() override;
    int iBwdPrgp(SNxtOperDilg* aNxtOper) override;
    int iFwdPrgp(SNxtOperDilg* aNxtOper) override;
    int iSeekToPrgpBegin(SNxtOperDilg* aNxtOper) override;
    int iSeekToPrgpEnd(SNxtOperDilg* aNxtOper) override;
    int iSeekToMtrlBegin(SNxtOperDilg* aNxtOper) override;
    int iSeekToMtrlEnd(SNxtOperDilg* aNxtOper) override;
    int iSeekToDilgIndx(int aDilgIndx, bool aInScope, SNxtOperDilg* aNxtOper) override;
    int iBwdDilg(SNxtOperDilg* aNxtOper) override;
    int iFwdDilg(SNxtOperDilg* aNxtOper) override;
    int iPlayEnded(SNxtOperDilg* aNxtOper) override;
    int iGetNxtOper(SNxtOperDilg* aNxtOper) override;
    int iGetCurDilgIndx() override;

private:
    // The comparison of the learning scope, read from the setting once per search.
    struct SScope {
        int mCmpRltn;
        int mCmpNum;
    };

    SScope GetScope() const;
    bool IsInScope(const SScope& aScope, int aDilgIndx) const;
    // -1 when aFrom or aTo lies outside the material or no dialogue between them is in scope.
    int FindFirstScopeDilg(int aFrom, int aTo) const;
    int FindLastScopeDilg(int aFrom, int aTo) const;
    int CountScopeDilg(int aFrom, int aTo) const;
    // first = last = -1 for a paragraph without dialogues or outside the material.
    void GetPrgpDilgRange(int aPrgpIndx, int* aFirst, int* aLast) const;
    int CountScopeDilgInPrgp(int aPrgpIndx) const;
    // To the current paragraph's first (last) in-scope dialogue; where it has none, a paragraph
    // step back (forward) instead.
    int SeekInCurPrgp(bool aToEnd, SNxtOperDilg* aNxtOper);
    bool IsPrgpMode() const;
    void UpdateCurPrgpIndx();
    void SetNxtOper(int aNxtOper, int aDilgIndx);
    // Takes the times of the record's dialogue.
    void FinishMove();
    void FillNxtOper(SNxtOperDilg* aNxtOper) const;
    // The current record with kNxtOper_None.
    void FillNxtOperNone(SNxtOperDilg* aNxtOper) const;

    int m_MarkType;
    NmMtrlInfo::IMtrlInfoFixed* m_pIMtrlInfoFixed = nullptr;
    NmMtrlInfo::IMtrlInfoHist* m_pIMtrlInfoHist = nullptr;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_pISetting = nullptr;
    int m_PrgpCount = 0;
    int m_CurPrgpIndx = 0;
    int m_PrgpRepeatCount = 0;
    SNxtOperDilg m_NxtOper;
};

} // namespace NmPlayCtrl
