// The settings tree and its file: the written layout, every enumeration text, the reading
// rules and fallbacks, and saving without losing the old file.
#include "foundation/setting/Setting.h"

#include "foundation/dbglog/DbgLogMain.h"

#include "support/FileSizeLimit.h"
#include "support/SyscallKill.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace NmSetting;

namespace {

// The file a save writes with every value at its default: leading blanks and content.
const std::pair<int, const char*> kDefaultLines[] = {
    {0, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
    {0, "<Ver>1</Ver>"},
    {0, "<Glbl>"},
    {4, "<ShowTips>true</ShowTips>"},
    {0, "</Glbl>"},
    {0, "<Exten>"},
    {4, "<DrawDilg>"},
    {8, "<ShowTarget>true</ShowTarget>"},
    {8, "<ShowNative>true</ShowNative>"},
    {4, "</DrawDilg>"},
    {4, "<PlayCtrl>"},
    {8, "<MtrlEnd>Dilg</MtrlEnd>"},
    {8, "<PrgpEndOper>Nxt</PrgpEndOper>"},
    {8, "<PrgpMode>true</PrgpMode>"},
    {8, "<PrgpRepeatTimes>1</PrgpRepeatTimes>"},
    {4, "</PlayCtrl>"},
    {0, "</Exten>"},
    {0, "<Listen>"},
    {4, "<DrawDilg>"},
    {8, "<ShowTarget>true</ShowTarget>"},
    {8, "<ShowNative>true</ShowNative>"},
    {4, "</DrawDilg>"},
    {4, "<PlayCtrl>"},
    {8, "<MtrlEnd>Dilg</MtrlEnd>"},
    {8, "<PrgpEndOper>Nxt</PrgpEndOper>"},
    {8, "<PrgpMode>true</PrgpMode>"},
    {8, "<PrgpRepeatTimes>1</PrgpRepeatTimes>"},
    {8, "<NxtDlgOper>NxtDilg</NxtDlgOper>"},
    {8, "<RepeatTimes>2</RepeatTimes>"},
    {8, "<IntervalBtwnDilgs>1</IntervalBtwnDilgs>"},
    {8, "<CmpRltn>&gt;=</CmpRltn>"},
    {8, "<CmpNum>0</CmpNum>"},
    {4, "</PlayCtrl>"},
    {0, "</Listen>"},
    {0, "<Imit>"},
    {4, "<DrawDilg>"},
    {8, "<ShowTarget>true</ShowTarget>"},
    {8, "<ShowNative>true</ShowNative>"},
    {4, "</DrawDilg>"},
    {4, "<PlayCtrl>"},
    {8, "<MtrlEnd>Dilg</MtrlEnd>"},
    {8, "<PrgpEndOper>Nxt</PrgpEndOper>"},
    {8, "<PrgpMode>true</PrgpMode>"},
    {8, "<PrgpRepeatTimes>1</PrgpRepeatTimes>"},
    {8, "<NxtDlgOper>NxtDilg</NxtDlgOper>"},
    {8, "<RepeatTimes>1</RepeatTimes>"},
    {8, "<IntervalBtwnDilgs>0</IntervalBtwnDilgs>"},
    {8, "<CmpRltn>&gt;=</CmpRltn>"},
    {8, "<CmpNum>0</CmpNum>"},
    {4, "</PlayCtrl>"},
    {0, "</Imit>"},
    {0, "<Modify>"},
    {4, "<DrawDilg>"},
    {8, "<ShowTarget>true</ShowTarget>"},
    {8, "<ShowNative>true</ShowNative>"},
    {4, "</DrawDilg>"},
    {0, "</Modify>"},
    {0, "<MtrlMake>"},
    {4, "<AudioQ>Average</AudioQ>"},
    {4, "<RawStffDir></RawStffDir>"},
    {0, "</MtrlMake>"},
};

// Every element holding a text, by its path ("Listen/PlayCtrl/CmpRltn"), read with Qt's
// own XML parser. The file has several top-level elements, so it is wrapped in one.
QMap<QString, QString> ReadValues(const QByteArray& aFile)
{
    // The declaration is cut off first because an XML declaration may only stand at the very start
    // of a document, and here it would fall after the opening wrapper tag; the + 2 skips the
    // closing "?>" itself.
    QByteArray body = aFile;
    if (body.startsWith("<?xml"))
        body = body.mid(body.indexOf("?>") + 2);
    // Wrapping the body gives the parser a single root. Without it, the reader stops with an error
    // after the first top-level element such as Ver.
    QXmlStreamReader reader("<root>" + body + "</root>");
    QMap<QString, QString> values;
    QStringList path;
    QString text;
    // A stack of element names gives each value its path. The top-level wrapper is never pushed,
    // so paths begin at names such as "Listen".
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (reader.name() != u"root")
                path << reader.name().toString();
            // The text is cleared at every start and end tag. A container therefore ends holding
            // only the blanks after its last child, which trim to nothing and are not recorded.
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!path.isEmpty()) {
                // Leaf texts are stored untrimmed so that blanks inside a folder name compare
                // exactly. RawStffDir is kept even when empty, because its default is empty: with
                // the default layout this gives 34 values, not 33.
                if (!text.trimmed().isEmpty() || reader.name() == u"RawStffDir")
                    values[path.join('/')] = text;
                path.removeLast();
            }
            text.clear();
            break;
        default:
            break;
        }
    }
    // A parse error fails the calling test, but the values read up to the error are still
    // returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
}

