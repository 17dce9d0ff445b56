/*
 * Parses clock times at an offset without requiring the time to fill the range. ReadNumber reads
 * each colon-separated field, ReadClockMs combines two or three of them with an optional fraction,
 * and ReadFractionMs weighs the fraction's digits as tenths, hundredths and thousandths.
 */
#include "engines/captionfeed/ClockTime.h"

#include <climits>
#include <cstdint>

namespace NmCaptionFeed {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// At most nine digits, so that no field overflows.
bool ReadNumber(const std::string& a_Text, size_t* a_Pos, size_t a_End, int64_t* a_Value)
{
    size_t i = *a_Pos;
    int64_t value = 0;
    int digits = 0;
    while (i < a_End && IsDigit(a_Text[i])) {
        // Digits past the ninth are consumed but not added, so a long run stays one field below
        // 10^9.
        if (digits < 9)
            value = value * 10 + (a_Text[i] - '0');
        ++digits;
        ++i;
    }
    if (digits == 0)
        return false;
    *a_Pos = i;
    *a_Value = value;
    return true;
}

} // namespace

bool ReadClockMs(const std::string& a_Text, size_t* a_Pos, size_t a_End, int* a_Ms)
{
    size_t i = *a_Pos;
    while (i < a_End && (a_Text[i] == ' ' || a_Text[i] == '\t'))
        ++i;
    int64_t fields[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        if (!ReadNumber(a_Text, &i, a_End, &fields[count]))
            return false;
        ++count;
        // A colon continues the time only when a digit follows it, so in "12:" reading ends after
        // 12 and the colon is left unread.
        if (count == 3 || i >= a_End || a_Text[i] != ':' || i + 1 >= a_End || !IsDigit(a_Text[i + 1]))
            break;
        ++i;
    }
    if (count < 2)
        return false;
    int64_t ms = 0;
    // Some files write the fraction after a fourth colon ("0:00:04:56").
    const bool fourthField = count == 3 && i < a_End && a_Text[i] == ':';
    if (i + 1 < a_End && (a_Text[i] == ',' || a_Text[i] == '.' || fourthField) && IsDigit(a_Text[i + 1])) {
        ++i;
        ms = ReadFractionMs(a_Text, &i, a_End);
    }
    const int64_t h = count == 3 ? fields[0] : 0;
    const int64_t m = count == 3 ? fields[1] : fields[0];
    const int64_t s = count == 3 ? fields[2] : fields[1];
    // Example: "1:02:03,5" gives (62 * 60 + 3) * 1000 + 500 = 3723500.
    const int64_t total = ((h * 60 + m) * 60 + s) * 1000 + ms;
    *a_Ms = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    *a_Pos = i;
    return true;
}

int ReadFractionMs(const std::string& a_Text, size_t* a_Pos, size_t a_End)
{
    int ms = 0;
    int scale = 100;
    size_t i = *a_Pos;
    // The scale falls 100, 10, 1 and then 0, so "7890" gives 700 + 80 + 9 + 0 = 789.
    for (; i < a_End && IsDigit(a_Text[i]); ++i, scale /= 10)
        ms += (a_Text[i] - '0') * scale;
    *a_Pos = i;
    return ms;
}

} // namespace NmCaptionFeed
