#pragma once
// The few text conversions the loader needs: UTF-16 paths to file-system bytes, and the bytes of
// ".idx" texts (UTF-8, or single bytes in older files) to UTF-16.
#include <string>

namespace NmDiscCaption {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD; null is the empty text.
std::string Utf16ToUtf8(const char16_t* a_Text);
// UTF-8 to UTF-16; a byte that does not start a well-formed sequence is taken as Latin-1.
std::u16string BytesToUtf16(const std::string& a_Bytes);

} // namespace NmDiscCaption