// Each test gets a fresh temporary folder. m_Path is the settings file in the file-system
// encoding, kept as std::string because ISetting takes const char* paths.
class SettingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Path = QFile::encodeName(m_Dir.filePath("Setting.sta")).toStdString();
    }

    // CreateSetting's result is wrapped so that each test's objects are deleted when they go out
    // of scope.
    std::unique_ptr<ISetting> Fresh() { return std::unique_ptr<ISetting>(CreateSetting()); }

    // A setting object loaded from a file holding aText.
    std::unique_ptr<ISetting> LoadText(const QByteArray& aText)
    {
        // Loading returns 0 whenever the file exists, even if its content is not XML (see "not XML
        // at all"). Only a missing file gives -1.
        EXPECT_TRUE(ParlaTest::WriteAll(QString::fromStdString(m_Path), aText));
        auto setting = Fresh();
        EXPECT_EQ(setting->LoadFromSettingFile(m_Path.c_str()), 0);
        return setting;
    }

    // Saves aSetting and loads the file into a new object.
    std::unique_ptr<ISetting> RoundTrip(ISetting& aSetting)
    {
        // UpdateToSettingFile writes to the file of the last load, so aSetting must have been
        // loaded from m_Path before. A fresh object that was never loaded makes the save return
        // -1.
        EXPECT_EQ(aSetting.UpdateToSettingFile(), 0);
        auto again = Fresh();
        EXPECT_EQ(again->LoadFromSettingFile(m_Path.c_str()), 0);
        return again;
    }

    QByteArray OnDisk() const { return ParlaTest::ReadAll(QString::fromStdString(m_Path)); }

    QTemporaryDir m_Dir;
    std::string m_Path;
};

// Each entry becomes its count of blanks, its text and a line feed. For example, {4,
// "<ShowTips>true</ShowTips>"} gives four blanks before the tag.
QByteArray DefaultFileText()
{
    QByteArray text;
    for (const auto& line : kDefaultLines)
        text += QByteArray(line.first, ' ') + line.second + "\n";
    return text;
}

TEST_F(SettingFileTest, MissingFileGivesDefaultsAndTheFirstSaveWritesTheFullLayout)
{
    auto setting = Fresh();
    // A missing file yields -1 and defaults, and the load creates nothing. The path is still
    // remembered, so the save below has a target.
    EXPECT_EQ(setting->LoadFromSettingFile(m_Path.c_str()), -1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_Path)));
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);

    const QList<QByteArray> lines = OnDisk().split('\n');
    // Splitting on line feeds yields one piece more than there are lines, because the final line
    // feed leaves an empty last piece.
    ASSERT_EQ(lines.size(), int(std::size(kDefaultLines)) + 1);
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends with a line feed";
    for (size_t i = 0; i < std::size(kDefaultLines); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        const QByteArray expected = QByteArray(kDefaultLines[i].first, ' ') + kDefaultLines[i].second;
        EXPECT_EQ(lines[int(i)].toStdString(), expected.toStdString());
    }

    const QMap<QString, QString> values = ReadValues(OnDisk());
    EXPECT_EQ(values.value("Ver"), "1");
    EXPECT_EQ(values.value("Listen/PlayCtrl/CmpRltn"), ">=");
    EXPECT_EQ(values.value("Imit/PlayCtrl/RepeatTimes"), "1");
    EXPECT_EQ(values.value("MtrlMake/AudioQ"), "Average");
    // There is one value per leaf: Ver 1, Glbl 1, Exten 6, Listen 11, Imit 11, Modify 2, MtrlMake
    // 2, which makes 34.
    EXPECT_EQ(values.size(), 34);
}

TEST_F(SettingFileTest, FileHoldingOnlyVerLoadsDefaultsAndSavesTheFullLayout)
{
    // Every section is absent, so all of them keep their defaults. Listen's RepeatTimes default is
    // 2, while Imit's is 1.
    auto setting = LoadText("<?xml version=\"1.0\" ?>\n<Ver>1</Ver>\n");
    EXPECT_TRUE(setting->GetGlbl()->GetShowTips());
    EXPECT_EQ(setting->GetListen()->GetPlayCtrl()->GetRepeatTimes(), 2);
    EXPECT_EQ(setting->GetImitate()->GetPlayCtrl()->GetIntervalBtwnDilgs(), 0);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    // The save writes the declaration with its encoding and every section, although the loaded
    // file had neither.
    EXPECT_EQ(OnDisk(), DefaultFileText());
}

// One enumeration field: how to reach it and what the file calls its values.
struct SEnumField {
    const char* m_Path;
    std::function<void(ISetting&, int)> m_Set;
    std::function<int(ISetting&)> m_Get;
    // The index of a text is the enumeration value it stands for; for example, mtrlEnd[3] "Dilg"
    // is value 3.
    std::vector<const char*> m_Texts;
    // This is the value read back for an unknown text or "Err!". It need not be the default:
    // MtrlEnd defaults to Dilg (3) but falls back to Single (0).
    int m_Fallback;
};

