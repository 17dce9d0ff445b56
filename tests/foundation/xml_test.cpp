// The XML document layer: value texts, element lookups, the printed layout, and loading
// and saving files.
#include "foundation/xml/XmlDepth.h"
#include "foundation/xml/XmlDocument.h"

#include "support/FileSizeLimit.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <climits>
#include <memory>
#include <sys/stat.h>

using NmXml::CXmlDocument;
using NmXml::CXmlElement;

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

std::unique_ptr<CXmlDocument> Parse(const QTemporaryDir& aDir, const QByteArray& aXml)
{
    const QString path = aDir.filePath("in.xml");
    EXPECT_TRUE(ParlaTest::WriteAll(path, aXml));
    auto doc = std::make_unique<CXmlDocument>();
    EXPECT_EQ(doc->LoadFile(QFile::encodeName(path).constData()), 1) << aXml.constData();
    return doc;
}

QByteArray Saved(const CXmlDocument& aDoc, const QTemporaryDir& aDir)
{
    const QByteArray path = QFile::encodeName(aDir.filePath("out.xml"));
    EXPECT_EQ(aDoc.SaveFile(path.constData()), 1);
    return ParlaTest::ReadAll(QFile::decodeName(path));
}

struct SValueCase {
    const char* m_Content; // what stands between <v> and </v>
    bool m_HasText;        // GetText gives a text
    bool m_Bool;           // GetBool from false (when there is a text)
    int m_Int;             // GetInt from a sentinel (when there is a text)
};

TEST(XmlElementTest, ReadsValueTextsOnlyFromATextFirstChild)
{
    const int kSentinel = -12345;
    const SValueCase cases[] = {
        {"true", true, true, 0},
        {"True", true, false, 0},
        {"1", true, false, 1},
        {"false", true, false, 0},
        {"42", true, false, 42},
        {"  -7xyz", true, false, -7},
        {"abc", true, false, 0},
        {"99999999999", true, false, INT_MAX},
        {"-99999999999", true, false, INT_MIN},
        {"", false, false, kSentinel},
        {"<w>3</w>", false, false, kSentinel},
        {"<w/>true", false, false, kSentinel},
    };
    QTemporaryDir dir;
    for (const SValueCase& c : cases) {
        SCOPED_TRACE(c.m_Content);
        auto doc = Parse(dir, QByteArray("<v>") + c.m_Content + "</v>");
        const CXmlElement v = doc->FirstChildElement("v");
        ASSERT_TRUE(v);
        EXPECT_EQ(v.GetText() != nullptr, c.m_HasText);
        bool b = false;
        EXPECT_EQ(v.GetBool(b), 0);
        EXPECT_EQ(b, c.m_Bool);
        bool bTrue = true;
        v.GetBool(bTrue);
        EXPECT_EQ(bTrue, c.m_HasText ? c.m_Bool : true);
        int i = kSentinel;
        EXPECT_EQ(v.GetInt(i), 0);
        EXPECT_EQ(i, c.m_Int);
    }
}

