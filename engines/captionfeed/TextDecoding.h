#pragma once
// Turns the bytes of a subtitle file into UTF-8 text with '\n' line ends.
//
// The character set is chosen in this order: a byte-order mark; the caller's name; UTF-16 by its
// zero bytes; strict UTF-8; uchardet's guess where it names a multi-byte set; else the single-byte
// code page whose decoding reads most like a language. Conversion goes line by line, and a line the chosen character
// set cannot convert is read as windows-1252, so no cue is ever lost to a bad byte.
#include <string>

namespace NmCaptionFeed {

struct SDecodedText {
    std::string mText;      // UTF-8, LF line ends, no byte-order mark, no NUL
    std::string mCharSet;   // the character set used, for the log
    int mFallbackLines = 0; // lines read as windows-1252 because they did not convert
};

// a_CharSet: the caller's character set name (iconv's names), empty to detect it.
SDecodedText DecodeSubtitleText(const std::string& a_Bytes, const std::string& a_CharSet);

} // namespace NmCaptionFeed