// The list comes to 3 modes × 2 base enumerations, plus 2 modes × 2 dialog enumerations, plus
// AudioQ, which makes 11 fields.
std::vector<SEnumField> EnumFields()
{
    const std::vector<const char*> mtrlEnd = {"Single", "Lib", "Stop", "Dilg"};
    const std::vector<const char*> prgpEnd = {"Replay", "Nxt", "Stop", "Dilg"};
    const std::vector<const char*> nxtDlg = {"NxtDilg", "Pause", "Replay"};
    const std::vector<const char*> cmp = {">=", ">", "=", "<=", "<"};
    using NmSettingPlayCtrl::ISettingPlayCtrlBase;
    using NmSettingPlayCtrl::ISettingPlayCtrlDilg;
    std::vector<SEnumField> fields;
    // The play-control enumerations of each mode that has them.
    const std::pair<const char*, std::function<ISettingPlayCtrlBase*(ISetting&)>> bases[] = {
        {"Exten", [](ISetting& s) -> ISettingPlayCtrlBase* { return s.GetExtn()->GetPlayCtrl(); }},
        {"Listen", [](ISetting& s) -> ISettingPlayCtrlBase* { return s.GetListen()->GetPlayCtrl(); }},
        {"Imit", [](ISetting& s) -> ISettingPlayCtrlBase* { return s.GetImitate()->GetPlayCtrl(); }},
    };
    // The lambdas give the result as ISettingPlayCtrlBase*, so every mode's play control fits the
    // same std::function type.
    for (const auto& base : bases) {
        // The getter is captured by value because the lambdas are returned and live on after this
        // loop and this function end.
        const auto get = base.second;
        const std::string section = base.first;
        // strdup gives m_Path its own copy of the text. Otherwise it would point into the
        // temporary std::string, which is gone at the end of the statement.
        fields.push_back({strdup((section + "/PlayCtrl/MtrlEnd").c_str()),
                          [get](ISetting& s, int v) { get(s)->SetMtrlEnd(EnMtrlEnd(v)); },
                          [get](ISetting& s) { return int(get(s)->GetMtrlEnd()); }, mtrlEnd, 0});
        fields.push_back({strdup((section + "/PlayCtrl/PrgpEndOper").c_str()),
                          [get](ISetting& s, int v) { get(s)->SetPrgpEndOper(EnPrgpEndOper(v)); },
                          [get](ISetting& s) { return int(get(s)->GetPrgpEndOper()); }, prgpEnd, 1});
    }
    // Only Listen and Imit have dialog play controls; Exten's offers just the base enumerations.
    const std::pair<const char*, std::function<ISettingPlayCtrlDilg*(ISetting&)>> dilgs[] = {
        {"Listen", [](ISetting& s) { return s.GetListen()->GetPlayCtrl(); }},
        {"Imit", [](ISetting& s) { return s.GetImitate()->GetPlayCtrl(); }},
    };
    for (const auto& dilg : dilgs) {
        const auto get = dilg.second;
        const std::string section = dilg.first;
        fields.push_back({strdup((section + "/PlayCtrl/NxtDlgOper").c_str()),
                          [get](ISetting& s, int v) { get(s)->SetNxtDlgOper(EnNxtDlgOper(v)); },
                          [get](ISetting& s) { return int(get(s)->GetNxtDlgOper()); }, nxtDlg, 0});
        fields.push_back({strdup((section + "/PlayCtrl/CmpRltn").c_str()),
                          [get](ISetting& s, int v) { get(s)->SetCmpRltn(EnCmpRltn(v)); },
                          [get](ISetting& s) { return int(get(s)->GetCmpRltn()); }, cmp, 0});
    }
    // Average (3) is both the fallback and the default of AudioQ.
    fields.push_back({"MtrlMake/AudioQ",
                      [](ISetting& s, int v) { s.GetMtrlMake()->SetAudioQ(EnAudioQ(v)); },
                      [](ISetting& s) { return int(s.GetMtrlMake()->GetAudioQ()); },
                      {"Best", "VeryGood", "Good", "Average", "Bad", "VeryBad", "Worst"},
                      3});
    return fields;
}

TEST_F(SettingFileTest, EveryEnumerationValueIsStoredByItsTextAndReadBack)
{
    for (const SEnumField& field : EnumFields()) {
        const int count = int(field.m_Texts.size());
        // Each valid value is tried, plus one below and one past the table. CmpRltn, with 5 texts,
        // runs from -1 to 5; -1 and 5 are written as "Err!".
        for (int value = -1; value <= count; ++value) {
            SCOPED_TRACE(testing::Message() << field.m_Path << " = " << value);
            auto setting = Fresh();
            // The result is ignored: the first round finds no file, and later rounds load the
            // previous round's file. The load is needed so that the save knows where to write.
            setting->LoadFromSettingFile(m_Path.c_str());
            field.m_Set(*setting, value);
            auto again = RoundTrip(*setting);
            // Only values inside the table have a text; any other value is written as "Err!".
            const bool inTable = value >= 0 && value < count;
            EXPECT_EQ(ReadValues(OnDisk()).value(field.m_Path),
                      QString::fromUtf8(inTable ? field.m_Texts[size_t(value)] : "Err!"));
            // An out-of-range value does not come back; the reload gives the field's fallback.
            EXPECT_EQ(field.m_Get(*again), inTable ? value : field.m_Fallback);
        }
    }
}