TEST(XmlElementTest, LookupsFindElementsByNameOnly)
{
    QTemporaryDir dir;
    auto doc = Parse(dir, "<?a x?><r><?a y?><!--a--><a>1</a><b>x</b><a>2</a><a>3</a></r>");
    const CXmlElement r = doc->FirstChildElement("r");
    ASSERT_TRUE(r);
    EXPECT_FALSE(doc->FirstChildElement("missing"));
    EXPECT_FALSE(doc->FirstChildElement("a")); // a processing instruction is no element

    // Walking the siblings skips the other names and ends with null.
    std::vector<int> seen;
    for (CXmlElement a = r.FirstChildElement("a"); a; a = a.NextSiblingElement("a")) {
        int n = 0;
        a.GetInt(n);
        seen.push_back(n);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    const CXmlElement b = r.FirstChildElement("b");
    ASSERT_TRUE(b);
    EXPECT_STREQ(b.GetText(), "x");
    EXPECT_FALSE(b.NextSiblingElement("b"));
}

// What a failed lookup gives can be used on without a check: nothing happens.
TEST(XmlElementTest, TheNullElementDoesNothing)
{
    const CXmlElement none;
    EXPECT_FALSE(none.FirstChildElement("a"));
    EXPECT_FALSE(none.NextSiblingElement("a"));
    EXPECT_FALSE(none.NewChildElement("a"));
    EXPECT_EQ(none.GetText(), nullptr);
    EXPECT_EQ(none.SetText("x"), 0);
    EXPECT_EQ(none.SetInt(3), 0);
    int i = 7;
    none.GetInt(i);
    EXPECT_EQ(i, 7);
    bool b = true;
    none.GetBool(b);
    EXPECT_TRUE(b);
}

TEST(XmlDocumentTest, SmallestDocumentPrintsDeclarationAndOneLine)
{
    QTemporaryDir dir;
    CXmlDocument doc;
    EXPECT_EQ(doc.AddDeclaration(), 0);
    EXPECT_EQ(doc.NewChildElement("Ver").SetInt(5), 0);
    EXPECT_EQ(Saved(doc, dir), QByteArray(kDeclaration) + "<Ver>5</Ver>\n");
}

TEST(XmlDocumentTest, NestedDocumentLayoutAndRoundTrip)
{
    QTemporaryDir dir;
    const char* const special = "a<b & \"c\" 'd'>";
    const char* const foreign = "C:\\Films\\r\xc3\xa9sum\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87";
    CXmlDocument doc;
    CXmlElement hdr = doc.NewChildElement("Hdr");
    doc.AddDeclaration(); // still printed first
    CXmlElement mode = hdr.NewChildElement("Extn");
    mode.NewChildElement("FrstTime").SetInt(-3);
    mode.NewChildElement("Flag").SetBool(true);
    hdr.NewChildElement("Cmnt").SetText(special);
    hdr.NewChildElement("Wrd").SetText(foreign);
    hdr.NewChildElement("Empty").SetText("");
    doc.NewChildElement("Tail");

    const QByteArray expected = QByteArray(kDeclaration) +
                                "<Hdr>\n"
                                "    <Extn>\n"
                                "        <FrstTime>-3</FrstTime>\n"
                                "        <Flag>true</Flag>\n"
                                "    </Extn>\n"
                                "    <Cmnt>a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;</Cmnt>\n"
                                "    <Wrd>" +
                                foreign +
                                "</Wrd>\n"
                                "    <Empty></Empty>\n"
                                "</Hdr>\n"
                                "<Tail />\n";
    const QByteArray saved = Saved(doc, dir);
    EXPECT_EQ(saved, expected);

    // An independent parser reads the same values (wrapped, as the file has several roots).
    QByteArray body = saved.mid(saved.indexOf('\n') + 1);
    QXmlStreamReader reader("<root>" + body + "</root>");
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            (reader.name() == u"Cmnt" || reader.name() == u"Wrd" || reader.name() == u"FrstTime"))
            texts << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(texts, (QStringList{"-3", QString::fromUtf8(special), QString::fromUtf8(foreign)}));

    // And the layer reads its own file back, CR LF line ends included.
    QByteArray crlf = saved;
    crlf.replace("\n", "\r\n");
    for (const QByteArray& text : {saved, crlf}) {
        auto again = Parse(dir, text);
        CXmlElement h = again->FirstChildElement("Hdr");
        ASSERT_TRUE(h);
        EXPECT_STREQ(h.FirstChildElement("Cmnt").GetText(), special);
        EXPECT_STREQ(h.FirstChildElement("Wrd").GetText(), foreign);
        int t = 0;
        h.FirstChildElement("Extn").FirstChildElement("FrstTime").GetInt(t);
        EXPECT_EQ(t, -3);
        int unchanged = 77;
        h.FirstChildElement("Empty").GetInt(unchanged);
        EXPECT_EQ(unchanged, 77);
    }
}

// A comment or a folder name is the learner's: runs of blanks, and blanks at either end,
// come back as they were written.
TEST(XmlDocumentTest, TextsKeepTheirBlanks)
{
    QTemporaryDir dir;
    const char* const texts[] = {"two  blanks", " leading", "trailing ", "\ttab and\nline  ", "/Films  2020 /"};
    CXmlDocument doc;
    doc.AddDeclaration();
    CXmlElement set = doc.NewChildElement("Set");
    for (const char* text : texts)
        set.NewChildElement("Cmnt").SetText(text);
    const QByteArray saved = Saved(doc, dir);

    auto again = Parse(dir, saved);
    CXmlElement cmnt = again->FirstChildElement("Set").FirstChildElement("Cmnt");
    for (const char* text : texts) {
        ASSERT_TRUE(cmnt);
        EXPECT_STREQ(cmnt.GetText(), text);
        cmnt = cmnt.NextSiblingElement("Cmnt");
    }
    EXPECT_FALSE(cmnt);
}

