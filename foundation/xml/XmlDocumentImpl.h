/*
 * Each wrapper owns, through a CXmlElementList, the wrappers it returns. The wrappers therefore
 * form a tree of their own beside the TinyXML tree they point into.
 */
#pragma once
// The TinyXML-backed document and element objects.
#include "foundation/xml/XmlDocument.h"

#include <memory>
#include <vector>

#include <tinyxml.h>

namespace NmXml {

class CIXmlElement;

// The element objects one object has handed out; they live as long as their owner.
class CXmlElementList {
public:
    IXmlElement* Add(TiXmlElement* aElement);
    void Clear();

private:
    // Each wrapper sits behind its own unique_ptr, so pointers handed out stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<CIXmlElement>> m_Elements;
};

class CIXmlElement : public IXmlElement {
public:
    explicit CIXmlElement(TiXmlElement* aElement);

    IXmlElement* FirstChildElement(const char* aName) override;
    IXmlElement* NewChildElement(const char* aName) override;
    IXmlElement* NextSiblingElement(const char* aName) override;
    int GetBool(bool& aValue) override;
    int SetBool(bool aValue) override;
    int GetInt(int& aValue) override;
    int SetInt(int aValue) override;
    const char* GetText() override;
    int SetText(const char* aText) override;
    ~CIXmlElement() override;

private:
    TiXmlElement* m_pElement; // owned by the document's tree
    // Wrappers for the children and siblings this element returned; they are destroyed with this
    // element's wrapper.
    CXmlElementList m_Handed;
};

class CIXmlDocument : public IXmlDocument {
public:
    CIXmlDocument();

    int AddDeclaration() override;
    int LoadFile(const char* aPath) override;
    int SaveFile(const char* aPath) override;
    std::string PrintText() const;
    IXmlElement* FirstChildElement(const char* aName) override;
    IXmlElement* NewChildElement(const char* aName) override;
    ~CIXmlDocument() override;

private:
    TiXmlDocument m_Doc;
    // Wrappers for the top-level elements; LoadFile clears them, and so does the destructor before
    // m_Doc goes.
    CXmlElementList m_Handed;
};

} // namespace NmXml
