/*
 * Converts between UTF-16 and UTF-8 by hand. Utf16ToUtf8 joins surrogate pairs and encodes each
 * code point with AppendUtf8. BytesToUtf16 checks each multi-byte sequence with Utf8At; when a
 * sequence is not well formed, it takes the byte's own value as the code point, which is Latin-1.
 */
#include "engines/disccaption/TextUtf.h"

#include <cstdint>

namespace NmDiscCaption {

namespace {

void AppendUtf8(std::string& a_Out, uint32_t a_Cp)
{
    // For example, U+00E9 takes the second branch and gives 0xC3 0xA9.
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

// Length of the well-formed UTF-8 sequence at a_Pos with its code point, or 0.
size_t Utf8At(const unsigned char* a_Data, size_t a_Size, size_t a_Pos, uint32_t* a_Cp)
{
    const unsigned char lead = a_Data[a_Pos];
    size_t extra = 0;
    uint32_t cp = 0, minimum = 0;
    // 0xC0, 0xC1 and leads above 0xF4 are refused: the first two only start overlong forms, the
    // others code points above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // The lead needs extra continuation bytes after it, so the bytes left from a_Pos must exceed
    // extra.
    if (a_Size - a_Pos <= extra)
        return 0;
    for (size_t i = 1; i <= extra; ++i) {
        if ((a_Data[a_Pos + i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (a_Data[a_Pos + i] & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and
    // surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *a_Cp = cp;
    return extra + 1;
}

} // namespace

std::string Utf16ToUtf8(const char16_t* a_Text)
{
    std::string out;
    if (!a_Text)
        return out;
    for (size_t i = 0; a_Text[i]; ++i) {
        const uint32_t u = a_Text[i];
        // The next unit is read only after a high surrogate; if it is the terminating 0 the range
        // test fails, so nothing past the end is read. D83D DE00 gives U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && a_Text[i + 1] >= 0xDC00 && a_Text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (a_Text[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

std::u16string BytesToUtf16(const std::string& a_Bytes)
{
    std::u16string out;
    const auto* data = reinterpret_cast<const unsigned char*>(a_Bytes.data());
    size_t pos = 0;
    while (pos < a_Bytes.size()) {
        uint32_t cp = data[pos];
        // ASCII bytes skip Utf8At. A failed sequence leaves cp at the byte's value and advances
        // one byte, so a lone 0xE9 becomes U+00E9.
        const size_t len = cp < 0x80 ? 0 : Utf8At(data, a_Bytes.size(), pos, &cp);
        pos += len ? len : 1;
        // Code points above the BMP are split into a pair again: U+1F600 gives D83D, DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

} // namespace NmDiscCaption
