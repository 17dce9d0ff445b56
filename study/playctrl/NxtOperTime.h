#pragma once
// The answer of the time playback controller: what the play frame does next and which
// stretch of time it plays. The first four codes agree with the dialogue controller's; there
// is no code for an empty learning scope, since playing by time ignores difficulty marks.
#include <cstdint>

namespace NmPlayCtrl {

struct SNxtOperTime {
    enum EnNxtOper : int32_t {
        kNxtOper_None = 0,
        kNxtOper_Seek = 1,
        kNxtOper_Continue = 2, // keep the player running with the new range
        kNxtOper_Stop = 3,     // never given by the controller; the frames still handle it
        kNxtOper_PrgpEnded = 4,
        kNxtOper_MtrlEnded = 5,
    };

    int32_t mNxtOper; // EnNxtOper
    int32_t mBeginMs;
    int32_t mEndMs;
};

} // namespace NmPlayCtrl
