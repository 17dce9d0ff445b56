#pragma once
// The answer of the dialogue playback controller: what the play frame does next and with
// which dialogue.
#include <cstdint>

namespace NmPlayCtrl {

struct SNxtOperDilg {
    enum EnNxtOper : int32_t {
        kNxtOper_None = 0,     // nothing to do; the record still carries the current dialogue
        kNxtOper_Seek = 1,     // go to the dialogue (play it or only position on it)
        kNxtOper_Continue = 2, // keep the player running, only move its range to the dialogue
        kNxtOper_Stop = 3,
        kNxtOper_NoDilg = 4,    // no dialogue lies in the learning scope
        kNxtOper_PrgpEnded = 5, // the paragraph has been played to its end, with its repetitions
        kNxtOper_MtrlEnded = 6, // no dialogue of the learning scope follows
    };

    int32_t mNxtOper; // EnNxtOper
    int32_t mDilgIndx;
    int32_t mBeginMs;
    int32_t mEndMs;
};

} // namespace NmPlayCtrl
