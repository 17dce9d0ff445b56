// The XML document layer against TinyXML, the library every existing history and setting file
// was written and read with: the same documents print to the same bytes, and the same files
// read to the same texts.
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlFile.h"
#include "foundation/xml/XmlWriter.h"

#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include <tinyxml.h>

using NmXml::CXmlDocument;
using NmXml::CXmlElement;

namespace {

// A document as the program builds one: elements holding texts and elements, in order.
struct SSpec {
    std::string m_Name;
    bool m_IsText = false; // a text child: m_Name is the text
    std::vector<SSpec> m_Children;
};

SSpec Text(const std::string& aText) { return SSpec{aText, true, {}}; }
SSpec Elem(const std::string& aName, std::vector<SSpec> aChildren = {})
{
    return SSpec{aName, false, std::move(aChildren)};
}

// Text specs never become nodes of their own: the text is set on the parent, so a spec with two
// texts, or a text among elements, calls SetText on the same element more than once.
void Build(const CXmlElement& aParent, const SSpec& aSpec)
{
    if (aSpec.m_IsText) {
        aParent.SetText(aSpec.m_Name.c_str());
        return;
    }
    const CXmlElement element = aParent.NewChildElement(aSpec.m_Name.c_str());
    for (const SSpec& child : aSpec.m_Children)
        Build(element, child);
}

// LinkEndChild takes ownership of the node allocated here, so the TiXmlDocument frees the whole
// tree when it goes out of scope.
void Build(TiXmlNode& aParent, const SSpec& aSpec)
{
    if (aSpec.m_IsText) {
        aParent.LinkEndChild(new TiXmlText(aSpec.m_Name));
        return;
    }
    TiXmlNode* element = aParent.LinkEndChild(new TiXmlElement(aSpec.m_Name));
    for (const SSpec& child : aSpec.m_Children)
        Build(*element, child);
}

// Top-level specs are taken as elements: the document gets no text child, so a Text spec at the
// top would be read as an element name.
std::string LayerBytes(const std::vector<SSpec>& aTop, bool aDeclaration)
{
    CXmlDocument doc;
    for (const SSpec& top : aTop) {
        const CXmlElement element = doc.NewChildElement(top.m_Name.c_str());
        for (const SSpec& child : top.m_Children)
            Build(element, child);
    }
    // The declaration is added after the elements, while TinyXmlBytes inserts it first, so an
    // equal result also shows that the layer prints its declaration ahead of elements created
    // before it.
    if (aDeclaration)
        doc.AddDeclaration();
    return doc.PrintText();
}

// How the files were printed with TinyXML: its printer with four blanks and LF, and the bytes
// that are not UTF-8 replaced by U+FFFD afterwards.
std::string TinyXmlBytes(const std::vector<SSpec>& aTop, bool aDeclaration)
{
    TiXmlDocument doc;
    if (aDeclaration)
        doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    for (const SSpec& top : aTop)
        Build(doc, top);
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    doc.Accept(&printer);
    const QByteArray printed(printer.CStr(), qsizetype(printer.Size()));
    // Only a printout holding a byte that is not UTF-8 is passed through QString, whose decoding
    // turns each bad sequence into U+FFFD. For example "\xc3&" comes out as EF BF BD 26.
    const QByteArray valid = QByteArrayView(printed).isValidUtf8() ? printed : QString::fromUtf8(printed).toUtf8();
    return valid.toStdString();
}

// The same document through the writer, where the writer can say it: every element holds
// either one text or elements only.
bool Write(NmXml::CXmlWriter& aWriter, const SSpec& aSpec)
{
    // An element with exactly one text child is written whole by TextElement. Every other element
    // is opened and its children written in turn. An element with no children at all goes through
    // OpenElement and CloseElement.
    if (aSpec.m_Children.size() == 1 && aSpec.m_Children[0].m_IsText) {
        aWriter.TextElement(aSpec.m_Name.c_str(), aSpec.m_Children[0].m_Name.c_str());
        return true;
    }
    aWriter.OpenElement(aSpec.m_Name.c_str());
    // A text among several children cannot be said by the writer. For example Elem("C",
    // {Text("one"), Text("two")}) fails here. The element is left open, and the false result
    // travels up so the whole writer is discarded.
    for (const SSpec& child : aSpec.m_Children)
        if (child.m_IsText || !Write(aWriter, child))
            return false;
    aWriter.CloseElement();
    return true;
}

std::optional<std::string> WriterBytes(const std::vector<SSpec>& aTop)
{
    NmXml::CXmlWriter writer;
    // The writer always starts with a declaration, so its bytes are only ever compared with
    // TinyXML's printout that has one.
    writer.AddDeclaration();
    for (const SSpec& top : aTop)
        if (!Write(writer, top))
            return std::nullopt;
    return writer.Text();
}

struct SPrintCase {
    const char* m_What;
    std::vector<SSpec> m_Top;
};

TEST(XmlCompatTest, BuiltDocumentsPrintAsTinyXmlPrintedThem)
{
    // Each case is printed by the layer with and without a declaration. Where every element holds
    // one text or elements only, it is also printed by the writer.
    const SPrintCase cases[] = {
        {"nothing but the declaration", {}},
        {"empty elements and an empty text", {Elem("Tail"), Elem("E", {Text("")}), Elem("F", {Elem("G")})}},
        {"escaped characters", {Elem("C", {Text("a<b & \"c\" 'd'> &amp; ;")})}},
        {"characters below 32 and DEL", {Elem("C", {Text("\t|\n|\x01|\x1f|\x7f|\r")})}},
        {"UTF-8 of every length", {Elem("C", {Text("r\xc3\xa9sum\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80")})}},
        {"bytes that are not UTF-8", {Elem("C", {Text("\xc3&\xe4\xb8<\xf0>\x80\xff\xc0\xaf end\xc3")})}},
        {"blanks kept", {Elem("C", {Text("  two  blanks \n ")})}},
        {"long texts",
         {Elem("A",
               {Elem("B", {Elem("C", {Text(std::string(300, 'x'))}),
                           Elem("D", {Text(std::string(200, 'y') + "&<\xc3\xa9\xc3" + std::string(100, 'z'))})})})}},
        {"two texts in one element", {Elem("C", {Text("one"), Text("two")})}},
        {"text, element, text", {Elem("C", {Text("one"), Elem("D", {Text("x")}), Text("two")})}},
        {"deep nesting with siblings",
         {Elem("A", {Elem("B", {Elem("C", {Elem("D", {Elem("E", {Text("5")}), Elem("E")})}), Elem("C")}), Elem("B")}),
          Elem("Z", {Text("1")})}},
        {"a history",
         {Elem("Ver", {Text("1")}),
          Elem("Hdr", {Elem("Extn", {Elem("FrstTime", {Text("1700000000")}), Elem("LastPos", {Text("-1")})})}),
          Elem("DilgSet",
               {Elem("DilgCount", {Text("1")}),
                Elem("Dlg", {Elem("Im", {Text("0")}), Elem("Cmnt", {Text("")}), Elem("Wrd", {Text("w")})})})}},
    };
    for (const SPrintCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        for (bool declaration : {true, false})
            EXPECT_EQ(LayerBytes(c.m_Top, declaration), TinyXmlBytes(c.m_Top, declaration));
        // Cases the writer cannot express, such as the two mixed-content ones, are checked through
        // the layer only.
        if (const std::optional<std::string> written = WriterBytes(c.m_Top)) {
            EXPECT_EQ(*written, TinyXmlBytes(c.m_Top, true)) << "written";
        }
    }
}

// Pieces of texts that are hard to print; no "#" among them, as TinyXML wrote a text holding
// "&#x" unescaped (which read back as another text).
const char* const kPieces[] = {"a",
                               "Z",
                               " ",
                               "  ",
                               "&",
                               "<",
                               ">",
                               "\"",
                               "'",
                               "\t",
                               "\n",
                               "\x01",
                               "\x1f",
                               "\x7f",
                               ";",
                               "&amp;",
                               "x",
                               "]]>",
                               "-->",
                               "?>",
                               "\xc3\xa9",
                               "\xe4\xb8\xad",
                               "\xf0\x9f\x98\x80",
                               "\xc3",
                               "\x80",
                               "\xff",
                               "\xe4\xb8",
                               "/"};
const char* const kNames[] = {"Dlg", "Cmnt", "a", "_x", "A.b-c", "N9", "Wrd", "Hdr"};

// Each element picks a name, then up to three children unless aDepth has reached 4, so a tree is
// at most five elements deep. Each child is, with even odds, a nested element or a text of zero to
// five pieces, which allows empty texts and adjacent texts.
SSpec RandomSpec(QRandomGenerator& aRandom, int aDepth)
{
    SSpec spec = Elem(kNames[aRandom.bounded(int(std::size(kNames)))]);
    const int children = aDepth >= 4 ? 0 : aRandom.bounded(4);
    for (int i = 0; i < children; ++i) {
        if (aRandom.bounded(2) == 0) {
            std::string text;
            for (int n = aRandom.bounded(6); n > 0; --n)
                text += kPieces[aRandom.bounded(int(std::size(kPieces)))];
            spec.m_Children.push_back(Text(text));
        } else {
            spec.m_Children.push_back(RandomSpec(aRandom, aDepth + 1));
        }
    }
    return spec;
}

TEST(XmlCompatTest, RandomDocumentsPrintAsTinyXmlPrintedThem)
{
    // A fixed seed makes every run build the same 300 documents, so a failing round number points
    // at one reproducible document.
    QRandomGenerator random(20261214);
    int writable = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<SSpec> top;
        for (int n = 1 + random.bounded(3); n > 0; --n)
            top.push_back(RandomSpec(random, 0));
        const std::string expected = TinyXmlBytes(top, true);
        // ASSERT_EQ ends the test at the first mismatching round instead of reporting up to 300 of
        // them.
        ASSERT_EQ(LayerBytes(top, true), expected) << "round " << round;
        if (const std::optional<std::string> written = WriterBytes(top)) {
            ++writable;
            ASSERT_EQ(*written, expected) << "written, round " << round;
        }
    }
    // Random documents often hold mixed content the writer rejects. This bound makes sure the
    // writer comparison was not skipped almost every round.
    EXPECT_GT(writable, 30); // the writer's share of the documents was tried too
}

