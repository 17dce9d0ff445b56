#pragma once
// Value texts of the XML files: booleans and decimal integers.

namespace NmXml {

// "true" or "false".
const char* BoolToText(bool aValue);
// True exactly for "true".
bool TextToBool(const char* aText);
// Read like the C library's atoi (leading blanks, sign, digits up to the first other
// character, 0 without digits), but a number beyond the int range is clamped.
int TextToInt(const char* aText);

} // namespace NmXml
