#pragma once
// The export choices of the MP3 export dialog, read by the engine and its play list.
#include <cstdint>

namespace NmSoundExportMp3 {

struct SExptMp3Setting {
    int32_t mMarkType = 0;     // EnDilgMarkType whose difficulty marks select the dialogues
    int32_t mRepeatTimes = -1; // the repeat choice's index, -1 without selection
    int32_t mInterval = -1;    // the interval choice's index (seconds), -1 without selection
    int32_t mCmpRltn = 0;      // 0 ">=", 1 ">", 2 "=", 3 "<=", 4 "<"
    int32_t mCmpNum = 0;       // the difficulty level compared with
};

} // namespace NmSoundExportMp3
