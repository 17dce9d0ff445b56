/*
 * Implements the document and element interfaces over a TinyXML tree owned by m_Doc. Each lookup
 * or new child returns a heap wrapper kept in the m_Handed list of the object that was asked. A
 * returned pointer stays valid until that object is destroyed, or, for the document, until
 * LoadFile runs.
 */
#include "foundation/xml/XmlDocumentImpl.h"

#include "foundation/xml/XmlFile.h"
#include "foundation/xml/XmlText.h"

#include <cstdio>
#include <new>

namespace NmXml {

IXmlElement* CXmlElementList::Add(TiXmlElement* aElement)
{
    // A failed lookup gives null and stores nothing. Every other call adds a fresh wrapper, even
    // for an element already handed out.
    if (aElement == nullptr)
        return nullptr;
    m_Elements.push_back(std::make_unique<CIXmlElement>(aElement));
    return m_Elements.back().get();
}

void CXmlElementList::Clear() { m_Elements.clear(); }

CIXmlElement::CIXmlElement(TiXmlElement* aElement) : m_pElement(aElement) {}

CIXmlElement::~CIXmlElement() = default;

IXmlElement* CIXmlElement::FirstChildElement(const char* aName)
{
    return m_Handed.Add(m_pElement->FirstChildElement(aName));
}

IXmlElement* CIXmlElement::NewChildElement(const char* aName)
{
    // LinkEndChild takes ownership of the new TinyXML element, which then belongs to the tree.
    return m_Handed.Add(m_pElement->LinkEndChild(new TiXmlElement(aName))->ToElement());
}

IXmlElement* CIXmlElement::NextSiblingElement(const char* aName)
{
    return m_Handed.Add(m_pElement->NextSiblingElement(aName));
}

int CIXmlElement::GetBool(bool& aValue)
{
    if (const char* text = m_pElement->GetText())
        aValue = TextToBool(text);
    return 0;
}

int CIXmlElement::SetBool(bool aValue) { return SetText(BoolToText(aValue)); }

int CIXmlElement::GetInt(int& aValue)
{
    if (const char* text = m_pElement->GetText())
        aValue = TextToInt(text);
    return 0;
}

int CIXmlElement::SetInt(int aValue)
{
    char text[16];
    // 16 bytes hold the longest int, "-2147483648", and its NUL.
    std::snprintf(text, sizeof text, "%d", aValue);
    return SetText(text);
}

const char* CIXmlElement::GetText() { return m_pElement->GetText(); }

int CIXmlElement::SetText(const char* aText)
{
    // The text is appended after any existing children. TinyXML's GetText reads only a first text
    // child, so a second SetText does not change what GetText returns.
    m_pElement->LinkEndChild(new TiXmlText(aText != nullptr ? aText : ""));
    return 0;
}

CIXmlDocument::CIXmlDocument() = default;

CIXmlDocument::~CIXmlDocument()
{
    // The element objects refer into the tree: they go first.
    m_Handed.Clear();
}

int CIXmlDocument::AddDeclaration()
{
    // Put in front of whatever the document already holds, so that it is printed first.
    TiXmlDeclaration declaration("1.0", "UTF-8", "");
    // TinyXML inserts a copy, so the local declaration may go out of scope.
    if (TiXmlNode* first = m_Doc.FirstChild())
        m_Doc.InsertBeforeChild(first, declaration);
    else
        m_Doc.InsertEndChild(declaration);
    return 0;
}

int CIXmlDocument::LoadFile(const char* aPath)
{
    // Wrappers from before point into the tree that the load replaces, so they are dropped first.
    m_Handed.Clear();
    return LoadXmlDocument(m_Doc, aPath) ? 1 : 0;
}

int CIXmlDocument::SaveFile(const char* aPath)
{
    return SaveTextFile(aPath, PrintXmlDocument(m_Doc), false) == kSave_Written ? 1 : 0;
}

std::string CIXmlDocument::PrintText() const { return PrintXmlDocument(m_Doc); }

std::string PrintXmlDocumentText(IXmlDocument& aDoc)
{
    const CIXmlDocument* doc = dynamic_cast<const CIXmlDocument*>(&aDoc);
    // Any other implementation of IXmlDocument prints as an empty string.
    return doc != nullptr ? doc->PrintText() : std::string();
}

IXmlElement* CIXmlDocument::FirstChildElement(const char* aName)
{
    return m_Handed.Add(m_Doc.FirstChildElement(aName));
}

IXmlElement* CIXmlDocument::NewChildElement(const char* aName)
{
    return m_Handed.Add(m_Doc.LinkEndChild(new TiXmlElement(aName))->ToElement());
}

// Gives null rather than an exception when memory runs out.
IXmlDocument* CreateXmlDocument() { return new (std::nothrow) CIXmlDocument(); }

} // namespace NmXml