TEST_F(SettingFileTest, PlainValuesRoundTrip)
{
    // Runs of blanks and a blank at the end are part of a folder's name too.
    const char* const folder = "/home/l\xc3\xa9o/\xe4\xb8\xad\xe6\x96\x87 & <films> \"x\" 'y'/Films  2020 ";
    auto setting = Fresh();
    setting->LoadFromSettingFile(m_Path.c_str());
    setting->GetGlbl()->SetShowTips(false);
    setting->GetExtn()->GetDrawDilg()->SetShowNative(false);
    setting->GetExtn()->GetPlayCtrl()->SetPrgpMode(false);
    setting->GetExtn()->GetPlayCtrl()->SetPrgpRepeatTimes(-4);
    setting->GetListen()->GetDrawDilg()->SetShowTarget(false);
    setting->GetListen()->GetPlayCtrl()->SetRepeatTimes(7);
    setting->GetListen()->GetPlayCtrl()->SetIntervalBtwnDilgs(12);
    setting->GetListen()->GetPlayCtrl()->SetCmpNum(5);
    setting->GetImitate()->GetPlayCtrl()->SetPrgpRepeatTimes(2147483647);
    setting->GetMtrlMake()->SetRawStffDir(folder);

    auto again = RoundTrip(*setting);
    EXPECT_FALSE(again->GetGlbl()->GetShowTips());
    EXPECT_TRUE(again->GetExtn()->GetDrawDilg()->GetShowTarget());
    EXPECT_FALSE(again->GetExtn()->GetDrawDilg()->GetShowNative());
    EXPECT_FALSE(again->GetExtn()->GetPlayCtrl()->GetPrgpMode());
    EXPECT_EQ(again->GetExtn()->GetPlayCtrl()->GetPrgpRepeatTimes(), -4);
    EXPECT_FALSE(again->GetListen()->GetDrawDilg()->GetShowTarget());
    EXPECT_EQ(again->GetListen()->GetPlayCtrl()->GetRepeatTimes(), 7);
    EXPECT_EQ(again->GetListen()->GetPlayCtrl()->GetIntervalBtwnDilgs(), 12);
    EXPECT_EQ(again->GetListen()->GetPlayCtrl()->GetCmpNum(), 5);
    EXPECT_EQ(again->GetImitate()->GetPlayCtrl()->GetPrgpRepeatTimes(), 2147483647);
    // An untouched field keeps Imit's own default of 1, not Listen's 2.
    EXPECT_EQ(again->GetImitate()->GetPlayCtrl()->GetRepeatTimes(), 1);
    EXPECT_STREQ(again->GetMtrlMake()->GetRawStffDir(), folder);
    // Qt's parser reads the same folder name back, so the escaping of &, < and quotes in the file
    // is standard XML.
    EXPECT_EQ(ReadValues(OnDisk()).value("MtrlMake/RawStffDir"), QString::fromUtf8(folder));
}

// A folder name holding a byte that is not UTF-8 just before a character that must be escaped
// reads as U+FFFD there, and the name stays the same however often the setting is loaded
// and saved: the file stops changing after the first save.
TEST_F(SettingFileTest, FolderWithInvalidUtf8SurvivesLoadSaveRounds)
{
    // kBad holds the bytes that the comment above says an invalid byte reads as.
    const std::string kBad = "\xEF\xBF\xBD";
    struct SCase {
        QByteArray m_InFile;
        std::string m_Folder;
    };
    // m_InFile holds the raw bytes on disk, and m_Folder is what the load must give. In the second
    // case, two stray bytes before an escaped "<" yield two kBad.
    const SCase cases[] = {
        {"/m\xC3&amp;m/", "/m" + kBad + "&m/"},
        {"/a\xE2\x82&lt;b&gt;\xF0&quot;/", "/a" + kBad + kBad + "<b>" + kBad + "\"/"},
        {"/end\xC3", "/end" + kBad},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Folder);
        // There is no XML declaration here, and all of the file is on one line.
        auto setting = LoadText("<Ver>1</Ver><MtrlMake><RawStffDir>" + c.m_InFile + "</RawStffDir></MtrlMake>");
        EXPECT_EQ(std::string(setting->GetMtrlMake()->GetRawStffDir()), c.m_Folder);
        QByteArray firstSave;
        // Only the first save may change the bytes; the three saves after it must write exactly
        // the same file.
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(round);
            // The reloaded object replaces the old one. It was loaded from m_Path, so the next
            // RoundTrip can save it.
            setting = RoundTrip(*setting);
            EXPECT_EQ(std::string(setting->GetMtrlMake()->GetRawStffDir()), c.m_Folder);
            if (round == 1)
                firstSave = OnDisk();
            EXPECT_EQ(OnDisk(), firstSave);
        }
        EXPECT_EQ(ReadValues(OnDisk()).value("MtrlMake/RawStffDir"), QString::fromStdString(c.m_Folder));
    }
}

