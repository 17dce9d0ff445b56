#pragma once
// A thin object layer over TinyXML for the XML files of the material model. Every element
// object handed out belongs to the object that handed it out and is deleted with it; the
// caller deletes nothing but the document.

#include <string>

namespace NmXml {

class IXmlElement {
public:
    // The first child element of that name, or null.
    virtual IXmlElement* FirstChildElement(const char* aName) = 0;
    // A new child element appended after the last child.
    virtual IXmlElement* NewChildElement(const char* aName) = 0;
    // The next following sibling of that name, or null.
    virtual IXmlElement* NextSiblingElement(const char* aName) = 0;
    // When the first child is a text: true exactly for "true". Otherwise aValue stays. 0.
    virtual int GetBool(bool& aValue) = 0;
    // Appends a text child "true" or "false". 0.
    virtual int SetBool(bool aValue) = 0;
    // When the first child is a text, its leading decimal number (0 when there is none).
    // Otherwise aValue stays. 0.
    virtual int GetInt(int& aValue) = 0;
    // Appends a text child with the decimal number. 0.
    virtual int SetInt(int aValue) = 0;
    // The first child's text (UTF-8), or null when the first child is not a text. Valid
    // while the document lives and the element is unchanged.
    virtual const char* GetText() = 0;
    // Appends a text child (UTF-8). 0.
    virtual int SetText(const char* aText) = 0;
    virtual ~IXmlElement() {}
};

class IXmlDocument {
public:
    // Puts the declaration (version 1.0, encoding UTF-8) in front of the document. 0.
    virtual int AddDeclaration() = 0;
    // aPath is UTF-8. 1 when the file was read and parsed, 0 otherwise. Element objects
    // handed out before are deleted: the tree they referred to is gone.
    virtual int LoadFile(const char* aPath) = 0;
    // 1 when the whole file was written, 0 otherwise (the old file then stays as it was).
    virtual int SaveFile(const char* aPath) = 0;
    // The first top-level element of that name, or null.
    virtual IXmlElement* FirstChildElement(const char* aName) = 0;
    // A new top-level element appended after the last top-level node.
    virtual IXmlElement* NewChildElement(const char* aName) = 0;
    virtual ~IXmlDocument() {}
};

// A new, empty document (null when memory is short); the caller deletes it.
IXmlDocument* CreateXmlDocument();

// The text SaveFile writes for a document made by CreateXmlDocument, for a caller that
// writes it itself (together with another file); empty for any other document.
std::string PrintXmlDocumentText(IXmlDocument& aDoc);

} // namespace NmXml
