#include "foundation/xml/XmlDocument.h"

#include "foundation/xml/XmlDepth.h"
#include "foundation/xml/XmlFile.h"
#include "foundation/xml/XmlPrint.h"
#include "foundation/xml/XmlText.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cstring>

namespace NmXml {

namespace {

// Comments, declarations and processing instructions stay in the tree, so that a text is the
// first child of its element only where it stands first in the file; attribute values keep
// their blanks as written. A text standing first in its element is kept as the element's value
// rather than as a node of its own: a history holds five such texts per dialogue.
const unsigned int kParseOptions = (pugi::parse_full & ~pugi::parse_wconv_attribute) | pugi::parse_embed_pcdata;

pugi::xml_node Node(pugi::xml_node_struct* aNode) { return pugi::xml_node(aNode); }

// The first element of that name from aNode on (a processing instruction has a name too).
pugi::xml_node_struct* ElementFrom(pugi::xml_node aNode, const char* aName)
{
    for (; aNode; aNode = aNode.next_sibling())
        if (aNode.type() == pugi::node_element && std::strcmp(aNode.name(), aName) == 0)
            return aNode.internal_object();
    return nullptr;
}

} // namespace

struct CXmlDocument::SData {
    pugi::xml_document m_Doc;
    // The file's text: the parsed tree points into it.
    QByteArray m_Text;
};

CXmlElement CXmlElement::FirstChildElement(const char* aName) const
{
    return CXmlElement(ElementFrom(Node(m_pNode).first_child(), aName));
}

CXmlElement CXmlElement::NewChildElement(const char* aName) const
{
    pugi::xml_node child = Node(m_pNode).append_child(pugi::node_element);
    child.set_name(aName);
    return CXmlElement(child.internal_object());
}

CXmlElement CXmlElement::NextSiblingElement(const char* aName) const
{
    return CXmlElement(ElementFrom(Node(m_pNode).next_sibling(), aName));
}

int CXmlElement::GetBool(bool& aValue) const
{
    if (const char* text = GetText())
        aValue = TextToBool(text);
    return 0;
}

int CXmlElement::SetBool(bool aValue) const { return SetText(BoolToText(aValue)); }

int CXmlElement::GetInt(int& aValue) const
{
    if (const char* text = GetText())
        aValue = TextToInt(text);
    return 0;
}

int CXmlElement::SetInt(int aValue) const
{
    char text[16];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, aValue);
    *end.ptr = '\0';
    return SetText(text);
}

const char* CXmlElement::GetText() const
{
    const pugi::xml_node node = Node(m_pNode);
    if (*node.value() != '\0')
        return node.value(); // read from a file: the first text is the element's value
    const pugi::xml_node first = node.first_child();
    return first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata ? first.value() : nullptr;
}

int CXmlElement::SetText(const char* aText) const
{
    std::string storage;
    Node(m_pNode).append_child(pugi::node_pcdata).set_value(aText != nullptr ? ValidUtf8(aText, storage) : "");
    return 0;
}

CXmlDocument::CXmlDocument() : m_pData(std::make_unique<SData>()) {}

CXmlDocument::~CXmlDocument() = default;

int CXmlDocument::AddDeclaration()
{
    pugi::xml_node declaration = m_pData->m_Doc.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    return 0;
}

int CXmlDocument::LoadFile(const char* aPath)
{
    m_pData->m_Doc.reset();
    QByteArray& text = m_pData->m_Text;
    if (!ReadXmlText(aPath, text))
        return 0;
    // Refused unparsed: no file of the program nests this deep, and the tree's users walk it
    // level by level on the stack.
    if (XmlNestingDepth(text.constData(), size_t(text.size())) > kMaxXmlDepth) {
        text.clear();
        return 0;
    }
    const pugi::xml_parse_result result =
        m_pData->m_Doc.load_buffer_inplace(text.data(), size_t(text.size()), kParseOptions, pugi::encoding_utf8);
    return result ? 1 : 0;
}

int CXmlDocument::SaveFile(const char* aPath) const
{
    return SaveTextFile(aPath, PrintText(), false) == kSave_Written ? 1 : 0;
}

std::string CXmlDocument::PrintText() const
{
    std::string text;
    AppendXmlTree(text, m_pData->m_Doc);
    return text;
}

CXmlElement CXmlDocument::FirstChildElement(const char* aName) const
{
    return CXmlElement(ElementFrom(m_pData->m_Doc.first_child(), aName));
}

CXmlElement CXmlDocument::NewChildElement(const char* aName)
{
    pugi::xml_node child = m_pData->m_Doc.append_child(pugi::node_element);
    child.set_name(aName);
    return CXmlElement(child.internal_object());
}

} // namespace NmXml
