#pragma once
// Conversions between Qt strings, 8-bit strings and wide (UTF-16) strings. The 8-bit form is
// UTF-8, the encoding of file names here, so every path the user has survives the trip to the
// C file functions, TinyXML and the engines that take 8-bit paths.
#include <QString>
#include <string>

// The 8-bit (UTF-8) form of a text.
std::string QStr2Str(const QString& aStr);
// The 8-bit (UTF-8) form of a zero-terminated UTF-16 text; null gives an empty string.
std::string WStr2Str(const char16_t* aWStr);
// The wide (UTF-16) form of a text.
std::u16string QStr2WStr(const QString& aStr);
// The text's own UTF-16, zero-terminated, for an engine's call; valid while aStr is unchanged.
inline const char16_t* QStrUtf16(const QString& aStr) { return reinterpret_cast<const char16_t*>(aStr.utf16()); }
