#pragma once
// Unicode helpers that never fail: bad input becomes U+FFFD, so no text is lost silently.
#include <cstddef>
#include <string>

namespace NmCaptionFeed {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsStrictUtf8(const char* a_Data, size_t a_Size);
// Appends windows-1252 bytes as UTF-8; the five unassigned bytes map to the C1 controls as Windows does.
void AppendCp1252AsUtf8(std::string& a_Out, const char* a_Data, size_t a_Size);
// Appends UTF-16 bytes (little- or big-endian) as UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(std::string& a_Out, const char* a_Data, size_t a_Size, bool a_BigEndian);
// Well-formed UTF-8 to UTF-16 (a bad sequence becomes U+FFFD).
std::u16string Utf8ToUtf16(const std::string& a_Text);
// UTF-16 to UTF-8 (an unpaired surrogate becomes U+FFFD); null is the empty text.
std::string Utf16ToUtf8(const char16_t* a_Text);

} // namespace NmCaptionFeed
