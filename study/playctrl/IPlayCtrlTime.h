#pragma once
// Extensive listening's controller: which stretch of time plays next, one paragraph at a time
// in paragraph mode, otherwise up to the material's end. Keeps the position the player
// reports and where it lies among the dialogues. Records are filled when the pointer is not
// null; results are 0 unless said otherwise. Paragraph mode is the setting's value at the
// time of a call.
#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/DilgPos.h"
#include "study/playctrl/IPlayCtrlBase.h"
#include "study/playctrl/NxtOperTime.h"

namespace NmPlayCtrl {

class IPlayCtrlTime : public IPlayCtrlBase {
public:
    // Not owned.
    virtual int iSetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlTime* aSetting) = 0;
    // Paragraph mode switched since the last call: true, with the running stretch's new end
    // as kNxtOper_Continue.
    virtual bool iSettingChanged(SNxtOperTime* aNxtOper) = 0;
    // Paragraph steps do nothing but answer kNxtOper_None outside paragraph mode and at the
    // first or last paragraph.
    virtual int iBwdPrgp(SNxtOperTime* aNxtOper) = 0;
    virtual int iFwdPrgp(SNxtOperTime* aNxtOper) = 0;
    virtual int iSeekToPrgpBegin(SNxtOperTime* aNxtOper) = 0;
    virtual int iSeekToMtrlBegin(SNxtOperTime* aNxtOper) = 0;
    virtual int iSeekBwd5S(SNxtOperTime* aNxtOper) = 0;
    virtual int iSeekFwd5S(SNxtOperTime* aNxtOper) = 0;
    virtual int iPlayEnded(SNxtOperTime* aNxtOper) = 0;
    virtual int iSeekToMs(int aMs, SNxtOperTime* aNxtOper) = 0;
    // -1 for a null record.
    virtual int iGetNxtOper(SNxtOperTime* aNxtOper) = 0;
    virtual int iSetCurPosMs(int aMs) = 0;
    virtual int iGetCurPosMs() = 0;
    // -1 for a null record.
    virtual int iGetCurPos(SDilgPos* aPos) = 0;
};

} // namespace NmPlayCtrl
