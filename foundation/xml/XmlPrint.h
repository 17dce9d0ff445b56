#pragma once
// The printed form of a document tree, byte for byte the layout of the program's files.
#include <pugixml.hpp>

#include <string>

namespace NmXml {

// Appends every top-level node of aDoc: four blanks of indent per level, an element whose only
// child is a text on one line, an element without children as "<Name />", LF line ends. Texts
// and attribute values escape & < > " ' and the characters below 32 ("&#x0A;").
void AppendXmlTree(std::string& aOut, const pugi::xml_node& aDoc);

// Appends aText (UTF-8) escaped as a text is printed.
void AppendEscaped(std::string& aOut, const char* aText);
// The same for a text that may hold byte sequences that are not UTF-8: each is appended as
// U+FFFD, so that the file stays well-formed.
void AppendTextEscaped(std::string& aOut, const char* aText);
// aText with every byte sequence that is not UTF-8 as U+FFFD; aText itself when it is UTF-8.
const char* ValidUtf8(const char* aText, std::string& aStorage);

} // namespace NmXml
