/*
 * Writes XML text straight into m_Text without building a tree. OpenElement pushes the name on
 * m_Open and leaves the start tag unclosed. Then either the next child closes it with ">" through
 * StartChild, or CloseElement ends it as " />". Names are kept as the caller's pointers, so each
 * must stay alive until its element is closed.
 */
#include "foundation/xml/XmlWriter.h"

#include "foundation/xml/XmlPrint.h"

#include <charconv>
#include <cstring>

namespace NmXml {

CXmlWriter::CXmlWriter(size_t aExpectedBytes) { m_Text.reserve(aExpectedBytes); }

void CXmlWriter::AddDeclaration() { m_Text += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"; }

namespace {

// Collects one line of the text and appends it in one go: a history is tens of thousands of
// short lines.
class CLine {
public:
    explicit CLine(size_t aDepth)
    {
        for (size_t i = 0; i < aDepth; ++i)
            Add("    ", 4);
    }
    void Add(const char* aText, size_t aLength)
    {
        // A piece that does not fit first moves the buffered bytes to m_Long, which keeps the
        // order.
        if (aLength <= sizeof m_Bytes - m_Size) {
            std::memcpy(m_Bytes + m_Size, aText, aLength);
            m_Size += aLength;
        } else {
            Flush();
            m_Long.append(aText, aLength);
        }
    }
    void Add(const char* aText) { Add(aText, std::strlen(aText)); }
    void AddEscaped(const char* aText)
    {
        // The common text, digits or plain words, goes as it is.
        const char* p = aText;
        // Any byte that needs escaping or a UTF-8 check sends the whole text through
        // AppendTextEscaped instead.
        while (*p != '\0' && static_cast<unsigned char>(*p) < 0x80 && *p != '&' && *p != '<' && *p != '>' &&
               *p != '"' && *p != '\'' && static_cast<unsigned char>(*p) >= 32)
            ++p;
        if (*p == '\0') {
            Add(aText, size_t(p - aText));
            return;
        }
        Flush();
        AppendTextEscaped(m_Long, aText);
    }
    void AppendTo(std::string& aOut)
    {
        if (m_Long.empty()) {
            aOut.append(m_Bytes, m_Size);
            return;
        }
        Flush();
        aOut += m_Long;
    }

private:
    void Flush()
    {
        m_Long.append(m_Bytes, m_Size);
        m_Size = 0;
    }

    char m_Bytes[240];
    size_t m_Size = 0;
    std::string m_Long; // what did not fit, in order
};

} // namespace

void CXmlWriter::StartChild()
{
    if (m_TagOpen) {
        m_Text += ">\n";
        m_TagOpen = false;
    }
}

void CXmlWriter::OpenElement(const char* aName)
{
    StartChild();
    CLine line(m_Open.size());
    line.Add("<", 1);
    line.Add(aName);
    line.AppendTo(m_Text);
    m_Open.push_back(aName);
    m_TagOpen = true;
}

void CXmlWriter::CloseElement()
{
    // A close without an open element does nothing.
    if (m_Open.empty())
        return;
    const char* name = m_Open.back();
    m_Open.pop_back();
    // No child was written since the start tag, so the element becomes <A /> instead of <A></A>.
    if (m_TagOpen) {
        m_Text += " />\n";
        m_TagOpen = false;
        return;
    }
    // The name is popped first, so the end tag gets the same indent as its start tag.
    CLine line(m_Open.size());
    line.Add("</", 2);
    line.Add(name);
    line.Add(">\n", 2);
    line.AppendTo(m_Text);
}

void CXmlWriter::TextElement(const char* aName, const char* aText)
{
    StartChild();
    const size_t nameLength = std::strlen(aName);
    CLine line(m_Open.size());
    line.Add("<", 1);
    line.Add(aName, nameLength);
    line.Add(">", 1);
    // A text element always takes one line, and an empty or null text gives <A></A>.
    line.AddEscaped(aText != nullptr ? aText : "");
    line.Add("</", 2);
    line.Add(aName, nameLength);
    line.Add(">\n", 2);
    line.AppendTo(m_Text);
}

void CXmlWriter::IntElement(const char* aName, long long aValue)
{
    // 24 bytes hold the longest long long, "-9223372036854775808", and its NUL.
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, aValue);
    *end.ptr = '\0';
    TextElement(aName, text);
}

} // namespace NmXml
