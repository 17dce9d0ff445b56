#pragma once
// The XML files of the program (history, settings) as a tree held by pugixml. An element is a
// small handle into its document's tree, copied by value: it is valid while its document lives
// and is not loaded again. Every call on the null element (what a failed lookup gives) does
// nothing and gives a null element, a null text or an unchanged value.

#include <memory>
#include <string>

namespace pugi {
struct xml_node_struct;
} // namespace pugi

namespace NmXml {

class CXmlElement {
public:
    CXmlElement() = default;

    explicit operator bool() const { return m_pNode != nullptr; }
    bool operator==(const CXmlElement& aOther) const { return m_pNode == aOther.m_pNode; }
    bool operator!=(const CXmlElement& aOther) const { return m_pNode != aOther.m_pNode; }

    // The first child element of that name, or null.
    CXmlElement FirstChildElement(const char* aName) const;
    // A new child element appended after the last child.
    CXmlElement NewChildElement(const char* aName) const;
    // The next following sibling of that name, or null.
    CXmlElement NextSiblingElement(const char* aName) const;
    // When the first child is a text: true exactly for "true". Otherwise aValue stays. 0.
    int GetBool(bool& aValue) const;
    // Appends a text child "true" or "false". 0.
    int SetBool(bool aValue) const;
    // When the first child is a text, its leading decimal number (0 when there is none).
    // Otherwise aValue stays. 0.
    int GetInt(int& aValue) const;
    // Appends a text child with the decimal number. 0.
    int SetInt(int aValue) const;
    // The first child's text (UTF-8), or null when the first child is not a text. Valid
    // while the document lives and the element is unchanged.
    const char* GetText() const;
    // Appends a text child (UTF-8; a byte sequence that is not UTF-8 is kept as U+FFFD). 0.
    int SetText(const char* aText) const;

private:
    friend class CXmlDocument;
    explicit CXmlElement(pugi::xml_node_struct* aNode) : m_pNode(aNode) {}

    pugi::xml_node_struct* m_pNode = nullptr;
};

class CXmlDocument {
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Puts the declaration (version 1.0, encoding UTF-8) in front of the document. 0.
    int AddDeclaration();
    // Replaces the tree by the file's (aPath is UTF-8). CR LF and lone CR read as LF, the text
    // is taken as UTF-8 (a byte sequence that is not UTF-8 reads as U+FFFD), the text ends at
    // a NUL byte, and the blanks inside a text are kept as written (a text of blanks only
    // between elements is dropped). Only a regular file is read, and a text nested deeper than
    // kMaxXmlDepth is refused unparsed. 1 when the file was read and parsed, 0 otherwise;
    // after a parse error the tree holds what was read before it. Elements handed out before
    // are invalid: the tree they referred to is gone.
    int LoadFile(const char* aPath);
    // 1 when the whole file was written, 0 otherwise (the old file then stays as it was).
    int SaveFile(const char* aPath) const;
    // The text SaveFile writes: declaration first, four blanks of indent per level, an element
    // holding only a text on one line, an empty element as "<Name />", LF line ends.
    std::string PrintText() const;
    // The first top-level element of that name, or null.
    CXmlElement FirstChildElement(const char* aName) const;
    // A new top-level element appended after the last top-level node.
    CXmlElement NewChildElement(const char* aName);

private:
    struct SData;
    std::unique_ptr<SData> m_pData;
};

} // namespace NmXml
