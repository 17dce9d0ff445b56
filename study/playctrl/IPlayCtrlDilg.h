#pragma once
// Intensive listening's controller: which dialogue plays next. Only dialogues in the learning
// scope (difficulty mark compared with the setting's level) are played. Every operation that
// takes a record fills it with the new current record when the pointer is not null and
// returns 0 unless said otherwise. Paragraph mode is the setting's value at the time of a call.
#include "foundation/setting/Setting.h"
#include "study/playctrl/IPlayCtrlBase.h"
#include "study/playctrl/NxtOperDilg.h"

namespace NmPlayCtrl {

class IPlayCtrlDilg : public IPlayCtrlBase {
public:
    // Not owned; the comparison is read from it at every step.
    virtual int iSetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aSetting) = 0;
    virtual int iGetScopeDilgCount() = 0;
    virtual int iGetCurPrgpIndx() = 0;
    // 0 for a paragraph without dialogues.
    virtual int iGetPrgpScopeDilgCount() = 0;
    // To the previous paragraph with an in-scope dialogue (the material's first one when none).
    virtual int iBwdPrgp(SNxtOperDilg* aNxtOper) = 0;
    // To the next paragraph with an in-scope dialogue; -1 with kNxtOper_Stop outside paragraph
    // mode or at the last paragraph.
    virtual int iFwdPrgp(SNxtOperDilg* aNxtOper) = 0;
    virtual int iSeekToPrgpBegin(SNxtOperDilg* aNxtOper) = 0;
    virtual int iSeekToPrgpEnd(SNxtOperDilg* aNxtOper) = 0;
    virtual int iSeekToMtrlBegin(SNxtOperDilg* aNxtOper) = 0;
    // The last in-scope dialogue of the current paragraph's range, in paragraph mode or not.
    virtual int iSeekToMtrlEnd(SNxtOperDilg* aNxtOper) = 0;
    // aInScope: the first in-scope dialogue from aDilgIndx on; otherwise aDilgIndx itself,
    // clamped into the material.
    virtual int iSeekToDilgIndx(int aDilgIndx, bool aInScope, SNxtOperDilg* aNxtOper) = 0;
    virtual int iBwdDilg(SNxtOperDilg* aNxtOper) = 0;
    // Counts the paragraph's repetitions in paragraph mode.
    virtual int iFwdDilg(SNxtOperDilg* aNxtOper) = 0;
    // The current dialogue has played: the next one, as kNxtOper_Continue in aNxtOper when it
    // starts less than 500 ms after the old one ended.
    virtual int iPlayEnded(SNxtOperDilg* aNxtOper) = 0;
    // -1 for a null record.
    virtual int iGetNxtOper(SNxtOperDilg* aNxtOper) = 0;
    virtual int iGetCurDilgIndx() = 0;
};

} // namespace NmPlayCtrl
