// The text-subtitle engine "CaptionFeed.so" through the program's wrapper: every format and
// character set the engine reads, its error codes, and damaged files.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "engines/api/EngineErrorCodes.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "support/Tools.h"

using NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper;
using ParlaTest::RunTool;
using ParlaTest::WriteAll;

namespace {

// Drives the caption engine library through CTxtSubLoaderDllWrapper and checks what it reads back:
// times in milliseconds and plain UTF-16 text for each supported subtitle format, text in many
// character sets, error codes, and files damaged by hand or at random. The fixture points the
// wrapper at the library once per suite and unloads it afterwards. Each test gets its own loader
// from CreateLoader and releases it in TearDown. Every case follows the same path: LoadBytes
// writes the fixture bytes to a temporary file and calls Load, then Items copies the loader's item
// list into SItem values that gtest compares and prints. Tests that call Load several times only
// ever inspect the last file's items and damage count, because each Load replaces the loader's
// state.
struct SItem {
    int mBeginMs;
    int mEndMs;
    QString mText;
};

// Comparing all three fields lets EXPECT_EQ compare whole vectors of items, so a difference in
// order, time or text fails the case.
bool operator==(const SItem& a, const SItem& b)
{
    return a.mBeginMs == b.mBeginMs && a.mEndMs == b.mEndMs && a.mText == b.mText;
}

// gtest finds this printer through argument-dependent lookup and uses it in failure messages; the
// text goes out as UTF-8 through toStdString.
void PrintTo(const SItem& a_Item, std::ostream* a_Os)
{
    *a_Os << "{" << a_Item.mBeginMs << ", " << a_Item.mEndMs << ", \"" << a_Item.mText.toStdString() << "\"}";
}

// Views the QString's own UTF-16 buffer as the char16_t string the wrapper takes, without copying.
// The pointer is only good while a_Text lives; the callers pass locals that outlive the call.
const char16_t* U16(const QString& a_Text) { return reinterpret_cast<const char16_t*>(a_Text.utf16()); }

// Converts UTF-8 text to another character set with iconv, the fixtures' independent writer.
QByteArray Encode(const QByteArray& a_Utf8, const char* a_CharSet)
{
    // The UTF-8 text goes to iconv's standard input and the converted bytes come back from its
    // output. A failed conversion is reported with EXPECT rather than ASSERT, so the function
    // still returns whatever output there was and the test then fails on the text it reads.
    const ParlaTest::ToolResult r = RunTool("iconv", {"-f", "UTF-8", "-t", a_CharSet}, 30000, a_Utf8);
    EXPECT_EQ(r.exitCode, 0) << a_CharSet << ": " << r.err.constData();
    return r.out;
}

class CaptionFeedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // PARLA_PROGRAM_DIR is joined to the file name by literal concatenation, so it must be a
        // string literal that already ends in a separator.
        const QString path = QString::fromUtf8(PARLA_PROGRAM_DIR "CaptionFeed.so");
        CTxtSubLoaderDllWrapper::SetDllPath(U16(path));
    }
    // Runs after the last test of the suite, when every loader has already been handed back in
    // TearDown.
    static void TearDownTestSuite() { CTxtSubLoaderDllWrapper::UnloadDll(); }

    // If CreateLoader gives null, ASSERT_NE ends the test here, before its body can call through
    // the pointer.
    void SetUp() override
    {
        m_Loader = CTxtSubLoaderDllWrapper::CreateLoader();
        ASSERT_NE(m_Loader, nullptr);
    }
    // Every loader made in SetUp is handed back here, so loaders do not pile up across the many
    // parameterised cases.
    void TearDown() override { CTxtSubLoaderDllWrapper::ReleaseLoader(m_Loader); }

    // Writes the bytes under a name that is not plain ASCII and loads them.
    int LoadBytes(const QByteArray& a_Bytes, const QString& a_Name, const QString& a_CharSet = QString())
    {
        // The folder part holds a space plus German and CJK letters, so every load also checks
        // that the engine opens paths that are not ASCII. Calls with the same a_Name overwrite the
        // same file in this test's temporary folder.
        const QString path = m_Dir.path() + QString::fromUtf8("/Untertitel ü 字幕 ") + a_Name;
        EXPECT_TRUE(WriteAll(path, a_Bytes));
        // With an empty a_CharSet the engine detects the character set itself. The return value is
        // the engine's error code, 0 on success.
        return m_Loader->Load(U16(path), U16(a_CharSet));
    }

    // Reads the current items in index order, from 0 to GetItemCount() - 1, turning each text into
    // a QString. Call it after each Load, because the list always belongs to the last load.
    std::vector<SItem> Items()
    {
        std::vector<SItem> items;
        for (int i = 0; i < m_Loader->GetItemCount(); ++i)
            items.push_back(
                {m_Loader->GetItemBeginMs(i), m_Loader->GetItemEndMs(i), QString::fromUtf16(m_Loader->GetItemText(i))});
        return items;
    }

    // One temporary folder per test, removed with the fixture, so files written by one test never
    // meet another.
    QTemporaryDir m_Dir;
    ITxtSubLoader* m_Loader = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Formats

struct SFormatCase {
    // Also used as the gtest name of the instance, so it must be unique and hold only letters,
    // digits and underscores.
    const char* mName;
    // The extension reaches the engine only through the file name. "a.sub" is used for both
    // MicroDVD and SubViewer content, so for those the content has to decide.
    const char* mFile;
    const char* mContent; // UTF-8
    // Listed in the order the loader returns them, sorted by begin time, which is not always file
    // order.
    std::vector<SItem> mItems;
};

// Prints only the case name, so a failing parameter shows up by name instead of as its whole file
// content.
void PrintTo(const SFormatCase& a_Case, std::ostream* a_Os) { *a_Os << a_Case.mName; }

class CaptionFeedFormatTest : public CaptionFeedTest, public ::testing::WithParamInterface<SFormatCase> {};

