/*
 * Serializes a pugixml tree to text by recursion. AppendXmlTree prints each top-level node at
 * depth 0, AppendNode dispatches on the node type, and AppendElement recurses into the children
 * one level deeper. Texts and attribute values pass through AppendEscaped, which is driven by the
 * kEscape byte table. ValidUtf8 replaces ill-formed UTF-8 before escaping where a caller asks for
 * it.
 */
#include "foundation/xml/XmlPrint.h"

#include <QByteArrayView>
#include <QString>

#include <cstring>

namespace NmXml {

namespace {

const char kIndent[] = "    ";
const size_t kIndentSize = sizeof kIndent - 1;

// True for the bytes a text or an attribute value cannot hold as they are.
struct SEscapeTable {
    // Byte 0 stays false because it ends the text. Bytes from 128 up pass through, so UTF-8 is
    // copied unchanged.
    bool m_Escaped[256] = {};
    SEscapeTable()
    {
        for (int c = 1; c < 32; ++c)
            m_Escaped[c] = true;
        for (unsigned char c : {'&', '<', '>', '"', '\''})
            m_Escaped[c] = true;
    }
};
const SEscapeTable kEscape;

void AppendIndent(std::string& aOut, int aDepth)
{
    for (int i = 0; i < aDepth; ++i)
        aOut.append(kIndent, kIndentSize);
}

// A value in double quotes, or in single ones when it holds a double quote.
void AppendAttribute(std::string& aOut, const pugi::xml_attribute& aAttribute)
{
    aOut += ' ';
    AppendEscaped(aOut, aAttribute.name());
    // Both quote kinds are escaped anyway, so this only picks the delimiter: a"b prints as
    // 'a&quot;b'.
    const char quote = std::strchr(aAttribute.value(), '"') != nullptr ? '\'' : '"';
    aOut += '=';
    aOut += quote;
    AppendEscaped(aOut, aAttribute.value());
    aOut += quote;
}

void AppendDeclaration(std::string& aOut, const pugi::xml_node& aNode)
{
    // Each present value is followed by a blank, giving <?xml version="1.0" encoding="UTF-8" ?>;
    // the values are copied unescaped.
    aOut += "<?xml ";
    for (const char* name : {"version", "encoding", "standalone"}) {
        const char* value = aNode.attribute(name).value();
        if (*value == '\0')
            continue;
        aOut += name;
        aOut += "=\"";
        aOut += value;
        aOut += "\" ";
    }
    aOut += "?>";
}

void AppendNode(std::string& aOut, const pugi::xml_node& aNode, int aDepth);

void AppendElement(std::string& aOut, const pugi::xml_node& aElement, int aDepth)
{
    AppendIndent(aOut, aDepth);
    aOut += '<';
    aOut += aElement.name();
    for (const pugi::xml_attribute& attribute : aElement.attributes())
        AppendAttribute(aOut, attribute);
    // A text read as the first child of its element is the element's value.
    const char* const firstText = aElement.value();
    const pugi::xml_node first = aElement.first_child();
    // With neither children nor a value read as the first text, the element is printed in the
    // self-closing form.
    if (!first && *firstText == '\0') {
        aOut += " />\n";
        return;
    }
    aOut += '>';
    if (!first) {
        AppendEscaped(aOut, firstText);
    } else if (*firstText == '\0' && first.type() == pugi::node_pcdata && !first.next_sibling()) {
        AppendEscaped(aOut, first.value());
    } else {
        // For mixed content, each child goes on its own line one level deeper. A value read as the
        // first text is printed first, on a line of its own.
        aOut += '\n';
        if (*firstText != '\0') {
            AppendIndent(aOut, aDepth + 1);
            AppendEscaped(aOut, firstText);
            aOut += '\n';
        }
        for (pugi::xml_node child = first; child; child = child.next_sibling())
            AppendNode(aOut, child, aDepth + 1);
        AppendIndent(aOut, aDepth);
    }
    aOut += "</";
    aOut += aElement.name();
    aOut += ">\n";
}

void AppendNode(std::string& aOut, const pugi::xml_node& aNode, int aDepth)
{
    switch (aNode.type()) {
    case pugi::node_element:
        // The element ends its own lines, so the shared newline below is skipped for it.
        AppendElement(aOut, aNode, aDepth);
        return;
    case pugi::node_pcdata:
        AppendIndent(aOut, aDepth);
        AppendEscaped(aOut, aNode.value());
        break;
    case pugi::node_cdata:
        AppendIndent(aOut, aDepth);
        aOut += "<![CDATA[";
        // CDATA and comment contents are copied without escaping.
        aOut += aNode.value();
        aOut += "]]>";
        break;
    case pugi::node_comment:
        AppendIndent(aOut, aDepth);
        aOut += "<!--";
        aOut += aNode.value();
        aOut += "-->";
        break;
    case pugi::node_declaration:
        AppendIndent(aOut, aDepth);
        AppendDeclaration(aOut, aNode);
        break;
    case pugi::node_doctype:
        AppendIndent(aOut, aDepth);
        aOut += "<!DOCTYPE ";
        aOut += aNode.value();
        aOut += '>';
        break;
    case pugi::node_pi:
        AppendIndent(aOut, aDepth);
        aOut += "<?";
        aOut += aNode.name();
        if (*aNode.value() != '\0') {
            aOut += ' ';
            aOut += aNode.value();
        }
        aOut += "?>";
        break;
    default:
        return;
    }
    aOut += '\n';
}

} // namespace

void AppendEscaped(std::string& aOut, const char* aText)
{
    const char* run = aText;
    const char* p = aText;
    for (;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == 0)
            break;
        if (!kEscape.m_Escaped[c])
            continue;
        // Each unescaped stretch is copied in one append. For "a<b", the run "a" goes first, then
        // "&lt;", and the final append after the loop adds "b".
        aOut.append(run, size_t(p - run));
        run = p + 1;
        switch (c) {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '>':
            aOut += "&gt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        case '\'':
            aOut += "&apos;";
            break;
        default: {
            static const char kHex[] = "0123456789ABCDEF";
            // A control byte becomes a hex reference. For example, 10 takes kHex[0] and kHex[10],
            // giving "&#x0A;".
            const char entity[] = {'&', '#', 'x', kHex[c >> 4], kHex[c & 15], ';'};
            aOut.append(entity, sizeof entity);
            break;
        }
        }
    }
    aOut.append(run, size_t(p - run));
}

const char* ValidUtf8(const char* aText, std::string& aStorage)
{
    const char* p = aText;
    // Only the part from the first byte at 0x80 or above is checked, so a pure ASCII text returns
    // at once.
    while (*p != '\0' && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    if (*p == '\0' || QByteArrayView(p).isValidUtf8())
        return aText;
    // QString::fromUtf8 turns each ill-formed sequence into U+FFFD. The result lives in aStorage,
    // so the pointer is valid only while aStorage is unchanged.
    aStorage = QString::fromUtf8(aText).toStdString();
    return aStorage.c_str();
}

void AppendTextEscaped(std::string& aOut, const char* aText)
{
    std::string storage;
    AppendEscaped(aOut, ValidUtf8(aText, storage));
}

void AppendXmlTree(std::string& aOut, const pugi::xml_node& aDoc)
{
    for (pugi::xml_node node = aDoc.first_child(); node; node = node.next_sibling())
        AppendNode(aOut, node, 0);
}

} // namespace NmXml
