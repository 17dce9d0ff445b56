#pragma once
// Unicode conversions that never fail: a bad sequence becomes U+FFFD (or a Latin-1 character
// where the caller asks for it), so no text is lost silently.
#include <cstddef>
#include <cstdint>
#include <string>

namespace NmEngineCommon {

// Appends one code point as UTF-8.
void AppendUtf8(std::string& a_Out, uint32_t a_Cp);
// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsStrictUtf8(const char* a_Data, size_t a_Size);
// Appends UTF-16 bytes (little- or big-endian) as UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(std::string& a_Out, const char* a_Data, size_t a_Size, bool a_BigEndian);
// UTF-8 to UTF-16; a byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& a_Text);
// UTF-8 to UTF-16; a byte that does not start a well-formed sequence is taken as Latin-1.
std::u16string BytesToUtf16(const std::string& a_Bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD; null is the empty text.
std::string Utf16ToUtf8(const char16_t* a_Text);

} // namespace NmEngineCommon
