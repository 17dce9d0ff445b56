#pragma once
// WebVTT is told by its signature, whatever the file is called.
#include <string>

namespace NmCaptionFeed {

// True when the text's first word is the WebVTT signature.
inline bool IsWebVtt(const std::string& a_Text)
{
    const size_t pos = a_Text.find_first_not_of(" \t\n");
    return pos != std::string::npos && a_Text.compare(pos, 6, "WEBVTT") == 0;
}

} // namespace NmCaptionFeed
