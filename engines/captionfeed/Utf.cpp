/*
 * Converts between UTF-8, UTF-16 and windows-1252, and checks bytes for strict UTF-8. NextUtf8
 * decodes one sequence and is shared by IsStrictUtf8 and Utf8ToUtf16, so the two agree on what is
 * malformed. AppendCodePoint writes one code point as UTF-8 for every converter that produces
 * UTF-8. Outside IsStrictUtf8, malformed input becomes U+FFFD rather than an error.
 */
#include "engines/captionfeed/Utf.h"

#include <cstdint>

namespace NmCaptionFeed {

namespace {

// Writes one to four bytes; callers pass at most 0x10FFFF. Example: 0xE9 gives 0xC3 0xA9.
void AppendCodePoint(std::string& a_Out, uint32_t a_Cp)
{
    if (a_Cp < 0x80) {
        a_Out += static_cast<char>(a_Cp);
    } else if (a_Cp < 0x800) {
        a_Out += static_cast<char>(0xC0 | (a_Cp >> 6));
        a_Out += static_cast<char>(0x80 | (a_Cp & 0x3F));
    } else if (a_Cp < 0x10000) {
        a_Out += static_cast<char>(0xE0 | (a_Cp >> 12));
        a_Out += static_cast<char>(0x80 | ((a_Cp >> 6) & 0x3F));
        a_Out += static_cast<char>(0x80 | (a_Cp & 0x3F));
    } else {
        a_Out += static_cast<char>(0xF0 | (a_Cp >> 18));
        a_Out += static_cast<char>(0x80 | ((a_Cp >> 12) & 0x3F));
        a_Out += static_cast<char>(0x80 | ((a_Cp >> 6) & 0x3F));
        a_Out += static_cast<char>(0x80 | (a_Cp & 0x3F));
    }
}

// Decodes one sequence at a_Data[*a_Pos]; returns U+FFFD (consuming one byte) when it is malformed.
uint32_t NextUtf8(const unsigned char* a_Data, size_t a_Size, size_t* a_Pos, bool* a_Bad)
{
    const unsigned char lead = a_Data[*a_Pos];
    *a_Bad = false;
    if (lead < 0x80) {
        ++*a_Pos;
        return lead;
    }
    int extra = 0;
    uint32_t cp = 0, minimum = 0;
    // Lead bytes 0x80 to 0xC1 and 0xF5 upward cannot start a sequence and fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++*a_Pos;
        *a_Bad = true;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the data is malformed.
    if (a_Size - *a_Pos <= static_cast<size_t>(extra)) {
        ++*a_Pos;
        *a_Bad = true;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = a_Data[*a_Pos + i];
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the next byte is tried again: one bad byte costs
            // one U+FFFD, and a valid sequence after it is kept.
            ++*a_Pos;
            *a_Bad = true;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms, values beyond Unicode, and surrogates. For example, E0 80 80 yields
    // 0, which is below 0x800. E2 82 AC builds 0x2, then 0x82, then 0x20AC.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++*a_Pos;
        *a_Bad = true;
        return 0xFFFD;
    }
    *a_Pos += extra + 1;
    return cp;
}

} // namespace

// Empty input counts as strict UTF-8.
bool IsStrictUtf8(const char* a_Data, size_t a_Size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(a_Data);
    size_t pos = 0;
    while (pos < a_Size) {
        if (data[pos] < 0x80) {
            ++pos;
            continue;
        }
        bool bad = false;
        NextUtf8(data, a_Size, &pos, &bad);
        if (bad)
            return false;
    }
    return true;
}

void AppendCp1252AsUtf8(std::string& a_Out, const char* a_Data, size_t a_Size)
{
    static const uint16_t s_High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (size_t i = 0; i < a_Size; ++i) {
        const auto c = static_cast<unsigned char>(a_Data[i]);
        if (c < 0x80)
            a_Out += static_cast<char>(c);
        else
            AppendCodePoint(a_Out, c < 0xA0 ? s_High[c - 0x80] : c);
    }
}

void AppendUtf16AsUtf8(std::string& a_Out, const char* a_Data, size_t a_Size, bool a_BigEndian)
{
    const auto* data = reinterpret_cast<const unsigned char*>(a_Data);
    auto unit = [&](size_t i) -> uint32_t {
        return a_BigEndian ? (data[i] << 8 | data[i + 1]) : (data[i + 1] << 8 | data[i]);
    };
    size_t i = 0;
    for (; i + 1 < a_Size; i += 2) {
        uint32_t u = unit(i);
        // A high surrogate joins a following low one: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The check i + 3 < a_Size ensures both units are present.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < a_Size) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendCodePoint(a_Out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // An unpaired surrogate becomes U+FFFD.
        AppendCodePoint(a_Out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    if (i < a_Size) // an odd byte at the end
        AppendCodePoint(a_Out, 0xFFFD);
}

std::u16string Utf8ToUtf16(const std::string& a_Text)
{
    std::u16string out;
    out.reserve(a_Text.size());
    const auto* data = reinterpret_cast<const unsigned char*>(a_Text.data());
    size_t pos = 0;
    while (pos < a_Text.size()) {
        if (data[pos] < 0x80) {
            out += static_cast<char16_t>(data[pos++]);
            continue;
        }
        bool bad = false;
        // A malformed byte yields U+FFFD, which fits in one unit.
        const uint32_t cp = NextUtf8(data, a_Text.size(), &pos, &bad);
        // Code points above 0xFFFF split into a surrogate pair: 0x1F600 becomes D83D DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* a_Text)
{
    std::string out;
    // A null pointer gives an empty string, the same as empty text.
    if (!a_Text)
        return out;
    size_t n = 0;
    while (a_Text[n])
        ++n;
    for (size_t i = 0; i < n; ++i) {
        uint32_t u = a_Text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && a_Text[i + 1] >= 0xDC00 && a_Text[i + 1] <= 0xDFFF) {
            AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (a_Text[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        AppendCodePoint(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

} // namespace NmCaptionFeed