// A learner's comment may hold what looks like a character reference: it is escaped like any
// other "&", so that it reads back as it was typed and not as the character it names.
TEST(XmlDocumentTest, TextsLookingLikeReferencesComeBackAsWritten)
{
    const struct {
        const char* m_Text;
        const char* m_Printed;
    } cases[] = {
        {"&#x41;", "&amp;#x41;"},         {"a&#x", "a&amp;#x"}, {"&#x41 b", "&amp;#x41 b"}, {"&#65;", "&amp;#65;"},
        {"&#x0A;\n", "&amp;#x0A;&#x0A;"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Text);
        CXmlDocument doc;
        doc.NewChildElement("Cmnt").SetText(c.m_Text);
        const QByteArray saved = Saved(doc, dir);
        EXPECT_EQ(saved, QByteArray("<Cmnt>") + c.m_Printed + "</Cmnt>\n");
        EXPECT_STREQ(Parse(dir, saved)->FirstChildElement("Cmnt").GetText(), c.m_Text);
    }
}

// A hand-edited file may hold an "&" that starts no known entity: it is kept with the text
// rather than dropped, and written back escaped.
TEST(XmlDocumentTest, AmpersandsOfNoEntityAreKept)
{
    QTemporaryDir dir;
    auto doc = Parse(dir, "<Cmnt>a&nbsp;b & c &amp</Cmnt>");
    const char* text = doc->FirstChildElement("Cmnt").GetText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "a&nbsp;b & c &amp");
    CXmlDocument again;
    again.NewChildElement("Cmnt").SetText(text);
    EXPECT_EQ(Saved(again, dir), "<Cmnt>a&amp;nbsp;b &amp; c &amp;amp</Cmnt>\n");
}

// The text a document's <Cmnt> holds after it is built anew from that text, saved and
// loaded; the saved bytes come back through aSaved.
std::string SavedAndLoaded(const QTemporaryDir& aDir, const std::string& aText, QByteArray& aSaved)
{
    CXmlDocument doc;
    doc.AddDeclaration();
    doc.NewChildElement("Dlg").NewChildElement("Cmnt").SetText(aText.c_str());
    aSaved = Saved(doc, aDir);
    auto again = Parse(aDir, aSaved);
    const char* text = again->FirstChildElement("Dlg").FirstChildElement("Cmnt").GetText();
    return text != nullptr ? text : "<no text>";
}

// A byte that is not UTF-8 in a comment (a file edited by hand, a damaged disk) reads as
// one U+FFFD, and what is read stays the same over any number of saves and loads: an entity
// behind such a byte is not taken for plain text and escaped once more on every save.
TEST(XmlDocumentTest, InvalidUtf8BeforeMarkupSurvivesLoadSaveRounds)
{
    const std::string kBad = "\xEF\xBF\xBD"; // U+FFFD
    struct SCase {
        const char* m_What;
        QByteArray m_InFile; // between <Cmnt> and </Cmnt>
        std::string m_Text;  // what every load gives
    };
    const SCase cases[] = {
        {"two-byte lead before &amp;", "\xC3&amp;x", kBad + "&x"},
        {"three-byte head before &lt;", "a\xE4\xB8&lt;b", "a" + kBad + kBad + "<b"},
        {"four-byte lead before &gt;", "\xF0&gt;", kBad + ">"},
        {"leads before the quotes", "\xC3&quot;\xDF&apos;", kBad + "\"" + kBad + "'"},
        {"lead before a character reference", "\xE2&#x41;&#65;", kBad + "AA"},
        {"lead before the end tag", "end\xC3", "end" + kBad},
        {"stray continuation and 0xFF", "\x80&amp;\xFF&amp;", kBad + "&" + kBad + "&"},
        {"lead before a raw >", "\xC3>", kBad + ">"},
        {"overlong form", "\xC0\xAF&amp;", kBad + kBad + "&"},
        {"valid text unchanged", "r\xC3\xA9sum\xC3\xA9 &amp; \xE4\xB8\xAD", "r\xC3\xA9sum\xC3\xA9 & \xE4\xB8\xAD"},
    };
    QTemporaryDir dir;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        auto doc = Parse(dir, QByteArray(kDeclaration) + "<Dlg><Cmnt>" + c.m_InFile + "</Cmnt><Wrd>w</Wrd></Dlg>\n");
        CXmlElement dlg = doc->FirstChildElement("Dlg");
        ASSERT_TRUE(dlg);
        const char* first = dlg.FirstChildElement("Cmnt").GetText();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::string(first), c.m_Text);
        // The elements after the text are still found.
        ASSERT_TRUE(dlg.FirstChildElement("Wrd"));
        EXPECT_STREQ(dlg.FirstChildElement("Wrd").GetText(), "w");

        std::string text = first;
        QByteArray firstSave;
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(round);
            QByteArray saved;
            text = SavedAndLoaded(dir, text, saved);
            EXPECT_EQ(text, c.m_Text);
            if (round == 1)
                firstSave = saved;
            EXPECT_EQ(saved, firstSave);
        }
    }
}