// A file written by hand, and what must hold after loading it.
struct SReadCase {
    const char* m_Name;
    const char* m_File;
    std::function<void(ISetting&)> m_Check;
};

TEST_F(SettingFileTest, ReadingRulesAndFallbacks)
{
    using NmSettingPlayCtrl::ISettingPlayCtrlDilg;
    // This is a shorthand for Listen's play control, which most of the cases below check.
    const auto listen = [](ISetting& s) { return s.GetListen()->GetPlayCtrl(); };
    // Each case is written over m_Path and loaded into a new object, so no case sees another
    // case's values.
    const SReadCase cases[] = {
        {"a section without PlayCtrl returns to its defaults, the others still load",
         "<Ver>1</Ver><Exten><DrawDilg><ShowTarget>false</ShowTarget></DrawDilg><PlayCtrl><MtrlEnd>Stop</MtrlEnd>"
         "</PlayCtrl></Exten><Listen><DrawDilg><ShowTarget>false</ShowTarget></DrawDilg></Listen>"
         "<Imit><PlayCtrl><RepeatTimes>9</RepeatTimes></PlayCtrl></Imit>",
         [&](ISetting& s) {
             // Exten has both parts and keeps its values. Listen lacks PlayCtrl, and Imit lacks
             // DrawDilg; each of those is reset wholly, so Listen's ShowTarget is true again and
             // Imit's RepeatTimes is 1 rather than 9.
             EXPECT_FALSE(s.GetExtn()->GetDrawDilg()->GetShowTarget());
             EXPECT_EQ(s.GetExtn()->GetPlayCtrl()->GetMtrlEnd(), kMtrlEnd_Stop);
             EXPECT_TRUE(s.GetListen()->GetDrawDilg()->GetShowTarget());
             EXPECT_EQ(s.GetImitate()->GetPlayCtrl()->GetRepeatTimes(), 1);
         }},
        {"missing elements keep the defaults, an element with an element inside too",
         "<Ver>1</Ver><Listen><DrawDilg/><PlayCtrl><RepeatTimes><x>5</x></RepeatTimes><CmpNum>3</CmpNum>"
         "<CmpNum>4</CmpNum></PlayCtrl></Listen>",
         [&](ISetting& s) {
             // RepeatTimes with a child element keeps its default 2. Of the two CmpNum elements
             // the first, 3, wins. The missing MtrlEnd stays Dilg.
             EXPECT_EQ(listen(s)->GetRepeatTimes(), 2);
             EXPECT_EQ(listen(s)->GetCmpNum(), 3);
             EXPECT_EQ(listen(s)->GetMtrlEnd(), kMtrlEnd_Dilg);
         }},
        {"booleans are true only for \"true\"",
         "<Ver>1</Ver><Glbl><ShowTips>True</ShowTips></Glbl><Exten><DrawDilg><ShowTarget>1</ShowTarget>"
         "</DrawDilg><PlayCtrl><PrgpMode>TRUE</PrgpMode></PlayCtrl></Exten>",
         [&](ISetting& s) {
             // "True", "1" and "TRUE" all read as false; only the exact text "true" gives true.
             EXPECT_FALSE(s.GetGlbl()->GetShowTips());
             EXPECT_FALSE(s.GetExtn()->GetDrawDilg()->GetShowTarget());
             EXPECT_FALSE(s.GetExtn()->GetPlayCtrl()->GetPrgpMode());
         }},
        {"enumeration texts compare exactly; unknown ones give the fallback, not the default",
         "<Ver>1</Ver><Listen><DrawDilg/><PlayCtrl><MtrlEnd>dilg</MtrlEnd><PrgpEndOper>Later</PrgpEndOper>"
         "<NxtDlgOper>Pause</NxtDlgOper><CmpRltn>&lt;</CmpRltn></PlayCtrl></Listen>"
         "<Imit><DrawDilg/><PlayCtrl><CmpRltn>=&gt;</CmpRltn><NxtDlgOper></NxtDlgOper></PlayCtrl></Imit>",
         [&](ISetting& s) {
             // "dilg" differs in case, so it gives the fallback Single (0) and not the default
             // Dilg. "Later" falls back to Nxt. "&lt;" is unescaped to "<" and matches LT, whereas
             // "=>" and an empty NxtDlgOper fall back.
             EXPECT_EQ(listen(s)->GetMtrlEnd(), kMtrlEnd_Single);
             EXPECT_EQ(listen(s)->GetPrgpEndOper(), kPrgpEndOper_Nxt);
             EXPECT_EQ(listen(s)->GetNxtDlgOper(), kNxtDlgOper_Pause);
             EXPECT_EQ(listen(s)->GetCmpRltn(), kCmpRltn_LT);
             EXPECT_EQ(s.GetImitate()->GetPlayCtrl()->GetCmpRltn(), kCmpRltn_GE);
             EXPECT_EQ(s.GetImitate()->GetPlayCtrl()->GetNxtDlgOper(), kNxtDlgOper_NxtDilg);
         }},
        {"integers read like atoi",
         "<Ver>1</Ver><Listen><DrawDilg/><PlayCtrl><RepeatTimes> 3 times</RepeatTimes><CmpNum>x</CmpNum>"
         "<IntervalBtwnDilgs>-2</IntervalBtwnDilgs></PlayCtrl></Listen>",
         [&](ISetting& s) {
             // " 3 times" gives 3, because the leading blank is skipped and the rest ignored. "x"
             // gives 0, and "-2" keeps its sign.
             EXPECT_EQ(listen(s)->GetRepeatTimes(), 3);
             EXPECT_EQ(listen(s)->GetCmpNum(), 0);
             EXPECT_EQ(listen(s)->GetIntervalBtwnDilgs(), -2);
         }},
        {"the editor always shows both columns",
         "<Ver>1</Ver><Modify><DrawDilg><ShowTarget>false</ShowTarget><ShowNative>false</ShowNative>"
         "</DrawDilg></Modify>",
         [&](ISetting& s) {
             // Modify's two flags come out true whatever the file holds.
             EXPECT_TRUE(s.GetModify()->GetDrawDilg()->GetShowTarget());
             EXPECT_TRUE(s.GetModify()->GetDrawDilg()->GetShowNative());
         }},
        {"another version or none does not stop the sections", "<Ver>2</Ver><Glbl><ShowTips>false</ShowTips></Glbl>",
         [&](ISetting& s) { EXPECT_FALSE(s.GetGlbl()->GetShowTips()); }},
        {"no Ver at all", "<Glbl><ShowTips>false</ShowTips></Glbl>",
         [&](ISetting& s) { EXPECT_FALSE(s.GetGlbl()->GetShowTips()); }},
        {"creation part: AudioQ without text and a missing folder",
         "<Ver>1</Ver><MtrlMake><AudioQ></AudioQ></MtrlMake>",
         [&](ISetting& s) {
             // An empty AudioQ falls back to Average, and a missing RawStffDir leaves an empty
             // string.
             EXPECT_EQ(s.GetMtrlMake()->GetAudioQ(), kAudioQ_Average);
             EXPECT_STREQ(s.GetMtrlMake()->GetRawStffDir(), "");
         }},
        {"creation part: a text read, entities and all",
         "<Ver>1</Ver><MtrlMake><AudioQ>Good</AudioQ><RawStffDir>/m&amp;m/&#x41;</RawStffDir></MtrlMake>",
         [&](ISetting& s) {
             // Both the named entity and the numeric character reference are resolved: "&amp;"
             // becomes "&" and "&#x41;" becomes "A".
             EXPECT_EQ(s.GetMtrlMake()->GetAudioQ(), kAudioQ_Good);
             EXPECT_STREQ(s.GetMtrlMake()->GetRawStffDir(), "/m&m/A");
         }},
        {"CR LF line ends",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Ver>1</Ver>\r\n<Glbl>\r\n    <ShowTips>false</ShowTips>\r\n"
         "</Glbl>\r\n<MtrlMake>\r\n    <RawStffDir>/a b</RawStffDir>\r\n</MtrlMake>\r\n",
         [&](ISetting& s) {
             EXPECT_FALSE(s.GetGlbl()->GetShowTips());
             EXPECT_STREQ(s.GetMtrlMake()->GetRawStffDir(), "/a b");
         }},
        {"a file cut short is used as far as it goes",
         "<Ver>1</Ver><Glbl><ShowTips>false</ShowTips></Glbl><Listen><DrawDilg><ShowTarget>fa",
         [&](ISetting& s) {
             // Glbl, which closed before the cut, keeps false. Listen, left open, is back at its
             // defaults.
             EXPECT_FALSE(s.GetGlbl()->GetShowTips());
             EXPECT_TRUE(s.GetListen()->GetDrawDilg()->GetShowTarget());
         }},
        {"not XML at all", "\x01\x02garbage", [&](ISetting& s) { EXPECT_TRUE(s.GetGlbl()->GetShowTips()); }},
    };
    for (const SReadCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        auto setting = LoadText(c.m_File);
        c.m_Check(*setting);
    }
}

