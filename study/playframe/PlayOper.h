#pragma once
// A controller's answer as the shared dispatch of the play frames reads it: the dialogue
// controller's codes, whatever the mode's controller counts in. Each frame turns its
// controller's record into this one.
namespace NmPlayMtrl {

struct SPlayOper {
    enum EnOper : int {
        kOper_None = 0,
        kOper_Seek = 1,
        kOper_Continue = 2, // keep the player running, only move its range
        kOper_Stop = 3,
        kOper_NoDilg = 4, // no dialogue lies in the learning scope
        kOper_PrgpEnded = 5,
        kOper_MtrlEnded = 6,
    };

    int mOper;    // EnOper
    int mPos;     // a dialogue index or a time in ms, as the mode counts
    int mBeginMs; // the stretch to play
    int mEndMs;
};

} // namespace NmPlayMtrl
