#pragma once
// Where a time or a dialogue index lies among the dialogues of a material.
#include <cstdint>

enum EnDilgPosType : int32_t {
    kDilgPos_BeforeFirst = 0,  // before the first dialogue, or no dialogue at all (index 0)
    kDilgPos_AfterLast = 1,    // after the last dialogue (index = last)
    kDilgPos_InDilg = 2,       // begin <= ms <= end of the indexed dialogue
    kDilgPos_BetweenDilgs = 3, // in the gap after the indexed dialogue
    kDilgPos_Unset = 4,        // what callers put into a record before a lookup
};

struct SDilgPos {
    int32_t mType; // EnDilgPosType
    int32_t mDilgIndx;
    int32_t mMs;
};
