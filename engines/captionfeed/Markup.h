#pragma once
// Removes the markup of subtitle texts, so items carry plain text only.
#include <string>

namespace NmCaptionFeed {

enum EnBraceRule {
    kBraces_All,       // ASS/SSA: every {...} block is an override block or a comment
    kBraces_Backslash, // other formats: only {\...} blocks (the {\anN} some SRT files carry)
};

// Drops override blocks, drawings (\p1 ... \p0), HTML-like tags; "\N" and line ends become one
// line break, "\h" and "\n" a space; lines are trimmed and empty ones dropped. UTF-8 in and out.
std::string CleanSubtitleText(const std::string& a_Text, EnBraceRule a_Rule);

} // namespace NmCaptionFeed