// Expected times are worked out by hand from each content. MicroDVD frames without a frame-rate
// line count at 23.976 per second: frame 24 is 24 / 23.976 = 1.001 s, so 1001 ms, and frame 120 is
// 5005 ms. A "{1}{1}" line sets the rate instead: at 25, frame 50 is 2000 ms; at 10, frame 20 is
// 2000 ms. MPL2 counts tenths of a second, so [25] is 2500 ms. Fractions are cut, not rounded:
// "10,0009" is 10000 ms and "02.25" is 2250 ms.
const SFormatCase kFormats[] = {
    {"SrtCrLfWithMarkup",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Hello</i> <font color=\"#ff0000\">there</font>\r\n"
     "second line\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000 X1:10 X2:20\r\n{\\an8}Top &amp; 1 < 2\r\n\r\n",
     {{1000, 2500, "Hello there\nsecond line"}, {3000, 4000, "Top &amp; 1 < 2"}}},
    {"SrtWithoutNumbersOrBlankLines",
     "b.srt",
     "00:00:01.5 --> 00:00:02.25\nOne\n00:00:03,7 --> 00:00:04,123\nTwo\nmore\n",
     {{1500, 2250, "One"}, {3700, 4123, "Two\nmore"}}},
    {"SrtNumbersWithoutBlankLines",
     "c.srt",
     "1\n00:00:01,000 --> 00:00:02,000\nOne\n2\n00:00:03,000 --> 00:00:04,000\n1984\n\n3\n"
     "00:00:05,000 --> 00:00:06,000\nThree\n",
     {{1000, 2000, "One"}, {3000, 4000, "1984"}, {5000, 6000, "Three"}}},
    {"SrtCrOnlyLineEnds",
     "d.srt",
     "1\r00:01:00,000 --> 00:01:01,000\rOld Mac\rline\r\r2\r01:00:00,000 --> 01:00:01,000\rLate\r",
     {{60000, 61000, "Old Mac\nline"}, {3600000, 3601000, "Late"}}},
    {"SrtEndBeforeBeginAndOutOfOrder",
     "e.srt",
     "1\n00:00:05,000 --> 00:00:04,000\nBackwards\n\n2\n00:00:01,000 --> 00:00:02,000\nFirst\n\n"
     "3\n00:00:05,000 --> 00:00:06,000\nSame begin, later in file\n",
     {{1000, 2000, "First"}, {5000, 5000, "Backwards"}, {5000, 6000, "Same begin, later in file"}}},
    {"AssOutOfOrderWithOverrides",
     "a.ass",
     "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname\nStyle: Default,Arial\n\n"
     "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
     "Dialogue: 0,0:00:05.00,0:00:06.50,Default,,0,0,0,,{\\i1}Later{\\i0}, with a comma\n"
     "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,not shown\n"
     "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,First\\Nsecond\\hline\n"
     "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\p1}m 0 0 l 100 0 100 100{\\p0}\n"
     "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\pos(10,10)\\p2}m 0 0 l 1 1{\\p0}Kept\n",
     {{1000, 2000, "First\nsecond line"}, {3000, 4000, "Kept"}, {5000, 6500, "Later, with a comma"}}},
    {"AssTimesWithAColonBeforeTheCentiseconds",
     "t.ass",
     "[Script Info]\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
     "Dialogue: 0,0:00:04:56,0:00:06:07,Default,,0,0,0,,Colons\n",
     {{4560, 6070, "Colons"}}},
    {"AssFormatNotStartingWithLayer",
     "b.ass",
     "[Script Info]\n[Events]\nFormat: Start, End, Style, Text\nDialogue: 0:00:01.5,0:00:02.25,Default,Hi, you\n",
     {{1500, 2250, "Hi, you"}}},
    {"AssCrLfCommentBlocksAndSoftBreaks",
     "d.ass",
     "[Script Info]\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
     "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{a note}Soft\\nbreak {\\b1}<b>x</b>\r\n",
     {{1000, 2000, "Soft break x"}}},
    {"SsaWithMarked",
     "c.ssa",
     "[Script Info]\nScriptType: v4.00\n[Events]\n"
     "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
     "Dialogue: Marked=0,0:01:02.03,0:01:03.04,Default,NTP,0000,0000,0000,,Old style\n",
     {{62030, 63040, "Old style"}}},
    {"MicroDvdWithoutFrameRateIs23976",
     "a.sub",
     "{24}{48}Hello|{y:i}World\n{96}{120}Next\n",
     {{1001, 2002, "Hello\nWorld"}, {4004, 5005, "Next"}}},
    {"MicroDvdAfterAHeaderLine",
     "h.sub",
     "Content-Type: text/plain\n{1}{1}25\n{25}{50}One\n{100}{125}Two\n{150}{175}Three\n",
     {{1000, 2000, "One"}, {4000, 5000, "Two"}, {6000, 7000, "Three"}}},
    {"MicroDvdFrameRateLine", "b.sub", "{1}{1}10.000\n{20}{30}At two\n", {{2000, 3000, "At two"}}},
    {"WebVtt",
     "a.vtt",
     "WEBVTT\n\nNOTE a comment\n\nid1\n00:01.000 --> 00:02.000 align:start\n<v Bob><b>Bold</b> talk</v>\n\n"
     "00:00:03.000 --> 00:00:04.500\nTwo\nlines\n",
     {{1000, 2000, "Bold talk"}, {3000, 4500, "Two\nlines"}}},
    {"WebVttWithStyleAndRegionBlocks",
     "s.vtt",
     "WEBVTT\n\nSTYLE\n::cue {\n  color: yellow;\n}\n\nREGION\nid:left width:40%\n\n"
     "00:01.000 --> 00:02.500\nHello\n\nSTYLE follows the cue\n00:03.000 --> 00:04.000\nSecond\n",
     {{1000, 2500, "Hello"}, {3000, 4000, "Second"}}},
    {"WebVttCommaFractionsAndCuesWithoutReadableTimes",
     "c.vtt",
     "WEBVTT\n\n00:01.000 --> 00:02.000\nOne\n\n2\n00:00:09,240 --> 00:00:10,500 line:0\nComma\n\n"
     "00:x3.000 --> 00:04.000\nBad\n\n00:05.000 --> 00:06,5\nAfter\n\n00:07.000 --> 00:08.000\nLast\n",
     {{1000, 2000, "One"}, {5000, 6500, "After"}, {7000, 8000, "Last"}, {9240, 10500, "Comma"}}},
    // A fraction of any length is a fraction of a second, as in SubRip below.
    {"WebVttFractionsOfMoreThanThreeDigits",
     "f.vtt",
     "WEBVTT\n\n00:07.789 --> 00:08.7890\nFour\n\n00:00:09.12345 --> 00:00:10,0009\nFive\n",
     {{7789, 8789, "Four"}, {9123, 10000, "Five"}}},
    {"SrtFractionsOfMoreThanThreeDigits",
     "f.srt",
     "1\n00:00:07,789 --> 00:00:08,7890\nFour\n\n2\n00:00:09.12345 --> 00:00:10,0009\nFive\n",
     {{7789, 8789, "Four"}, {9123, 10000, "Five"}}},
    {"SubViewer",
     "a.sub",
     "[INFORMATION]\n[TITLE]x\n[AUTHOR]\n[SOURCE]\n[PRG]\n[FILEPATH]\n[DELAY]0\n[CD TRACK]0\n[COMMENT]\n"
     "[END INFORMATION]\n[SUBTITLE]\n[COLF]&HFFFFFF,[STYLE]no,[SIZE]24,[FONT]Arial\n"
     "00:00:01.00,00:00:02.50\nFirst[br]line\n\n00:00:03.00,00:00:04.00\nSecond\n",
     {{1000, 2500, "First\nline"}, {3000, 4000, "Second"}}},
    {"Mpl2", "a.txt", "[10][25]/Slanted|plain\n[30][40]Next\n", {{1000, 2500, "Slanted\nplain"}, {3000, 4000, "Next"}}},
    {"Mpl2AfterAHeaderLine",
     "h.txt",
     "Content-Type: text/plain\n[10][25]One\n[30][40]Two\n[50][60]Three\n",
     {{1000, 2500, "One"}, {3000, 4000, "Two"}, {5000, 6000, "Three"}}},
    {"Sami",
     "a.smi",
     "<SAMI>\n<HEAD><TITLE>x</TITLE></HEAD>\n<BODY>\n<SYNC Start=1000><P Class=ENCC>Hello<br>World\n"
     "<SYNC Start=2500><P Class=ENCC>&nbsp;\n<SYNC Start=3000><P Class=ENCC>Again\n<SYNC Start=4000><P "
     "Class=ENCC>&nbsp;\n"
     "</BODY>\n</SAMI>\n",
     {{1000, 2500, "Hello\nWorld"}, {3000, 4000, "Again"}}},
};

