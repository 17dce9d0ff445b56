#pragma once
// How deeply the elements of an XML text nest, found before the text is parsed: the parser
// descends one level of the call stack per level of nesting, so a damaged or hostile file of
// some ten thousand nested elements would overflow the stack.
#include <cstddef>

namespace NmXml {

// No file of the program nests anywhere near this deep.
constexpr int kMaxXmlDepth = 32;

// The deepest nesting of elements in aText as the parser reads it, counted up to aLimit + 1
// (the scan stops there). The scan reads markup as the parser does (comments, CDATA, quoted
// attribute values, the XML declaration), so text that the parser skips never hides nesting;
// a declaration the parser would refuse counts as aLimit + 1.
int XmlNestingDepth(const char* aText, size_t aLength, int aLimit = kMaxXmlDepth);

} // namespace NmXml