// A damaged section logs the step that failed under the mode base's name, then the section
// under the mode part's name.
TEST_F(SettingFileTest, DamagedSectionsAreLoggedUnderTheirReaders)
{
    struct SLogCase {
        const char* m_File; // null: no file
        std::vector<std::string> m_Lines;
    };
    // Mode-base errors are indented with two tabs and mode-part errors with one. Imit with neither
    // part logs both steps. Exten and Modify each lack DrawDilg. A missing file logs a line
    // without the "Err: " prefix.
    const SLogCase cases[] = {
        {"<Ver>1</Ver><Listen><DrawDilg/></Listen>",
         {"Err: \t\tNmSetting::CSettingModeDilgBase::LoadSettingFromFile:: load play ctrl error!",
          "Err: \tNmSetting::CSettingIntnLstn::LoadSettingFromFile:: load mode base setting error!"}},
        {"<Ver>1</Ver><Imit/>",
         {"Err: \t\tNmSetting::CSettingModeDilgBase::LoadSettingFromFile:: load draw dilg error!",
          "Err: \t\tNmSetting::CSettingModeDilgBase::LoadSettingFromFile:: load play ctrl error!",
          "Err: \tNmSetting::CSettingImitate::LoadSettingFromFile:: load mode base setting error!"}},
        {"<Ver>1</Ver><Exten><PlayCtrl/></Exten><Modify><PlayCtrl/></Modify>",
         {"Err: \t\tNmSetting::CSettingModeTimeBase::LoadSettingFromFile:: load draw dilg error!",
          "Err: \tNmSetting::CSettingExtn::LoadSettingFromFile:: load mode base setting error!",
          "Err: \t\tNmSetting::CSettingModeModiBase::LoadSettingFromFile:: load draw dilg error!",
          "Err: \tNmSetting::CSettingModify::LoadSettingFromFile:: load mode base setting error!"}},
        {nullptr, {"NmSetting::CSetting::LoadFromSettingFile:: setting file not exist!"}},
    };
    const QString logPath = m_Dir.filePath("appdbg.log");
    for (const SLogCase& c : cases) {
        SCOPED_TRACE(c.m_File != nullptr ? c.m_File : "no file");
        // Each case starts with no log. The settings file is removed too, so the null case really
        // finds no file.
        QFile::remove(logPath);
        QFile::remove(QString::fromStdString(m_Path));
        if (c.m_File != nullptr) {
            ASSERT_TRUE(ParlaTest::WriteAll(QString::fromStdString(m_Path), c.m_File));
        }
        // The global logger is opened on the temporary log and closed before the log is read back,
        // so each case reads only its own lines.
        ASSERT_EQ(g_DbgLogMain.OpenLogFile(QFile::encodeName(logPath).constData()), 0);
        Fresh()->LoadFromSettingFile(m_Path.c_str());
        g_DbgLogMain.CloseLogFile();
        std::vector<std::string> lines;
        // Empty pieces are dropped, including the one after the last line feed.
        for (const QByteArray& line : ParlaTest::ReadAll(logPath).split('\n')) {
            if (!line.isEmpty())
                lines.push_back(line.toStdString());
        }
        EXPECT_EQ(lines, c.m_Lines);
    }
}

