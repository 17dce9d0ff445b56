#pragma once
// The active dialogue position of the dialogue modification page, passed by value in signals.
#include <cstdint>

namespace NmGlblDef {
namespace NmModiDilg {

enum EnActvModiDilgPosType : int32_t {
    kActvModiDilgPos_Exist = 0,  // an existing dialogue
    kActvModiDilgPos_NewSel = 1, // a selection that is not yet a dialogue
    kActvModiDilgPos_None = 2,   // a point in time outside any dialogue
};

struct SActvModiDilgPos {
    int32_t mType; // EnActvModiDilgPosType
    int32_t mDilgIndx;
    int32_t mBeginMs;
    int32_t mEndMs;
};

} // namespace NmModiDilg
} // namespace NmGlblDef
