#pragma once
// The time playback controller of extensive listening. Pure logic on the GUI thread.
#include "study/playctrl/IPlayCtrlTime.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
}

namespace NmPlayCtrl {

class CPlayCtrlTime : public IPlayCtrlTime {
public:
    CPlayCtrlTime();

    int iSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int iOpenMtrl() override;
    int iSetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlTime* aSetting) override;
    bool iSettingChanged(SNxtOperTime* aNxtOper) override;
    int iBwdPrgp(SNxtOperTime* aNxtOper) override;
    int iFwdPrgp(SNxtOperTime* aNxtOper) override;
    int iSeekToPrgpBegin(SNxtOperTime* aNxtOper) override;
    int iSeekToMtrlBegin(SNxtOperTime* aNxtOper) override;
    int iSeekBwd5S(SNxtOperTime* aNxtOper) override;
    int iSeekFwd5S(SNxtOperTime* aNxtOper) override;
    int iPlayEnded(SNxtOperTime* aNxtOper) override;
    int iSeekToMs(int aMs, SNxtOperTime* aNxtOper) override;
    int iGetNxtOper(SNxtOperTime* aNxtOper) override;
    int iSetCurPosMs(int aMs) override;
    int iGetCurPosMs() override;
    int iGetCurPos(SDilgPos* aPos) override;

private:
    bool IsPrgpMode() const;
    int GetPrgpBeginMs(int aPrgpIndx) const;
    int GetPrgpEndMs(int aPrgpIndx) const;
    // The current paragraph's end in paragraph mode, the material's end otherwise.
    int GetStretchEndMs() const;
    // The paragraph that holds aMs; the material's end belongs to the last paragraph.
    int PrgpIndxOfMs(int aMs) const;
    // Where the current position lies among the dialogues.
    void Locate();
    // A seek to aBeginMs that also moves the current position there.
    void SeekTo(int aBeginMs, int aEndMs);
    // The paragraph steps: aPrgpIndx becomes current and plays from its begin.
    void SeekToPrgp(int aPrgpIndx);
    void FillNxtOper(SNxtOperTime* aNxtOper) const;

    NmMtrlInfo::IMtrlInfoFixed* m_pIMtrlInfoFixed = nullptr;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlTime* m_pISetting = nullptr;
    bool m_PrgpMode = false; // the paragraph mode last acted on
    int m_PrgpCount = 0;
    int m_CurPrgpIndx = 0;
    int m_PrgpRepeatCount = 0;
    SNxtOperTime m_NxtOper;
    int m_CurPosMs = -1;
    SDilgPos m_DilgPos;
};

} // namespace NmPlayCtrl
