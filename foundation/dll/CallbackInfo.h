#pragma once
// One report of an engine thread, queued by the conversion and DVD-ripping callbacks and popped
// on the GUI thread. A popped record belongs to the caller, who deletes it.
#include <cstdint>
#include <string>

enum EnCallbackInfoKind : std::int32_t {
    kCallbackInfo_Log = 0,      // mText holds the message; mValue 0 or the ripper's value
    kCallbackInfo_Progress = 1, // mPercent holds the fraction done x 100
    kCallbackInfo_Value = 2,    // mValue holds the engine's int
};

struct SCallbackInfo {
    std::int32_t mKind = kCallbackInfo_Log;
    union {
        float mPercent;
        std::int32_t mValue = 0;
    };
    std::string mText;
};
