#pragma once
// Reading and writing the whole text of an XML file.
#include <QByteArray>

#include <string>

namespace NmXml {

// The text of the regular file aPath (UTF-8) as the parser takes it: CR LF and lone CR read as
// LF, a byte sequence that is not UTF-8 reads as U+FFFD, and the text ends at the first NUL
// byte. False when aPath is no regular file or cannot be read.
bool ReadXmlText(const char* aPath, QByteArray& aText);

enum EnSaveResult : int { kSave_Failed = -1, kSave_Written = 0, kSave_Unchanged = 1 };

// Writes aText to aPath (UTF-8) with NmUtils::ReplaceFileWhole. With aSkipUnchanged, a file that
// already holds exactly aText is not touched.
EnSaveResult SaveTextFile(const char* aPath, const std::string& aText, bool aSkipUnchanged);

} // namespace NmXml
