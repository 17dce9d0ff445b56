#pragma once
// One timed subtitle item as the parsers produce it, before it is handed out as UTF-16.
#include <string>
#include <vector>

namespace NmCaptionFeed {

struct SSubItem {
    int mBeginMs = 0;
    int mEndMs = 0;
    std::string mText; // UTF-8, markup removed, lines separated by '\n'
};

using SubItemList = std::vector<SSubItem>;

} // namespace NmCaptionFeed