// A text handed in with bytes that are not UTF-8 is saved as a well-formed file and, once
// loaded, stays what it became.
TEST(XmlDocumentTest, InvalidUtf8HandedInIsSavedWellFormed)
{
    const std::string kBad = "\xEF\xBF\xBD";
    QTemporaryDir dir;
    QByteArray saved;
    std::string text = SavedAndLoaded(dir, "\xC3&<\xF0>", saved);
    EXPECT_EQ(text, kBad + "&<" + kBad + ">");
    QXmlStreamReader strict(saved);
    while (!strict.atEnd())
        strict.readNext();
    EXPECT_FALSE(strict.hasError()) << strict.errorString().toStdString();
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(SavedAndLoaded(dir, text, saved), text);
}

TEST(XmlDocumentTest, LoadRefusesWhatIsNotAReadableXmlFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    ASSERT_TRUE(ParlaTest::WriteAll(dir.filePath("broken.xml"), "<a><b></a>"));
    ASSERT_TRUE(ParlaTest::WriteAll(dir.filePath("empty.xml"), ""));
    for (const char* name : {"missing.xml", "folder.xml", "broken.xml", "empty.xml"}) {
        SCOPED_TRACE(name);
        CXmlDocument doc;
        EXPECT_EQ(doc.LoadFile(QFile::encodeName(dir.filePath(name)).constData()), 0);
    }
}

TEST(XmlDocumentTest, LoadingAgainReplacesTheTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(ParlaTest::WriteAll(dir.filePath("one.xml"), "<a>1</a>"));
    ASSERT_TRUE(ParlaTest::WriteAll(dir.filePath("two.xml"), "<b>2</b>"));
    CXmlDocument doc;
    ASSERT_EQ(doc.LoadFile(QFile::encodeName(dir.filePath("one.xml")).constData()), 1);
    ASSERT_TRUE(doc.FirstChildElement("a"));
    ASSERT_EQ(doc.LoadFile(QFile::encodeName(dir.filePath("two.xml")).constData()), 1);
    EXPECT_FALSE(doc.FirstChildElement("a"));
    EXPECT_STREQ(doc.FirstChildElement("b").GetText(), "2");
}

class XmlSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Path = QFile::encodeName(m_Dir.filePath("hist.mha")).toStdString();
        ASSERT_TRUE(ParlaTest::WriteAll(QString::fromStdString(m_Path), kOld));
        m_Doc.AddDeclaration();
        CXmlElement set = m_Doc.NewChildElement("DilgSet");
        for (int i = 0; i < 2000; ++i)
            set.NewChildElement("Dlg").SetInt(i);
    }

    QByteArray OnDisk() const { return ParlaTest::ReadAll(QString::fromStdString(m_Path)); }

    static constexpr const char* kOld = "<Ver>1</Ver>\n";
    QTemporaryDir m_Dir;
    std::string m_Path;
    CXmlDocument m_Doc;
};

TEST_F(XmlSaveTest, KeepsPermissionsOfTheReplacedFile)
{
    ASSERT_EQ(chmod(m_Path.c_str(), 0640), 0);
    ASSERT_EQ(m_Doc.SaveFile(m_Path.c_str()), 1);
    struct stat st {};
    ASSERT_EQ(stat(m_Path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    EXPECT_TRUE(OnDisk().startsWith(kDeclaration));
}

TEST_F(XmlSaveTest, FailedWriteLeavesOldFileAndNoTemporary)
{
    EXPECT_EQ(ParlaTest::RunWithFileSizeLimit(4096, [&] { return m_Doc.SaveFile(m_Path.c_str()); }), 0);
    EXPECT_EQ(OnDisk(), kOld);
    EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"hist.mha"});
}

TEST_F(XmlSaveTest, UnwritableFolderLeavesOldFile)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to make the folder another user's";
    ParlaTest::OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_EQ(chmod(m_Path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(m_Dir.path()).constData(), 0755), 0);
    EXPECT_EQ(ParlaTest::RunUnprivileged([&] { return m_Doc.SaveFile(m_Path.c_str()); }), 0);
    EXPECT_EQ(OnDisk(), kOld);
}

} // namespace