TEST_F(SettingFileTest, EveryLoadStartsFromTheDefaults)
{
    auto setting = LoadText("<Ver>1</Ver><Glbl><ShowTips>false</ShowTips></Glbl>"
                            "<MtrlMake><AudioQ>Bad</AudioQ><RawStffDir>/x</RawStffDir></MtrlMake>");
    // Changes are made after the load, flags included. The failed load below must reset all of
    // them, not only the values a file would set.
    setting->GetExtn()->SetUnsavedFlag(true);
    setting->GetModify()->SetUnsavedFlag(true);
    setting->GetListen()->GetPlayCtrl()->SetCmpNum(4);

    const std::string other = QFile::encodeName(m_Dir.filePath("Setting.stb")).toStdString();
    // Setting.stb was never written, so the load fails. It still resets to defaults and becomes
    // the file the next save writes.
    EXPECT_EQ(setting->LoadFromSettingFile(other.c_str()), -1);
    EXPECT_TRUE(setting->GetGlbl()->GetShowTips());
    EXPECT_EQ(setting->GetMtrlMake()->GetAudioQ(), kAudioQ_Average);
    EXPECT_STREQ(setting->GetMtrlMake()->GetRawStffDir(), "");
    EXPECT_EQ(setting->GetListen()->GetPlayCtrl()->GetCmpNum(), 0);
    EXPECT_FALSE(setting->GetExtn()->GetUnsavedFlag());
    EXPECT_FALSE(setting->GetModify()->GetUnsavedFlag());

    // The remembered file is the last one loaded.
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    EXPECT_EQ(ParlaTest::ReadAll(QString::fromStdString(other)), DefaultFileText());
}

// A damaged file nested deeper than the parser's stack allows must not crash every start:
// the settings fall back to their defaults and the next save writes a good file.
TEST_F(SettingFileTest, DeeplyNestedFileGivesTheDefaults)
{
    // The 40000 unclosed elements go deeper than the parser's stack allows.
    QByteArray deep;
    for (int i = 0; i < 40000; ++i)
        deep += "<a>";
    // ShowTips is written false before the deep part, yet it comes back true. Unlike a file cut
    // short, this file is not used up to the failure.
    auto setting = LoadText("<Ver>1</Ver><Glbl><ShowTips>false</ShowTips></Glbl><MtrlMake>" + deep);
    EXPECT_TRUE(setting->GetGlbl()->GetShowTips());
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    EXPECT_EQ(OnDisk(), DefaultFileText());
}

