#pragma once
// SSA and ASS scripts: the Dialogue events, read through the script's own Format line, whatever
// order its fields come in.
#include <string>

#include "engines/captionfeed/SubItem.h"

namespace NmCaptionFeed {

// True when the text has a "[Script Info]" or "[Events]" section.
bool LooksLikeAss(const std::string& a_Text);
// Appends the events with text left after the markup is removed (drawings and pure effect
// events have none); Comment lines are skipped. Returns the number of timed Dialogue events read,
// those without text included.
int ParseAss(const std::string& a_Text, SubItemList& a_Items);

} // namespace NmCaptionFeed
