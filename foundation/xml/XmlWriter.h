#pragma once
// A document's text written straight from the caller's values, without a tree: for a large
// file written in one go. The text is the one CXmlDocument::PrintText gives for the same
// elements: four blanks of indent per level, an element holding only a text on one line, an
// element without children as "<Name />", LF line ends.
#include <string>
#include <vector>

namespace NmXml {

class CXmlWriter {
public:
    // aExpectedBytes: room made up front, so that a large text is not copied as it grows.
    explicit CXmlWriter(size_t aExpectedBytes = 0);

    // The declaration (version 1.0, encoding UTF-8); first, when there is one.
    void AddDeclaration();
    // An element whose child elements follow, up to the matching CloseElement. aName must
    // live until then.
    void OpenElement(const char* aName);
    void CloseElement();
    // An element holding one text (UTF-8; a byte sequence that is not UTF-8 is written as U+FFFD).
    void TextElement(const char* aName, const char* aText);
    // An element holding the decimal number.
    void IntElement(const char* aName, long long aValue);

    // The text so far; complete once every element is closed.
    const std::string& Text() const { return m_Text; }

private:
    // Ends the start tag of the innermost open element, now that a child follows.
    void StartChild();

    std::string m_Text;
    std::vector<const char*> m_Open;
    bool m_TagOpen = false;
};

} // namespace NmXml
