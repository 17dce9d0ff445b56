#pragma once
// Reads the clock times of SRT and SSA/ASS lines as written in real files.
#include <string>

namespace NmCaptionFeed {

// Reads "[H:]M:S[,.F]" (or "H:M:S:F") at a_Text[*a_Pos] after blanks: the fraction is a decimal fraction of a
// second of any length ("1,5" is 1500 ms, "1.50" too, "1,500" too). Advances *a_Pos past it.
// False when there is no such time. Values past the int range are clamped.
bool ReadClockMs(const std::string& a_Text, size_t* a_Pos, size_t a_End, int* a_Ms);

// Reads the digits of a time's fraction at a_Text[*a_Pos] (after its separator) as a decimal
// fraction of a second: "5" is 500 ms, "50" and "500" too, "7890" 789 (digits past the
// milliseconds are dropped). Advances *a_Pos past all of them.
int ReadFractionMs(const std::string& a_Text, size_t* a_Pos, size_t a_End);

} // namespace NmCaptionFeed