// TinyXML read files with its white space kept, from the text the layer prepares.
class CTinyXmlReader {
public:
    // TinyXML keeps its white-space setting in one global. The constructor turns condensing off
    // and the destructor puts back the value it found, so the setting does not leak into other
    // tests. Copying is deleted so the old value is restored only once.
    CTinyXmlReader() : m_Old(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~CTinyXmlReader() { TiXmlBase::SetCondenseWhiteSpace(m_Old); }
    CTinyXmlReader(const CTinyXmlReader&) = delete;
    CTinyXmlReader& operator=(const CTinyXmlReader&) = delete;

    bool Load(TiXmlDocument& aDoc, const char* aPath)
    {
        QByteArray text;
        // Both parsers are handed the bytes the layer's own ReadXmlText prepares. A path that
        // cannot be read counts as a failed load, the same as for the layer.
        if (!NmXml::ReadXmlText(aPath, text))
            return false;
        // Success is judged by Error() after parsing rather than by Parse's return value.
        aDoc.Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
        return !aDoc.Error();
    }

private:
    bool m_Old;
};

// The text at a path of element names ("r/a"), or "<null>".
std::string LayerText(const CXmlDocument& aDoc, const QStringList& aPath)
{
    // No null check is needed between steps: a lookup on a null element gives a null element
    // again, and GetText on it gives nullptr, which becomes "<null>".
    CXmlElement element = aDoc.FirstChildElement(aPath.at(0).toUtf8().constData());
    for (int i = 1; i < aPath.size(); ++i)
        element = element.FirstChildElement(aPath.at(i).toUtf8().constData());
    const char* text = element.GetText();
    return text != nullptr ? text : "<null>";
}

std::string TinyXmlText(const TiXmlDocument& aDoc, const QStringList& aPath)
{
    // TinyXML's FirstChildElement hands back a raw pointer that may be null, so the loop stops at
    // the first missing name.
    const TiXmlElement* element = aDoc.FirstChildElement(aPath.at(0).toStdString());
    for (int i = 1; element != nullptr && i < aPath.size(); ++i)
        element = element->FirstChildElement(aPath.at(i).toStdString());
    const char* text = element != nullptr ? element->GetText() : nullptr;
    return text != nullptr ? text : "<null>";
}

struct SReadCase {
    const char* m_What;
    QByteArray m_File;
    std::vector<const char*> m_Paths;
};

// One list of files feeds both read tests: the texts read by each parser are compared, and so are
// the printouts of what was read.
std::vector<SReadCase> ReadCases()
{
    return {
        {"entities and character references",
         "<r><a>&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x4E2D;&#10;&#x0A;</a></r>",
         {"r/a"}},
        {"CDATA", "<r><a><![CDATA[<x>&amp; ]]></a><b>t<![CDATA[c]]></b></r>", {"r/a", "r/b"}},
        {"byte order mark", "\xEF\xBB\xBF<r><a>1</a></r>", {"r/a"}},
        {"another declared encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>caf\xE9</a></r>", {"r/a"}},
        {"comments", "<r><a><!--c-->x</a><b>x<!--c-->y</b><!--<c>1</c>--></r>", {"r/a", "r/b", "r/c"}},
        {"processing instruction and doctype", "<!DOCTYPE r><r><a><?pi z?>x</a><b>y<?pi?></b></r>", {"r/a", "r/b"}},
        {"blanks",
         "<r><a>  </a><b> x </b><c>\n\t y\n</c><d>\n  <e>1</e>\n</d></r>",
         {"r/a", "r/b", "r/c", "r/d", "r/d/e"}},
        {"line ends", "<r><a>x\r\ny\rz\n</a></r>\r\n", {"r/a"}},
        {"attributes", "<r><a k='v' j=\"w\">t</a><b k=\"&quot;\"/></r>", {"r/a", "r/b"}},
        {"several top-level elements", "<?xml version=\"1.0\"?>\n<a>1</a>\n<b>2</b>\n<a>3</a>", {"a", "b"}},
        {"empty element forms", "<r><a/><b></b><c>0</c></r>", {"r/a", "r/b", "r/c"}},
        {"UTF-8 and bytes that are not", "<r><a>\xc3\xa9\xc3&amp;\xe4\xb8&lt;\xff</a></r>", {"r/a"}},
        {"a NUL byte ends the text", QByteArray("<r><a>1</a></r>\0<b>2</b>", 24), {"r/a", "b"}},
        {"texts among elements", "<r>one<a>1</a>two<b/>three</r>", {"r", "r/a"}},
    };
}

TEST(XmlCompatTest, FilesReadAsTinyXmlReadThem)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("in.xml"));
    CTinyXmlReader reader;
    for (const SReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.m_What);
        ASSERT_TRUE(ParlaTest::WriteAll(QFile::decodeName(path), c.m_File));
        CXmlDocument layer;
        TiXmlDocument tiny;
        // Only the outcome is compared: both loaded or both failed. A file may fail in both, and
        // its texts are still compared, as "<null>" or whatever each kept.
        EXPECT_EQ(layer.LoadFile(path.constData()) == 1, reader.Load(tiny, path.constData()));
        for (const char* p : c.m_Paths) {
            SCOPED_TRACE(p);
            const QStringList names = QString::fromUtf8(p).split('/');
            // Each path is split on "/" into element names. For example "r/d/e" looks up r, then d
            // inside it, then e.
            EXPECT_EQ(LayerText(layer, names), TinyXmlText(tiny, names));
        }
    }
}

// A document read from a file prints as TinyXML printed what it read.
TEST(XmlCompatTest, ReadDocumentsPrintAsTinyXmlPrintedThem)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("in.xml"));
    CTinyXmlReader reader;
    for (const SReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.m_What);
        ASSERT_TRUE(ParlaTest::WriteAll(QFile::decodeName(path), c.m_File));
        CXmlDocument layer;
        TiXmlDocument tiny;
        // Here every file must load in both parsers, because a printout is only compared for a
        // document that was read.
        ASSERT_EQ(layer.LoadFile(path.constData()), 1);
        ASSERT_TRUE(reader.Load(tiny, path.constData()));
        TiXmlPrinter printer;
        printer.SetIndent("    ");
        printer.SetLineBreak("\n");
        tiny.Accept(&printer);
        // The layer's printout is compared with TinyXML's printer set to four blanks and LF, the
        // same settings TinyXmlBytes uses, but with no U+FFFD replacement afterwards.
        EXPECT_EQ(layer.PrintText(), printer.Str());
    }
}

} // namespace
