#pragma once
// Reading, printing and writing whole TinyXML documents.
#include <QByteArray>
#include <QString>

#include <string>

class TiXmlDocument;

namespace NmXml {

// Replaces aDoc by the document read from aPath (UTF-8). CR LF and lone CR read as LF, the
// text is taken as UTF-8 (a byte sequence that is not UTF-8 reads as U+FFFD), and the blanks
// inside a text are kept as written (a text of blanks only between elements is dropped). Only
// a regular file is read, and a text nested deeper than kMaxXmlDepth is refused unparsed. True when the file was read
// and parsed without error; after a parse error aDoc holds what TinyXML built before it.
bool LoadXmlDocument(TiXmlDocument& aDoc, const char* aPath);

// The document as TinyXML prints it: declaration first, four blanks of indent per level,
// an element holding only a text on one line, LF line ends. A text that is not UTF-8 is
// printed with U+FFFD in place of the bytes that are not, so the file stays well-formed.
std::string PrintXmlDocument(const TiXmlDocument& aDoc);

enum EnSaveResult : int { kSave_Failed = -1, kSave_Written = 0, kSave_Unchanged = 1 };

// Writes aText to aPath (UTF-8) with NmUtils::ReplaceFileWhole. With aSkipUnchanged, a file that
// already holds exactly aText is not touched.
EnSaveResult SaveTextFile(const char* aPath, const std::string& aText, bool aSkipUnchanged);

} // namespace NmXml