TEST_F(SettingFileTest, SaveWithoutALoadWritesNothing)
{
    auto setting = Fresh();
    // With no loaded path the save fails and creates no file, not even a hidden one.
    EXPECT_EQ(setting->UpdateToSettingFile(), -1);
    EXPECT_TRUE(QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SettingFileTest, UnchangedContentIsNotRewritten)
{
    auto setting = Fresh();
    setting->LoadFromSettingFile(m_Path.c_str());
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    struct stat before {};
    ASSERT_EQ(stat(m_Path.c_str(), &before), 0);
    // The content is unchanged from the first save.
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    struct stat after {};
    ASSERT_EQ(stat(m_Path.c_str(), &after), 0);
    // The inode is the same, so the second save left the file in place instead of replacing it.
    EXPECT_EQ(before.st_ino, after.st_ino);

    setting->GetGlbl()->SetShowTips(false);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    EXPECT_TRUE(OnDisk().contains("<ShowTips>false</ShowTips>"));
}

TEST_F(SettingFileTest, FailedWriteReportsAndKeepsTheOldFile)
{
    auto setting = Fresh();
    setting->LoadFromSettingFile(m_Path.c_str());
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    const QByteArray old = OnDisk();
    // A 4000-byte folder name makes the new file larger than the 3000-byte limit below, while the
    // old default file fits under it.
    setting->GetMtrlMake()->SetRawStffDir(std::string(4000, 'x').c_str());
    // The lambda gives 0 only when the save reported -1 under the limit.
    EXPECT_EQ(ParlaTest::RunWithFileSizeLimit(3000, [&] { return setting->UpdateToSettingFile() == -1 ? 0 : 1; }), 0);
    EXPECT_EQ(OnDisk(), old);
    // Hidden files are listed too, so any temporary file left beside Setting.sta would show here.
    EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Setting.sta"});
}

// A save killed at any of its system calls leaves the old file or the new one, readable and
// with its mode; the next save leaves nothing else in the folder.
TEST_F(SettingFileTest, SaveKilledAtAnyStepLeavesTheOldOrTheNewFile)
{
    const QByteArray old = DefaultFileText();
    QByteArray fresh = old;
    const QByteArray listenRepeat = "<RepeatTimes>2</RepeatTimes>";
    // Only Listen's RepeatTimes is 2 by default (Imit's is 1), so exactly one line changes: to 4.
    ASSERT_EQ(1, fresh.count(listenRepeat));
    fresh.replace(listenRepeat, "<RepeatTimes>4</RepeatTimes>");
    std::unique_ptr<ISetting> setting;
    // The lambdas passed in do three things: make a loaded object with Listen's RepeatTimes set to
    // 4; save it, with 0 for success; and check what a killed save left, given whether the new
    // text is found.
    ParlaTest::KillSaveAtEveryStep(
        QString::fromStdString(m_Path), old, fresh,
        [&] {
            setting = Fresh();
            setting->LoadFromSettingFile(m_Path.c_str());
            setting->GetListen()->GetPlayCtrl()->SetRepeatTimes(4);
        },
        [&] { return setting->UpdateToSettingFile() == 0 ? 0 : 1; },
        [&](bool aNew) {
            auto again = Fresh();
            ASSERT_EQ(again->LoadFromSettingFile(m_Path.c_str()), 0);
            // The value must match whichever file survived. A second save with another change then
            // follows, so leftovers would show in the folder afterwards.
            EXPECT_EQ(again->GetListen()->GetPlayCtrl()->GetRepeatTimes(), aNew ? 4 : 2);
            again->GetGlbl()->SetShowTips(false);
            EXPECT_EQ(again->UpdateToSettingFile(), 0);
        });
}

TEST_F(SettingFileTest, ReadOnlyFileIsMadeWritableAndReplacedAtTheSave)
{
    // The folder is opened to everybody so that the unprivileged process below may create the
    // replacement file in it.
    ParlaTest::OpenFolderToEverybody(m_Dir.path().toStdString());
    // A path beyond Latin-1, as a user's folder may be.
    const std::string path =
        QFile::encodeName(m_Dir.filePath(QString::fromUtf8("R\xc3\xa9glages \xe4\xb8\xad.sta"))).toStdString();
    ASSERT_TRUE(
        ParlaTest::WriteAll(QString::fromStdString(path), "<Ver>1</Ver><Glbl><ShowTips>false</ShowTips></Glbl>"));
    if (ParlaTest::CanDropPrivileges()) {
        // The file is given to another user only where privileges can be dropped. Otherwise it
        // keeps the test's own user and is merely read-only.
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    // 1, 2 and 3 tell whether the load, the value read or the save failed.
    const int rc = ParlaTest::RunUnprivileged([&] {
        auto setting = std::unique_ptr<ISetting>(CreateSetting());
        if (setting->LoadFromSettingFile(path.c_str()) != 0)
            return 1;
        if (setting->GetGlbl()->GetShowTips())
            return 2;
        setting->GetGlbl()->SetShowTips(true);
        return setting->UpdateToSettingFile() == 0 ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The replaced file is writable by its owner, with mode 0644 instead of 0444. Since ShowTips
    // is true again, its text equals the defaults.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0644));
    EXPECT_EQ(ParlaTest::ReadAll(QString::fromStdString(path)), DefaultFileText());
}

} // namespace
