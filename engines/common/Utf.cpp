/*
 * Converts between UTF-8, UTF-16 and raw UTF-16 bytes, with Utf8At as the one UTF-8 validator:
 * IsStrictUtf8 rejects at the first byte it refuses, while DecodeUtf8 steps over such a byte alone
 * and replaces it. The UTF-16 readers pair a high surrogate only with a low one right after it and
 * turn any other surrogate into U+FFFD.
 */
#include "engines/common/Utf.h"

namespace NmEngineCommon {

namespace {

// Length of the well-formed UTF-8 sequence at a_Pos with its code point, or 0.
size_t Utf8At(const unsigned char* a_Data, size_t a_Size, size_t a_Pos, uint32_t* a_Cp)
{
    const unsigned char lead = a_Data[a_Pos];
    size_t extra = 0;
    uint32_t cp = 0, minimum = 0;
    // Leads C0, C1 and F5 to FF fall to the else branch, so overlong two-byte forms and values
    // past U+10FFFF fail before any further byte is read.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Needs extra bytes after the lead: with 2 bytes left from a_Pos and extra 2, 2 <= 2 fails, so
    // a cut-off sequence is never read past a_Size.
    if (a_Size - a_Pos <= extra)
        return 0;
    for (size_t i = 1; i <= extra; ++i) {
        if ((a_Data[a_Pos + i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (a_Data[a_Pos + i] & 0x3F);
    }
    // E0 80 80 decodes to 0, below the minimum 0x800, so overlong forms fail; ED A0 80 gives
    // 0xD800, a surrogate.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *a_Cp = cp;
    return extra + 1;
}

void AppendUtf16(std::u16string& a_Out, uint32_t a_Cp)
{
    if (a_Cp >= 0x10000) {
        // U+1F600: 0x1F600 - 0x10000 is 0xF600; its top bits 0x3D give D83D and its low ten bits
        // 0x200 give DE00.
        a_Out += static_cast<char16_t>(0xD800 + ((a_Cp - 0x10000) >> 10));
        a_Out += static_cast<char16_t>(0xDC00 + ((a_Cp - 0x10000) & 0x3FF));
    } else {
        a_Out += static_cast<char16_t>(a_Cp);
    }
}

// UTF-8 to UTF-16; a byte that starts no well-formed sequence becomes a_BadAs, or itself when
// a_BadAs is 0.
std::u16string DecodeUtf8(const std::string& a_Text, uint32_t a_BadAs)
{
    std::u16string out;
    out.reserve(a_Text.size());
    const auto* data = reinterpret_cast<const unsigned char*>(a_Text.data());
    size_t pos = 0;
    while (pos < a_Text.size()) {
        uint32_t cp = data[pos];
        // ASCII skips Utf8At; with a_BadAs 0 a refused byte keeps its value, so a lone 0xE9
        // becomes U+00E9.
        const size_t len = cp < 0x80 ? 0 : Utf8At(data, a_Text.size(), pos, &cp);
        if (len == 0 && cp >= 0x80 && a_BadAs != 0)
            cp = a_BadAs;
        // A refused byte advances only one, so the next byte is tried as a new lead.
        pos += len ? len : 1;
        AppendUtf16(out, cp);
    }
    return out;
}

} // namespace

void AppendUtf8(std::string& a_Out, uint32_t a_Cp)
{
    // U+00E9: 0xC0 | 0x3 and 0x80 | 0x29 give C3 A9.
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

bool IsStrictUtf8(const char* a_Data, size_t a_Size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(a_Data);
    size_t pos = 0;
    while (pos < a_Size) {
        uint32_t cp = data[pos];
        const size_t len = cp < 0x80 ? 1 : Utf8At(data, a_Size, pos, &cp);
        if (len == 0)
            return false;
        pos += len;
    }
    return true;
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
        // i + 3 < a_Size ensures the next unit's two bytes exist; a high surrogate in the last
        // unit falls through to U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < a_Size) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(a_Out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(a_Out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    if (i < a_Size) // an odd byte at the end
        AppendUtf8(a_Out, 0xFFFD);
}

std::u16string Utf8ToUtf16(const std::string& a_Text) { return DecodeUtf8(a_Text, 0xFFFD); }

std::u16string BytesToUtf16(const std::string& a_Bytes) { return DecodeUtf8(a_Bytes, 0); }

std::string Utf16ToUtf8(const char16_t* a_Text)
{
    std::string out;
    if (!a_Text)
        return out;
    // Stops at the first zero unit, so text after an embedded zero is not converted.
    for (size_t i = 0; a_Text[i]; ++i) {
        const uint32_t u = a_Text[i];
        // The terminator is no low surrogate, so a_Text[i + 1] is always readable here.
        if (u >= 0xD800 && u <= 0xDBFF && a_Text[i + 1] >= 0xDC00 && a_Text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (a_Text[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

} // namespace NmEngineCommon
