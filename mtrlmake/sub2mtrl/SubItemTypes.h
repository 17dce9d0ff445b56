#pragma once
// The timed items of the subtitle converters and what they make of them. Item indexes are the
// loader's own item numbers, so that the items can be sorted by time and still be found again.
#include <cstdint>
#include <vector>

namespace NmMtrlMake {

struct SSubItemTime {
    int32_t mBeginMs = 0;
    int32_t mEndMs = 0;
    int mItem = 0; // the loader's item index
};

// Native text lines aligned to the same begin.
struct STxtSubGroup {
    int32_t mBeginMs = 0;
    int32_t mEndMs = 0;
    std::vector<int> mNativeItems;
};

struct STxtSubDilg {
    int32_t mBeginMs = 0;
    int32_t mEndMs = 0;
    std::vector<int> mTargetItems; // none or one
    std::vector<int> mNativeItems; // in item order
};

struct SVobSubItem {
    int32_t mBeginMs = 0;
    int32_t mEndMs = 0;
    double mRatio = 0; // overlap with the target picture whose times the item took
    int mItem = 0;     // the loader's item index
};

struct SVobSubDilg {
    int32_t mBeginMs = 0;
    int32_t mEndMs = 0;
    int mTargetItem = -1;
    int mNativeItem = -1;
};

} // namespace NmMtrlMake
