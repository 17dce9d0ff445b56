#pragma once
// Reading, printing and writing whole TinyXML documents, and the whole-file replacement
// that every rewritten file of the program goes through.
#include <QByteArray>
#include <QString>

#include <string>

class TiXmlDocument;

namespace NmXml {

// Replaces aDoc by the document read from aPath (UTF-8). CR LF and lone CR read as LF, the
// text is taken as UTF-8. Only a regular file is read. True when the file was read and
// parsed without error; after a parse error aDoc holds what TinyXML built before it.
bool LoadXmlDocument(TiXmlDocument& aDoc, const char* aPath);

// The document as TinyXML prints it: declaration first, four blanks of indent per level,
// an element holding only a text on one line, LF line ends.
std::string PrintXmlDocument(const TiXmlDocument& aDoc);

// Replaces the file at aPath by aBytes: they are written to a temporary file in the same
// folder, flushed and synced, and only then renamed over the old file, whose permissions
// (and, where allowed, owner) the new one takes. A missing file is created. An existing
// file that the caller may not write is refused. False on any failure, with the old file as
// it was and no temporary left behind; aError then tells why.
bool ReplaceFileWhole(const QString& aPath, const QByteArray& aBytes, QString* aError = nullptr);

enum EnSaveResult : int { kSave_Failed = -1, kSave_Written = 0, kSave_Unchanged = 1 };

// Writes aText to aPath (UTF-8) with ReplaceFileWhole. With aSkipUnchanged, a file that
// already holds exactly aText is not touched.
EnSaveResult SaveTextFile(const char* aPath, const std::string& aText, bool aSkipUnchanged);

} // namespace NmXml