// Loads the case's UTF-8 bytes with no character-set argument. ASSERT stops the case if Load
// fails, since there would then be no items to compare.
TEST_P(CaptionFeedFormatTest, ReadsTimesAndPlainText)
{
    const SFormatCase& c = GetParam();
    ASSERT_EQ(LoadBytes(QByteArray(c.mContent), QString::fromUtf8(c.mFile)), 0);
    // The expectations encode rules shared across formats. Tags and override blocks go, but
    // "&amp;" and a lone "<" stay. A cue ending before it begins gets end = begin (5000, 5000).
    // Items are sorted by begin, with ties kept in file order. A cue holding only a drawing, or
    // one whose times do not read, is dropped.
    EXPECT_EQ(Items(), c.mItems);
}

// The name generator uses mName, which gtest requires to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, CaptionFeedFormatTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<SFormatCase>& a_Info) {
                             return std::string(a_Info.param.mName);
                         });

// Damaged SubRip: a cue that lost its timing line, or whose timing line does not read, is skipped
// and counted, never glued into the cue before; control characters are removed and counted.
TEST_F(CaptionFeedTest, DamagedSrtCuesAreSkippedOrRepairedAndCounted)
{
    // The cases run one after another on the same loader, so each Load must replace the items and
    // the damage count left by the one before.
    const struct {
        const char* mName;
        const char* mContent;
        std::vector<SItem> mItems;
        // The GetDamagedItemCount value expected after this case's Load.
        int mDamaged;
    } cases[] = {
        {"orphan number and text",
         "1\n00:00:01,000 --> 00:00:02,000\nfirst subtitle.\n\n2\nThis is the second.\n\n"
         "3\n00:00:05,000 --> 00:00:06,000\nThird.\n\n4\n",
         {{1000, 2000, "first subtitle."}, {5000, 6000, "Third."}},
         2},
        {"broken timing line",
         "1\n00:00:01,000 --> 00:00:02,000\nOne.\n\n2\n00:x0:\xc3\xbf"
         "6,770 --> 00:00:04,000\nLost.\n\n"
         "3\n00:00:05,000 --> 00:00:06,000\nThree.\n",
         {{1000, 2000, "One."}, {5000, 6000, "Three."}},
         1},
        {"control characters",
         "1\n00:00:01,000 --> 00:00:02,000\nA\x01ll\tgood\xc2\x85.\n\n2\n00:00:03,000 --> 00:00:04,000\n"
         "\x02\x03\x7f\n\n3\n00:00:05,000 --> 00:00:06,000\nClean.\n",
         {{1000, 2000, "All good."}, {5000, 6000, "Clean."}},
         2},
        {"broken first cue",
         "1\n00:00:0x,000 --> 00:00:02,000\nLost.\n\n2\n00:00:03,000 --> 00:00:04,000\nKept.\n",
         {{3000, 4000, "Kept."}},
         1},
        {"a number inside a cue's text stays",
         "1\n00:00:01,000 --> 00:00:02,000\nThe year\n1984\nis back.\n",
         {{1000, 2000, "The year\n1984\nis back."}},
         0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(LoadBytes(QByteArray(c.mContent), "damaged.srt"), 0) << c.mName;
        EXPECT_EQ(Items(), c.mItems) << c.mName;
        // In "orphan number and text", the cue numbered 2 that lost its timing line and the lone
        // "4" at the end both count, giving 2. "Third." is not joined to the text before it.
        EXPECT_EQ(m_Loader->GetDamagedItemCount(), c.mDamaged) << c.mName;
    }
    // A clean file after a damaged one reports no damage.
    ASSERT_EQ(LoadBytes("1\n00:00:01,000 --> 00:00:02,000\nFine.\n", "clean.srt"), 0);
    // The count belongs to the last Load only; a clean file read after the damaged ones reports 0.
    EXPECT_EQ(m_Loader->GetDamagedItemCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Character sets

const char kSrtTemplate[] = "1\n00:00:01,000 --> 00:00:02,000\n%1\n\n2\n00:00:03,000 --> 00:00:04,000\n%2\n";

// One file in one character set: two lines are put into kSrtTemplate, converted from UTF-8 by
// iconv, and expected back unchanged as UTF-16.
struct SCharSetCase {
    const char* mName;
    const char* mCharSet; // iconv name the fixture is written in
    const char* mLine1;
    const char* mLine2;
    const char* mPrefix;   // bytes put before the text (a byte-order mark), may be empty
    const char* mArgument; // the Load argument, may be empty
};

void PrintTo(const SCharSetCase& a_Case, std::ostream* a_Os) { *a_Os << a_Case.mName; }

class CaptionFeedCharSetTest : public CaptionFeedTest, public ::testing::WithParamInterface<SCharSetCase> {};

// Both windows-1251 and KOI8-R use these same two sentences, so the two code pages must give back
// identical text.
const char kRussian1[] = "Мы пойдём в кино завтра вечером, если погода будет хорошей и никто не заболеет.";
const char kRussian2[] = "Она сказала, что поезд опаздывает на полчаса, поэтому нам придётся подождать на вокзале.";

// Cases with an empty mArgument leave the choice to detection; the "WithoutBom" UTF-16 cases
// require the engine to recognise UTF-16 with no mark at all.
const SCharSetCase kCharSets[] = {
    {"Utf8", "UTF-8", "Grüße, naïve café", "日本語のテキスト", "", ""},
    {"Utf8Bom", "UTF-8", "Grüße", "中文字幕", "\xEF\xBB\xBF", ""},
    {"Utf16LeBom", "UTF-16LE", "Grüße 😀", "中文字幕", "\xFF\xFE", ""},
    {"Utf16BeBom", "UTF-16BE", "Grüße 😀", "中文字幕", "\xFE\xFF", ""},
    {"Gb18030", "GB18030", "我们明天晚上去看电影，如果天气好的话。", "她说火车晚点半个小时，所以我们得在车站等一会儿。",
     "", ""},
    {"Big5", "BIG5", "我們明天晚上去看電影，如果天氣好的話。", "她說火車晚點半個小時，所以我們得在車站等一會兒。", "",
     ""},
    {"ShiftJis", "SHIFT_JIS", "明日の夜、天気が良ければ映画を見に行きましょう。",
     "電車が三十分遅れているので、駅で待たなければなりません。", "", ""},
    {"EucKr", "EUC-KR", "내일 저녁에 날씨가 좋으면 영화를 보러 갑시다.",
     "기차가 삼십 분 늦어서 역에서 기다려야 합니다.", "", ""},
    {"Windows1251", "WINDOWS-1251", kRussian1, kRussian2, "", ""},
    {"Koi8r", "KOI8-R", kRussian1, kRussian2, "", ""},
    {"Windows1252", "WINDOWS-1252", "Ça coûte très cher, garçon — où est la bière?", "Déjà vu à l'hôtel, naïve élève.",
     "", ""},
    // Short files in legacy code pages, as one or two lines of a film's subtitles are.
    {"Windows1250Czech", "WINDOWS-1250", "Přeji vám hezký večer…", "„Děkuji, pane.“", "", ""},
    {"Windows1250Polish", "WINDOWS-1250", "Nie wiem, co powiedzieć.", "Żółw – i już.", "", ""},
    {"Windows1250Hungarian", "WINDOWS-1250", "Köszönöm szépen!", "Jó éjszakát, erőd van.", "", ""},
    {"Windows1251Short", "WINDOWS-1251", "Привет…", "– Как дела?", "", ""},
    {"Windows1253Greek", "WINDOWS-1253", "Άντε, γεια σου…", "«Ευχαριστώ».", "", ""},
    {"Windows1254Turkish", "WINDOWS-1254", "Nasılsın?", "– Teşekkür ederim, İyiyim…", "", ""},
    {"Windows1255Hebrew", "WINDOWS-1255", "שלום…", "– מה שלומך?", "", ""},
    {"Windows1256Arabic", "WINDOWS-1256", "مرحبا…", "كيف حالك؟", "", ""},
    {"Windows1257Lithuanian", "WINDOWS-1257", "Ačiū…", "– Labas vakaras, žinau.", "", ""},
    {"Windows1257Latvian", "WINDOWS-1257", "Paldies, draugs… Šodien ir ļoti auksts.", "Labvakar, kā tev iet?", "", ""},
    {"Windows1258Vietnamese", "WINDOWS-1258", "Xin chào…", "– Cảm ơn bạn, được rồi.", "", ""},
    {"Cp874Thai", "CP874", "สวัสดีครับ…", "– ขอบคุณ", "", ""},
    {"Windows1252Short", "WINDOWS-1252", "C’est très bien…", "– Ça va? Où?", "", ""},
    {"Windows1252German", "WINDOWS-1252", "Schöne Grüße.", "Tschüß!", "", ""},
    {"Utf16LeWithoutBom", "UTF-16LE", "Grüße", "Привет", "", ""},
    {"Utf16BeWithoutBom", "UTF-16BE", "日本語", "Ελληνικά", "", ""},
    // uchardet cannot tell the Latin code pages apart: the caller's name decides.
    {"ArgumentOverridesDetection", "ISO-8859-2", "Žluťoučký kůň úpěl ďábelské ódy.", "Příliš žluťoučký kůň.", "",
     "ISO-8859-2"},
};

// Film dialogue as legacy files hold it: real sentences in the code page of their language, and
// English, German, French and Spanish lines with few accented letters (English with a single
// borrowed word), all left to the detection.
const SCharSetCase kLegacySentences[] = {
    {"Russian", "WINDOWS-1251", "Я не знаю, где он сейчас, но мы его найдём.",
     "Закрой дверь и выключи свет, пожалуйста.", "", ""},
    {"Ukrainian", "WINDOWS-1251", "Ми повернемося додому ввечері, якщо не буде дощу.",
     "Він сказав, що їхній потяг запізнюється на годину.", "", ""},
    {"Bulgarian", "WINDOWS-1251", "Не мога да повярвам, че това наистина се случи.",
     "Ще се видим утре сутринта пред училището.", "", ""},
    {"Greek", "WINDOWS-1253", "Δεν ξέρω τι να πω, αλλά θα προσπαθήσω αύριο.", "Κλείσε την πόρτα και έλα να φάμε μαζί.",
     "", ""},
    {"Hebrew", "WINDOWS-1255", "אני לא יודע איפה הוא עכשיו, אבל נמצא אותו.", "תסגור את הדלת ותכבה את האור, בבקשה.", "",
     ""},
    {"Arabic", "WINDOWS-1256", "لا أعرف أين هو الآن، لكننا سنجده.", "أغلق الباب وأطفئ النور من فضلك.", "", ""},
    {"Thai", "CP874", "ฉันไม่รู้ว่าเขาอยู่ที่ไหนตอนนี้ แต่เราจะหาเขาให้เจอ", "ช่วยปิดประตูและปิดไฟด้วยนะ", "", ""},
    {"Czech", "WINDOWS-1250", "Nevím, kde teď je, ale najdeme ho.", "Zavři dveře a zhasni světlo, prosím.", "", ""},
    {"Polish", "WINDOWS-1250", "Nie wiem, gdzie on teraz jest, ale go znajdziemy.",
     "Zamknij drzwi i zgaś światło, proszę.", "", ""},
    {"Hungarian", "WINDOWS-1250", "Nem tudom, hol van most, de megtaláljuk.",
     "Csukd be az ajtót és kapcsold le a villanyt.", "", ""},
    {"Romanian", "WINDOWS-1250", "Nu văd unde este acum, dar îl vom găsi.",
     "Închide bine fereastra, te rog, până mâine.", "", ""},
    {"Croatian", "WINDOWS-1250", "Ne znam gdje je sada, ali naći ćemo ga.",
     "Čekaj, što se događa? Zatvori vrata, molim te.", "", ""},
    {"Slovak", "WINDOWS-1250", "Neviem, kde je teraz, ale nájdeme ho.", "Zatvor dvere a zhasni svetlo, prosím ťa.", "",
     ""},
    {"Turkish", "WINDOWS-1254", "Şu anda nerede olduğunu bilmiyorum ama onu bulacağız.",
     "Kapıyı kapat ve ışığı söndür lütfen.", "", ""},
    {"Lithuanian", "WINDOWS-1257", "Nežinau, kur jis dabar yra, bet mes jį surasime.",
     "Uždaryk duris ir išjunk šviesą.", "", ""},
    {"Latvian", "WINDOWS-1257", "Es nezinu, kur viņš tagad ir, bet mēs viņu atradīsim.",
     "Aizver durvis un izslēdz gaismu, lūdzu.", "", ""},
    // Only long vowels, which the Western code page reads as French letters (â ç î).
    {"LatvianLongVowels", "WINDOWS-1257", "Labrīt, Anna! Es tevi meklēju visur.", "Tas ir mans brālis, ejam mājās.", "",
     ""},
    // Ukrainian in KOI8-U, whose letters і ї є ґ are box-drawing signs in KOI8-R.
    {"UkrainianKoi8u", "KOI8-U", "Залізничний вокзал відкриється о дев'ятій.", "Ґанок їхнього будинку, Європа.", "",
     ""},
    {"Estonian", "WINDOWS-1257", "Ma ei tea, kus ta praegu on, aga me leiame ta üles.",
     "Pane uks kinni ja kustuta tuli, palun. Šokolaad on köögis.", "", ""},
    {"Vietnamese", "WINDOWS-1258", "Tôi không biết bây giờ anh ấy ở đâu.", "Làm ơn đóng cửa và tắt đèn.", "", ""},
    {"GermanFewAccents", "WINDOWS-1252", "Ich weiß nicht, wo er jetzt ist, aber wir finden ihn.",
     "Mach bitte die Tür zu und das Licht aus.", "", ""},
    {"FrenchFewAccents", "WINDOWS-1252", "Je ne sais pas où il est maintenant, mais nous allons le trouver.",
     "Ferme la porte et va dormir, mon ami.", "", ""},
    // Every accented letter here is a Latvian one in windows-1257.
    {"FrenchCedillasAndCircumflexes", "WINDOWS-1252", "Garçon, ça coûte trop.", "Il dîne au château ce soir.", "", ""},
    {"SpanishFewAccents", "WINDOWS-1252", "No sé dónde está ahora, pero lo vamos a encontrar.",
     "Cierra la puerta y apaga la luz, por favor.", "", ""},
    {"EnglishSenor", "WINDOWS-1252", "Good evening, Señor, your table is ready.", "Please follow me to the terrace.",
     "", ""},
    {"EnglishFacade", "WINDOWS-1252", "The façade of the old bank was painted white.", "Nobody lives there any more.",
     "", ""},
    {"EnglishJalapeno", "WINDOWS-1252", "He put a whole jalapeño on his burger.", "Then he asked for more water.", "",
     ""},
    {"EnglishCafe", "WINDOWS-1252", "Meet me at the café at noon.", "Bring the papers with you.", "", ""},
    {"EnglishNaive", "WINDOWS-1252", "Don't be so naïve about him.", "He has lied to us before.", "", ""},
    {"EnglishResume", "WINDOWS-1252", "Send me your résumé by Friday.", "We will call you next week.", "", ""},
    {"EnglishFiancee", "WINDOWS-1252", "This is my fiancée, Laura.", "We are getting married in June.", "", ""},
    {"EnglishPinata", "WINDOWS-1252", "The kids broke the piñata in five minutes.", "Candy was everywhere.", "", ""},
    {"EnglishCliche", "WINDOWS-1252", "That line is such a cliché.", "Write something better.", "", ""},
    {"EnglishDejaVu", "WINDOWS-1252", "I have a strange feeling of déjà vu.", "We have been here before.", "", ""},
    {"EnglishCremeBrulee", "WINDOWS-1252", "For dessert we have crème brûlée.", "It is the best in town.", "", ""},
    {"EnglishZoe", "WINDOWS-1252", "Zoë is waiting for you outside.", "Take your coat, it is cold.", "", ""},
    {"EnglishUber", "WINDOWS-1252", "He thinks he is some kind of über genius.", "He is not.", "", ""},
    {"EnglishPokemon", "WINDOWS-1252", "My son wants another Pokémon card.", "That makes fifty of them.", "", ""},
    {"EnglishElNino", "WINDOWS-1252", "El Niño brought the rain early this year.", "The farmers are worried.", "", ""},
    {"EnglishDoppelganger", "WINDOWS-1252", "I saw your doppelgänger at the station.", "He even wore your hat.", "",
     ""},
    {"EnglishSmorgasbord", "WINDOWS-1252", "The hotel served a huge smörgåsbord.", "We ate far too much.", "", ""},
    {"EnglishSaoPaulo", "WINDOWS-1252", "Our flight to São Paulo leaves at nine.", "Do not be late again.", "", ""},
    {"EnglishBjork", "WINDOWS-1252", "She sings like Björk on a good day.", "Everyone went quiet.", "", ""},
    {"EnglishAngstrom", "WINDOWS-1252", "The gap is less than one ångström wide.", "You cannot see it.", "", ""},
    {"EnglishTouche", "WINDOWS-1252", "Touché, you win this round.", "But the game is not over.", "", ""},
    {"EnglishEntree", "WINDOWS-1252", "The entrée was cold when it arrived.", "I sent it back.", "", ""},
    {"EnglishSenorita", "WINDOWS-1252", "Thank you, señorita, that is very kind.", "I will remember it.", "", ""},
    {"EnglishProtege", "WINDOWS-1252", "She was his protégé for ten years.", "Now she runs the company.", "", ""},
};

// Builds the SubRip file in UTF-8, converts it to the case's character set and loads it. Both cues
// must come back at their template times, 1000 to 2000 and 3000 to 4000 ms.
TEST_P(CaptionFeedCharSetTest, ReadsTheTextInUtf16)
{
    const SCharSetCase& c = GetParam();
    // The two-argument QString::arg fills %1 and %2 in one pass, so a marker-like sequence inside
    // a line is never replaced again.
    const QByteArray utf8 =
        QString::fromUtf8(kSrtTemplate).arg(QString::fromUtf8(c.mLine1), QString::fromUtf8(c.mLine2)).toUtf8();
    // mPrefix is put in front of iconv's output unconverted, so the byte-order mark appears
    // exactly as given and only in the BOM cases.
    const QByteArray bytes = QByteArray(c.mPrefix) + Encode(utf8, c.mCharSet);
    ASSERT_EQ(LoadBytes(bytes, "x.srt", QString::fromUtf8(c.mArgument)), 0);
    // The expected text is the UTF-8 source lines themselves, so the engine must undo the
    // conversion exactly, with no lost or replaced letters.
    const std::vector<SItem> expected = {{1000, 2000, QString::fromUtf8(c.mLine1)},
                                         {3000, 4000, QString::fromUtf8(c.mLine2)}};
    EXPECT_EQ(Items(), expected);
}

// Both tables run through the same test. gtest adds the CharSets or LegacySentences prefix, so
// each mName only needs to be unique within its own table.
INSTANTIATE_TEST_SUITE_P(CharSets, CaptionFeedCharSetTest, ::testing::ValuesIn(kCharSets),
                         [](const ::testing::TestParamInfo<SCharSetCase>& a_Info) {
                             return std::string(a_Info.param.mName);
                         });
INSTANTIATE_TEST_SUITE_P(LegacySentences, CaptionFeedCharSetTest, ::testing::ValuesIn(kLegacySentences),
                         [](const ::testing::TestParamInfo<SCharSetCase>& a_Info) {
                             return std::string(a_Info.param.mName);
                         });

// Cue 2 holds bytes that are not valid UTF-8 in a file that is UTF-8 everywhere else. That cue
// must keep its 3000 to 4000 ms time and read as windows-1252 text, while the cues around it stay
// UTF-8.
TEST_F(CaptionFeedTest, CueThatDoesNotConvertKeepsItsTimeWithItsTextReadAsWindows1252)
{
    // UTF-8 throughout except one cue in windows-1252: FFmpeg alone would drop that cue.
    const QByteArray bytes = QByteArray("1\n00:00:01,000 --> 00:00:02,000\nGr\xC3\xBC\xC3\x9F"
                                        "e\n\n") +
                             "2\n00:00:03,000 --> 00:00:04,000\nCaf\xE9 cr\xE8me\n\n" +
                             "3\n00:00:05,000 --> 00:00:06,000\n\xE6\x97\xA5\xE6\x9C\xAC\n";
    // No character-set argument is given, so detection must still settle on UTF-8 for the file
    // despite the one cue that does not convert.
    ASSERT_EQ(LoadBytes(bytes, "mixed.srt"), 0);
    const std::vector<SItem> expected = {{1000, 2000, QString::fromUtf8("Grüße")},
                                         {3000, 4000, QString::fromUtf8("Café crème")},
                                         {5000, 6000, QString::fromUtf8("日本")}};
    EXPECT_EQ(Items(), expected);
}

// The file is GB18030 apart from an appended third cue whose first byte is not valid there. The
// expectation reads that byte as the euro sign of windows-1252, while the GB18030 cues before it
// must still read as Chinese.
TEST_F(CaptionFeedTest, LineThatIsNotInTheDetectedCharSetIsReadAsWindows1252)
{
    const QByteArray gb = Encode(QString::fromUtf8(kSrtTemplate)
                                     .arg(QString::fromUtf8("我们明天晚上去看电影，如果天气好的话。"),
                                          QString::fromUtf8("她说火车晚点半个小时，所以我们得在车站等一会儿。"))
                                     .toUtf8(),
                                 "GB18030");
    // The appended text starts with a newline, so the new cue follows the last template cue after
    // a blank line.
    ASSERT_EQ(LoadBytes(gb + "\n3\n00:00:05,000 --> 00:00:06,000\n\x80 5\n", "gb.srt"), 0);
    // A count of 3 shows the cue that did not convert was kept rather than dropped.
    ASSERT_EQ(m_Loader->GetItemCount(), 3);
    EXPECT_EQ(QString::fromUtf16(m_Loader->GetItemText(1)),
              QString::fromUtf8("她说火车晚点半个小时，所以我们得在车站等一会儿。"));
    EXPECT_EQ(QString::fromUtf16(m_Loader->GetItemText(2)), QString::fromUtf8("€ 5"));
    // The cue read through the fallback keeps its own 5000 ms begin time.
    EXPECT_EQ(m_Loader->GetItemBeginMs(2), 5000);
}

// A name that matches no known character set does not fail the load: detection takes over, and
// "Grüße" reads back intact.
TEST_F(CaptionFeedTest, UnknownCharSetArgumentFallsBackToDetection)
{
    ASSERT_EQ(LoadBytes(QString::fromUtf8(kSrtTemplate).arg("Grüße", "x").toUtf8(), "y.srt", "NO-SUCH-CHARSET"), 0);
    ASSERT_EQ(m_Loader->GetItemCount(), 2);
    EXPECT_EQ(QString::fromUtf16(m_Loader->GetItemText(0)), QString::fromUtf8("Grüße"));
}

// ---------------------------------------------------------------------------------------------
// Errors and the loader's state

TEST_F(CaptionFeedTest, ErrorsGiveTheirCodeAndLeaveNoItems)
{
    // A good load comes first, so the failures after it can be seen to clear the earlier item.
    ASSERT_EQ(LoadBytes("1\n00:00:01,000 --> 00:00:02,000\nx\n", "ok.srt"), 0);
    ASSERT_EQ(m_Loader->GetItemCount(), 1);

    const QString missing = m_Dir.path() + "/missing.srt";
    // A failed Load leaves no items, not the ones kept from the previous file.
    EXPECT_EQ(m_Loader->Load(U16(missing), u""), kTxtSubErr_NoInputFile);
    EXPECT_EQ(m_Loader->GetItemCount(), 0);

    // A folder, an empty path and null pointers each give kTxtSubErr_NoInputFile instead of a
    // crash, whether the character-set argument is empty or null.
    EXPECT_EQ(m_Loader->Load(U16(m_Dir.path()), u""), kTxtSubErr_NoInputFile); // a folder
    EXPECT_EQ(m_Loader->Load(u"", nullptr), kTxtSubErr_NoInputFile);
    EXPECT_EQ(m_Loader->Load(nullptr, nullptr), kTxtSubErr_NoInputFile);

    // Each of these files exists but yields no cue, so Load must report kTxtSubErr_Parse instead
    // of success with an empty list.
    struct SBad {
        const char* mName;
        QByteArray mBytes;
    } const bad[] = {
        {"empty.srt", QByteArray()},
        {"blank.srt", QByteArray("\r\n \n\t\n")},
        {"prose.txt", QByteArray("Just some text\nwithout any times.\n")},
        {"zeros.srt", QByteArray(4096, '\0')},
        // A format recognised but not one cue in it: nothing was read.
        {"header.ass", QByteArray("[Script Info]\nTitle: x\n\n[Events]\nFormat: Layer, Start, End, Style, Name, "
                                  "MarginL, MarginR, MarginV, Effect, Text\n"
                                  "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,note\n")},
        {"header.vtt", QByteArray("WEBVTT\n\n")},
    };
    // The same loader is used every round, so each failure must also leave the item count at 0.
    for (const SBad& b : bad) {
        EXPECT_EQ(LoadBytes(b.mBytes, b.mName), kTxtSubErr_Parse) << b.mName;
        EXPECT_EQ(m_Loader->GetItemCount(), 0) << b.mName;
    }
}

// Timed cues that hold no text (an empty Dialogue, a drawing) make a file without subtitles,
// not a file that cannot be read.
TEST_F(CaptionFeedTest, CuesWithoutTextLoadAsAFileWithoutSubtitles)
{
    // Unlike header.ass in the error test, these files hold a timed Dialogue line. Load therefore
    // returns 0 with zero items instead of kTxtSubErr_Parse.
    const QByteArray events = "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, "
                              "Name, MarginL, MarginR, MarginV, Effect, Text\n";
    const char* const dialogues[] = {
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\n",
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\p1}m 0 0 l 100 0 100 100{\\p0}\n",
    };
    for (const char* dialogue : dialogues) {
        SCOPED_TRACE(dialogue);
        // Each round first loads one SubRip item, so the zero count after the ASS load proves the
        // old item was replaced, not just that nothing was added.
        ASSERT_EQ(LoadBytes("1\n00:00:01,000 --> 00:00:02,000\nx\n", "ok.srt"), 0);
        EXPECT_EQ(LoadBytes(events + dialogue, "empty.ass"), 0);
        EXPECT_EQ(m_Loader->GetItemCount(), 0);
    }
}

TEST_F(CaptionFeedTest, LoadReplacesEarlierItemsAndClearEmpties)
{
    // These SubRip cues have neither numbers nor blank lines between them, yet two items must
    // still come back.
    ASSERT_EQ(LoadBytes("00:00:01,000 --> 00:00:02,000\na\n00:00:03,000 --> 00:00:04,000\nb\n", "1.srt"), 0);
    ASSERT_EQ(m_Loader->GetItemCount(), 2);
    // The second load has one cue, and Items must show only that cue; both earlier items are gone.
    ASSERT_EQ(LoadBytes("00:00:07,000 --> 00:00:08,000\nc\n", "2.srt"), 0);
    const std::vector<SItem> expected = {{7000, 8000, "c"}};
    EXPECT_EQ(Items(), expected);
    // Out-of-range indexes answer harmlessly.
    EXPECT_EQ(m_Loader->GetItemBeginMs(5), 0);
    EXPECT_EQ(QString::fromUtf16(m_Loader->GetItemText(-1)), QString());
    // Clear empties the list without a new Load.
    m_Loader->Clear();
    EXPECT_EQ(m_Loader->GetItemCount(), 0);
}

TEST_F(CaptionFeedTest, HugeCueOfUnclosedBracesLoads)
{
    // Each unclosed "{" once made the markup cleaner search the rest of the cue: hours for a
    // damaged file of a few megabytes.
    const QByteArray braces(4 * 1024 * 1024, '{');
    // Each file is 4 MiB. The ASS case holds 4 * 1024 * 1024 "{" bytes in one Dialogue. The SubRip
    // case holds 2 * 1024 * 1024 copies of the two bytes "{\" in one cue.
    struct SCase {
        const char* mName;
        QByteArray mBytes;
    } const cases[] = {
        {"braces.ass", "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                       "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," +
                           braces + "x\n"},
        {"braces.srt", "1\n00:00:01,000 --> 00:00:02,000\n" + QByteArray("{\\").repeated(2 * 1024 * 1024) + "x\n"},
    };
    for (const SCase& c : cases) {
        ASSERT_EQ(LoadBytes(c.mBytes, c.mName), 0) << c.mName;
        ASSERT_EQ(m_Loader->GetItemCount(), 1) << c.mName;
        EXPECT_EQ(m_Loader->GetItemBeginMs(0), 1000) << c.mName;
        // Only the trailing "x" is checked. It must survive the markup cleaning, and the cue must
        // keep its 1000 ms begin.
        EXPECT_TRUE(QString::fromUtf16(m_Loader->GetItemText(0)).endsWith("x")) << c.mName;
    }
}

TEST_F(CaptionFeedTest, BinaryGarbageGivesACodeNotACrash)
{
    // The fixed seed makes the same 20 files on every run, so a failure can be repeated. Sizes run
    // from 1 to 5000 bytes, because random() % 5000 gives 0 to 4999.
    std::mt19937 random(28);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(1 + random() % 5000, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        // A ".bin" name gives no format hint, so only the content can be judged. Either success or
        // kTxtSubErr_Parse passes; any other code fails.
        const int code = LoadBytes(bytes, QString("garbage%1.bin").arg(round));
        EXPECT_TRUE(code == 0 || code == kTxtSubErr_Parse) << code;
    }
}

TEST_F(CaptionFeedTest, DamagedCopiesOfEveryFormatLoadWithoutCrashing)
{
    // The fixed seed fixes the damage. Each format gets 40 rounds, 10 of each of the four kinds
    // chosen by round % 4, and every round starts again from the undamaged content.
    std::mt19937 random(108);
    for (const SFormatCase& c : kFormats) {
        const QByteArray original(c.mContent);
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes = original;
            switch (round % 4) {
            case 0: // truncated
                // random() % size is at most size - 1, so at least one byte is cut and the file
                // may end up empty.
                bytes.truncate(random() % bytes.size());
                break;
            case 1: // bytes overwritten
                for (int i = 0; i < 4; ++i)
                    bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random());
                break;
            case 2: // a line repeated many times
                // The tail from a random point to the end is appended 50 times, so cues or header
                // lines repeat many times over.
                bytes += bytes.mid(random() % bytes.size()).repeated(50);
                break;
            default: // digits made huge
                // About a third of the digits become '9', and then every '9', old or new, becomes
                // eleven nines. A time such as 00:00:01,000 can thus turn into numbers far beyond
                // what an int of milliseconds holds.
                for (char& ch : bytes)
                    if (ch >= '0' && ch <= '9' && random() % 3 == 0)
                        ch = '9';
                bytes.replace("9", "99999999999");
                break;
            }
            const int code = LoadBytes(bytes, QString::fromUtf8(c.mFile));
            EXPECT_TRUE(code == 0 || code == kTxtSubErr_Parse) << c.mName << " round " << round;
            // Whatever loads must still keep the loader's rules: no negative begin, no end before
            // its begin, and items sorted by begin time.
            for (int i = 0; i < m_Loader->GetItemCount(); ++i) {
                EXPECT_GE(m_Loader->GetItemBeginMs(i), 0);
                EXPECT_LE(m_Loader->GetItemBeginMs(i), m_Loader->GetItemEndMs(i));
                if (i > 0) {
                    EXPECT_LE(m_Loader->GetItemBeginMs(i - 1), m_Loader->GetItemBeginMs(i));
                }
            }
        }
    }
}

} // namespace
