#pragma once
// A readable name for a stream's two-letter language id ("en" -> "English").
#include <string>

namespace NmDiscCaption {

// The English name of a common ISO 639-1 code (any case); empty when the code is not known.
std::string LanguageName(const std::string& a_Id);

} // namespace NmDiscCaption
