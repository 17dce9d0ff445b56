#pragma once
// SubRip as real files write it: cue numbers and blank lines optional, "," or "." before the
// fraction, one to three fraction digits, markup in the text.
#include <string>

#include "engines/captionfeed/SubItem.h"

namespace NmCaptionFeed {

// True when a "<time> --> <time>" line comes before any other text than cue numbers and timing
// lines that do not read.
bool LooksLikeSrt(const std::string& a_Text);
// Appends the cues of the UTF-8, LF-separated text. Returns how many cues were skipped: a timing
// line that does not read, or a cue number with no timing line after it.
int ParseSrt(const std::string& a_Text, SubItemList& a_Items);

} // namespace NmCaptionFeed