namespace {

QByteArray Nested(int aDepth, const QByteArray& aInner = "1")
{
    QByteArray text;
    for (int i = 0; i < aDepth; ++i)
        text += "<a>";
    text += aInner;
    for (int i = 0; i < aDepth; ++i)
        text += "</a>";
    return text;
}

} // namespace

// Nesting as deep as a stack overflow in the parser takes must be refused before the parse,
// and markup the parser skips over (comments, quoted values, other closing tags) must not
// hide how deep the elements really go.
TEST(XmlDocumentTest, DeeplyNestedFilesAreRefusedUnparsed)
{
    const QByteArray deep = Nested(40000);
    const struct {
        const char* name;
        QByteArray text;
        bool loads;
    } cases[] = {
        {"the formats' own depth", "<DilgSet><Dlg><Im>1</Im></Dlg></DilgSet>", true},
        {"up to the limit", Nested(NmXml::kMaxXmlDepth), true},
        {"one past the limit", Nested(NmXml::kMaxXmlDepth + 1), false},
        {"40000 levels", deep, false},
        {"40000 levels inside a history",
         "<?xml version=\"1.0\"?><Ver>1</Ver><DilgSet><Dlg><Cmnt>" + deep + "</Cmnt></Dlg></DilgSet>", false},
        {"closing tags in a comment",
         "<r>" + QByteArray("<!--") + QByteArray(50, 'x') + "</a></a></a>-->" + deep + "</r>", false},
        {"closing tags in a quoted value", "<r><x v='</a></a></a>'/>" + deep + "</r>", false},
        {"closing tags in CDATA", "<r><![CDATA[</a></a></a>]]>" + deep + "</r>", false},
        {"closing tags in a quoted declaration", "<r><?xml version=\"</a></a>\"?>" + deep + "</r>", false},
        {"empty elements do not nest", QByteArray("<r>") + QByteArray(100000, 'x').replace("x", "<e/>") + "</r>", true},
        {"siblings do not nest", "<r>" + Nested(NmXml::kMaxXmlDepth - 1).repeated(100) + "</r>", true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("doc.xml");
        ASSERT_TRUE(ParlaTest::WriteAll(path, c.text));
        CXmlDocument doc;
        EXPECT_EQ(doc.LoadFile(QFile::encodeName(path).constData()), c.loads ? 1 : 0);
    }
}

namespace {

QByteArray NestedNamed(const QByteArray& aName, int aDepth)
{
    return ("<" + aName + ">").repeated(aDepth) + "1" + ("</" + aName + ">").repeated(aDepth);
}

// How deep the parser itself took the elements of aText, including what it built before an error.
int ParserDepth(const QByteArray& aText)
{
    pugi::xml_document doc;
    doc.load_buffer(aText.constData(), size_t(aText.size()), pugi::parse_full, pugi::encoding_utf8);
    int depth = 0;
    for (pugi::xml_node node = doc; node;) {
        pugi::xml_node element;
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element)
                element = child;
        if (!element)
            break;
        ++depth;
        node = element;
    }
    return depth;
}

} // namespace

// Every name the parser opens an element on counts, whatever it starts with.
TEST(XmlDocumentTest, DeepNestingIsRefusedWhateverTheNameStartsWith)
{
    const QByteArray starts[] = {":", "_", "A", "z", "\x80", "\xC3\xA9", "\xE4\xB8\xAD", "\xFF"};
    const int depths[] = {NmXml::kMaxXmlDepth + 1, 5000, 250000};
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    for (const QByteArray& start : starts) {
        const QByteArray name = start + "a";
        SCOPED_TRACE(name.toHex().toStdString());
        {
            ASSERT_TRUE(ParlaTest::WriteAll(path, NestedNamed(name, NmXml::kMaxXmlDepth)));
            CXmlDocument doc;
            EXPECT_EQ(doc.LoadFile(QFile::encodeName(path).constData()), 1) << "up to the limit";
        }
        for (const int depth : depths) {
            SCOPED_TRACE(depth);
            ASSERT_TRUE(ParlaTest::WriteAll(path, NestedNamed(name, depth)));
            CXmlDocument doc;
            EXPECT_EQ(doc.LoadFile(QFile::encodeName(path).constData()), 0);
        }
    }
}

// The check reads a tag's first byte exactly as the parser does: it neither misses an element
// the parser opens nor counts one it does not.
TEST(XmlDocumentTest, NestingCheckTakesTheParsersNameStarts)
{
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const QByteArray text = "<r>" + NestedNamed(QByteArray(1, char(byte)) + "a", 3) + "</r>";
        EXPECT_EQ(NmXml::XmlNestingDepth(text.constData(), size_t(text.size())), ParserDepth(text));
    }
}
