// Texts of the engine and material status codes, their translation contexts, and the report
// of a failed engine load.
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/DllLoadErrReport.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "support/MsgBoxWatcher.h"
#include "support/TaggingTranslator.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <map>

namespace {

// One entry per text getter; kMtrl and kMtrlV1 share their code range but give different texts for
// most of its codes.
enum Family { kDllLoad, kAudio, kConvert, kTxtSub, kVobSub, kDVDRip, kMtrl, kMtrlV1 };

// Only the dll load, audio and material getters take the name; for the other families it is
// ignored.
QString TextOf(Family f, int code, const QString& name)
{
    using namespace CErrorProcessing;
    switch (f) {
    case kDllLoad:
        return GetDllLoadErrText(code, name);
    case kAudio:
        return GetAudioErrText(code, name);
    case kConvert:
        return GetConvertErrText(code);
    case kTxtSub:
        return GetTxtSubErrText(code);
    case kVobSub:
        return GetVobSubErrText(code);
    case kDVDRip:
        return GetDVDRipErrText(code);
    case kMtrl:
        return GetMtrlErrText(code, name);
    case kMtrlV1:
        return GetMtrlV1ErrText(code, name);
    }
    // Reached only for a value outside the enum; the empty text is what the tests expect for a
    // code without a text.
    return QString();
}

// One row of kTexts: the getter family, the status code, the translation context the text must be
// looked up in, and the source text with %1 where the name goes.
struct TextCase {
    Family family;
    int code;
    const char* context;
    const char* text;
};

// Every code that has a text. The texts are translation keys: misspellings are kept.
const TextCase kTexts[] = {
    {kDllLoad, 0x10100001, "QtAppDll", "Cannot load dll \"%1\"!\n"},
    {kDllLoad, 0x10100002, "QtAppDll", "Incorrect version of dll \"%1\"!\n"},
    {kDllLoad, 0x10100003, "QtAppDll", "Canot get interface \"%1\"!\n"},
    {kAudio, 0x20000000, "CErrorProcessing", "Unknown error!"},
    {kAudio, 0x20000001, "CErrorProcessing", "Cannot find the audio file:\n  \"%1\"!"},
    {kAudio, 0x20000002, "CErrorProcessing", "Alloc momery error!"},
    {kAudio, 0x20000003, "CErrorProcessing", "Audio file haven't opened!"},
    {kAudio, 0x20000004, "CErrorProcessing", "Cannot play!"},
    {kAudio, 0x20000005, "CErrorProcessing", "Cannot support this type of audio file:\n  \"%1\"!"},
    {kAudio, 0x20000006, "CErrorProcessing", "No wave device exit, please install a sound card & its driver!"},
    {kAudio, 0x20000007, "CErrorProcessing", "Cannot open the default wave out device!"},
    {kConvert, 0x3000001, "TFFmpeg", "TranscodeKit: Internal error."},
    {kConvert, 0x3000002, "TFFmpeg", "TranscodeKit: Cannot open input file."},
    {kConvert, 0x3000003, "TFFmpeg", "TranscodeKit: Unupported file formate."},
    {kConvert, 0x3000004, "TFFmpeg", "TranscodeKit: Unknown codec."},
    {kConvert, 0x3000005, "TFFmpeg", "TranscodeKit: Invalid codec type."},
    {kConvert, 0x3000006, "TFFmpeg", "TranscodeKit: Cannot find input stream."},
    {kConvert, 0x3000007, "TFFmpeg", "TranscodeKit: Cannot find input audio track."},
    {kConvert, 0x3000008, "TFFmpeg", "TranscodeKit: Cannot find decoder."},
    {kConvert, 0x3000009, "TFFmpeg", "TranscodeKit: Cannot open decoder."},
    {kConvert, 0x300000a, "TFFmpeg", "TranscodeKit: Failed to decode audio."},
    {kConvert, 0x300000b, "TFFmpeg", "TranscodeKit: Cannot find output format."},
    {kConvert, 0x300000c, "TFFmpeg", "TranscodeKit: Cannot create audio file."},
    {kConvert, 0x300000d, "TFFmpeg", "TranscodeKit: Cannot init resample context."},
    {kConvert, 0x300000e, "TFFmpeg", "TranscodeKit: Cannot convert sample format."},
    {kConvert, 0x300000f, "TFFmpeg", "TranscodeKit: Write file error."},
    {kConvert, 0x3000010, "TFFmpeg", "TranscodeKit: Unsupported output codec."},
    {kConvert, 0x3000011, "TFFmpeg", "TranscodeKit: Cannot open output codec."},
    {kConvert, 0x3000012, "TFFmpeg", "TranscodeKit: No input stream for one output stream."},
    {kConvert, 0x3000013, "TFFmpeg", "TranscodeKit: Decoding error."},
    {kTxtSub, 0x40000, "CErrorProcessing", "Unknown error!"},
    {kTxtSub, 0x40001, "CErrorProcessing", "Have no input file!"},
    {kTxtSub, 0x40002, "CErrorProcessing", "Parsing subtitle file error!"},
    {kVobSub, 0x40000, "TVobSubLoader", "Unknown error."},
    {kVobSub, 0x40001, "TVobSubLoader", "Internal dll error."},
    {kVobSub, 0x40002, "TVobSubLoader", "Have no input file."},
    {kVobSub, 0x40003, "TVobSubLoader", "Open .idx file error."},
    {kVobSub, 0x40004, "TVobSubLoader", "Open .sub file error."},
    {kVobSub, 0x40005, "TVobSubLoader", "Open .ifo file error."},
    {kVobSub, 0x40006, "TVobSubLoader", "Parse .idx file error."},
    {kVobSub, 0x40007, "TVobSubLoader", "Cannot load unrar.dll."},
    {kVobSub, 0x40008, "TVobSubLoader", "unrar.dll is invalid"},
    {kVobSub, 0x40009, "TVobSubLoader", "Cannot open .rar file."},
    {kVobSub, 0x4000a, "TVobSubLoader", "Cannot process .rar file."},
    {kDVDRip, 0x41000, "TDVDRipper", "Unknown error."},
    {kDVDRip, 0x41002, "TDVDRipper", "Programming bug."},
    {kDVDRip, 0x41003, "TDVDRipper", "No disc found\n Put DVD disc into drive, click SearchDVD button again."},
    {kDVDRip, 0x41004, "TDVDRipper", "Cannot unlock disc with aspi."},
    {kDVDRip, 0x41005, "TDVDRipper", "Some files are still locked. Try to unlock with a player."},
    {kDVDRip, 0x41006, "TDVDRipper", "Cannot find any file."},
    {kDVDRip, 0x41007, "TDVDRipper",
     "Cannot open some file. Maybe those files are still locked. Try to unlock with a player."},
    {kDVDRip, 0x41008, "TDVDRipper",
     "Cannot read some file. Maybe those files are still locked. Try to unlock with a player."},
    {kDVDRip, 0x41009, "TDVDRipper", "Search path is not a valid dvd path."},
    {kDVDRip, 0x4100a, "TDVDRipper", "No vts path. Please search dvd path first."},
    {kDVDRip, 0x4100c, "TDVDRipper", "Invalid ifo file name."},
    {kDVDRip, 0x4100d, "TDVDRipper", "Cannot open ifo file."},
    {kDVDRip, 0x4100e, "TDVDRipper", "Ifo file format error."},
    {kDVDRip, 0x4100f, "TDVDRipper", "No .vob file found under this folder."},
    {kDVDRip, 0x41010, "TDVDRipper", "Cannot open vob file."},
    {kDVDRip, 0x41011, "TDVDRipper", "Cannot read vob file. The disk might be corrupted."},
    {kDVDRip, 0x41012, "TDVDRipper", "Invalid PGC index for ripping."},
    {kDVDRip, 0x41013, "TDVDRipper", "Invalid angle index for ripping."},
    {kDVDRip, 0x41014, "TDVDRipper", "No language ID selected."},
    {kDVDRip, 0x41015, "TDVDRipper", "No vobcell selected."},
    {kDVDRip, 0x41016, "TDVDRipper", "Cannot open the audio out file."},
    {kDVDRip, 0x41017, "TDVDRipper", "Cannot write audio data to file."},
    {kDVDRip, 0x41018, "TDVDRipper", "Cannot find vob key. Please use another DVD ripping software"},
    {kDVDRip, 0x41019, "TDVDRipper", "Bad sector header encounted. Disc is corrupted."},
    {kDVDRip, 0x4101a, "TDVDRipper", "It is not a valid DVD-Video disk."},
    {kDVDRip, 0x4101b, "TDVDRipper", "Cannot save idx/sub file."},
    {kDVDRip, 0x4101c, "TDVDRipper", "No vob subtitles exists."},
    {kMtrl, 0x10000002, "CErrorProcessing", "Incorrect directory \"%1\"!"},
    {kMtrlV1, 0x10000002, "CErrorProcessing", "Incorrect directory \"%1\"!"},
    {kMtrl, 0x10000003, "CErrorProcessing", "Unknown error to open \"%1\"!"},
    {kMtrlV1, 0x10000003, "CErrorProcessing", "Unknown error to open \"%1\"!"},
    {kMtrl, 0x10000004, "CErrorProcessing", "\"%1.mf2\" donot exist!"},
    {kMtrlV1, 0x10000004, "CErrorProcessing", "\"%1.mtf\" donot exist!"},
    {kMtrl, 0x10000005, "CErrorProcessing", "\"%1.mf2\" is unreadable!"},
    {kMtrlV1, 0x10000005, "CErrorProcessing", "\"%1.mtf\" is unreadable!"},
    {kMtrl, 0x10000006, "CErrorProcessing", "\"%1.mf2\" is unwritable, make sure learning materials in hard disk!"},
    {kMtrlV1, 0x10000006, "CErrorProcessing", "\"%1.mtf\" is unwritable, make sure learning materials in hard disk!"},
    {kMtrl, 0x10000007, "CErrorProcessing", "Cannot open \"%1.mf2\"!"},
    {kMtrlV1, 0x10000007, "CErrorProcessing", "Cannot open \"%1.mtf\"!"},
    {kMtrlV1, 0x10000008, "CErrorProcessing", "Loading \"%1.mtf\" error!"},
    {kMtrl, 0x10000009, "CErrorProcessing", "Loading \"%1.mf2\" error!"},
    {kMtrl, 0x1000000a, "CErrorProcessing", "\"%1.mf2\" format error!"},
    {kMtrlV1, 0x1000000a, "CErrorProcessing", "\"%1.mtf\" format error!"},
    {kMtrl, 0x1000000b, "CErrorProcessing", "Cannot parse this version of .mtf file.\nPlease update this software"},
    {kMtrlV1, 0x1000000b, "CErrorProcessing",
     "This version cannot parse higher version of .mtf file.\nPlease update this software"},
    {kMtrl, 0x1000000c, "CErrorProcessing", "Open \"%1.mf2\" for writing error!"},
    {kMtrlV1, 0x1000000c, "CErrorProcessing", "Open \"%1.mtf\" for writing error!"},
    {kMtrlV1, 0x1000000d, "CErrorProcessing", "Writing \"%1.mtf\" error!"},
    {kMtrl, 0x1000000e, "CErrorProcessing", "Writing \"%1.mf2\" error!"},
    {kMtrl, 0x1000000f, "CErrorProcessing", "Unknown error to open \"%1\"!"},
    {kMtrl, 0x10000010, "CErrorProcessing", "History file of \"%1\" donot exist!"},
    {kMtrlV1, 0x10000010, "CErrorProcessing", "Unknown error to open \"%1\"!"},
    {kMtrl, 0x10000011, "CErrorProcessing", "hist file \"%1\" is unreadable!"},
    {kMtrlV1, 0x10000011, "CErrorProcessing", "History file of \"%1\" donot exist!"},
    {kMtrl, 0x10000012, "CErrorProcessing",
     "hist file \"%1\" is unwritable, make sure learning materials in hard disk!"},
    {kMtrlV1, 0x10000012, "CErrorProcessing", "hist file \"%1\" is unreadable!"},
    {kMtrl, 0x10000013, "CErrorProcessing", "Cannot open the history file of \"%1\"!"},
    {kMtrlV1, 0x10000013, "CErrorProcessing",
     "hist file \"%1\" is unwritable, make sure learning materials in hard disk!"},
    {kMtrl, 0x10000014, "CErrorProcessing", "Loading the history file of \"%1\" error!"},
    {kMtrlV1, 0x10000014, "CErrorProcessing", "Cannot open the history file of \"%1\"!"},
    {kMtrl, 0x10000015, "CErrorProcessing", "Format of the history file \"%1\" error!"},
    {kMtrlV1, 0x10000015, "CErrorProcessing", "Loading the history file of \"%1\" error!"},
    {kMtrl, 0x10000016, "CErrorProcessing",
     "This version cannot parse this version of the history file.Please update this software"},
    {kMtrlV1, 0x10000016, "CErrorProcessing", "Format of the history file \"%1\" error!"},
    {kMtrl, 0x10000017, "CErrorProcessing", "Open the history file of \"%1\" for writing error!"},
    {kMtrlV1, 0x10000017, "CErrorProcessing",
     "This version cannot parse higher version of the history file.Please update this software"},
    {kMtrl, 0x10000018, "CErrorProcessing", "Writing the history file of \"%1\" error!"},
    {kMtrlV1, 0x10000018, "CErrorProcessing", "Open the history file of \"%1\" for writing error!"},
    {kMtrlV1, 0x10000019, "CErrorProcessing", "Writing the history file of \"%1\" error!"},
    {kMtrl, 0x10000019, "CErrorProcessing",
     "The material \"%1\" was changed on disk since it was opened: the edits and the study progress of this "
     "opening are not saved."},
};

// Ranges looked at around each family for codes without a text.
const struct {
    Family family;
    // Both bounds are inclusive and reach past the texted codes; for audio, 0x1ffffffe to
    // 0x20000009 covers two codes below 0x20000000 and two above 0x20000007.
    int first;
    int last;
} kFamilyRanges[] = {
    {kDllLoad, 0x10100000, 0x10100004}, {kAudio, 0x1ffffffe, 0x20000009}, {kConvert, 0x2ffffff, 0x3000015},
    {kTxtSub, 0x3fffe, 0x4000c},        {kVobSub, 0x3fffe, 0x4000c},      {kDVDRip, 0x40ffe, 0x4101e},
    {kMtrl, 0xffffffe, 0x1000001b},     {kMtrlV1, 0xffffffe, 0x1000001b},
};

// Every family, so that 0 and -1 can be tried against each getter whatever its range.
const Family kAllFamilies[] = {kDllLoad, kAudio, kConvert, kTxtSub, kVobSub, kDVDRip, kMtrl, kMtrlV1};

// Builds the wanted text: the source with each %1 replaced by the name, and with the context and
// '|' in front when tagged. For kMtrl 0x10000004 with "/m/Lib/Movie 1" this gives "\"/m/Lib/Movie
// 1.mf2\" donot exist!", tagged "CErrorProcessing|\"/m/Lib/Movie 1.mf2\" donot exist!".
QString Expected(const TextCase& c, const QString& name, bool tagged)
{
    QString text = QString::fromUtf8(c.text);
    text.replace(QLatin1String("%1"), name);
    return tagged ? QString::fromUtf8(c.context) + QLatin1Char('|') + text : text;
}

class ErrorProcessing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }
};

TEST_F(ErrorProcessing, EveryCodeHasItsTextInItsContext)
{
    // The name holds a space and slashes, so the whole path must be inserted as one piece.
    const QString name = QStringLiteral("/m/Lib/Movie 1");
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(::testing::Message() << c.family << " 0x" << std::hex << c.code);
        EXPECT_EQ(TextOf(c.family, c.code, name), Expected(c, name, false));
    }

    // With the tagging translator installed, each text must come back prefixed by the context of
    // its row, so each getter translates in that context and puts the name in only after
    // translating.
    ParlaTest::TaggingTranslator tagger;
    QCoreApplication::installTranslator(&tagger);
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(::testing::Message() << c.family << " 0x" << std::hex << c.code);
        EXPECT_EQ(TextOf(c.family, c.code, name), Expected(c, name, true));
    }
    // Removed at once so that the other tests see the texts untranslated.
    QCoreApplication::removeTranslator(&tagger);
}

TEST_F(ErrorProcessing, CodesWithoutTextGiveAnEmptyText)
{
    // Keyed by family and code, since the two material families share codes; only the presence of
    // a key is used.
    std::map<std::pair<int, int>, bool> hasText;
    for (const TextCase& c : kTexts)
        hasText[{c.family, c.code}] = true;
    // Each code of each range that has no row in kTexts must give an empty text, which catches a
    // stray text just outside a family or in a gap such as 0x41001.
    for (const auto& r : kFamilyRanges) {
        for (int code = r.first; code <= r.last; ++code) {
            if (hasText.count({r.family, code}) == 0) {
                EXPECT_EQ(TextOf(r.family, code, QStringLiteral("x")), QString())
                    << r.family << " 0x" << std::hex << code;
            }
        }
    }
    // Zero and -1 lie outside every range, and each family must give an empty text for them.
    for (Family f : kAllFamilies) {
        EXPECT_EQ(TextOf(f, 0, QStringLiteral("x")), QString()) << f;
        EXPECT_EQ(TextOf(f, -1, QStringLiteral("x")), QString()) << f;
    }
}

// The name holds %1, %s, %2 and a non-ASCII letter; the result must hold them literally, so no
// placeholder in the name is filled and the UTF-8 letter survives.
TEST_F(ErrorProcessing, NameIsInsertedAsItIs)
{
    // A name that looks like a place holder or a format must come out unchanged.
    const QString name = QStringLiteral("/m/100%1 %s %2 ü");
    EXPECT_EQ(CErrorProcessing::GetMtrlErrText(0x10000009, name),
              QStringLiteral("Loading \"/m/100%1 %s %2 ü.mf2\" error!"));
    EXPECT_EQ(CErrorProcessing::GetAudioErrText(0x20000001, name),
              QStringLiteral("Cannot find the audio file:\n  \"/m/100%1 %s %2 ü\"!"));
}

// The box text quotes the name and keeps the system error as given; the log text leaves the quotes
// out and ends in one newline, added only when missing ("failed\n" stays "failed\n"). A null or
// empty system error adds nothing, and a code without a text gives empty texts in both.
TEST_F(ErrorProcessing, DllLoadBoxAndLogTexts)
{
    using namespace CErrorProcessing;
    const char* sysErr = "/p/AuralDeck.so: cannot open shared object file: No such file or directory";
    const struct {
        int code;
        const char* name;
        const char* sysErr;
        const char* box;
        const char* log;
    } cases[] = {
        {0x10100001, "/p/AuralDeck.so", sysErr,
         "Cannot load dll \"/p/AuralDeck.so\"!\n/p/AuralDeck.so: cannot open shared object file: No such file or "
         "directory",
         "Cannot load dll /p/AuralDeck.so!\n/p/AuralDeck.so: cannot open shared object file: No such file or "
         "directory\n"},
        {0x10100002, "/p/AuralDeck.so", nullptr, "Incorrect version of dll \"/p/AuralDeck.so\"!\n",
         "Incorrect version of dll /p/AuralDeck.so!\n"},
        {0x10100002, "/p/AuralDeck.so", "", "Incorrect version of dll \"/p/AuralDeck.so\"!\n",
         "Incorrect version of dll /p/AuralDeck.so!\n"},
        {0x10100003, "GetIntf", "undefined symbol: GetIntf",
         "Canot get interface \"GetIntf\"!\nundefined symbol: GetIntf",
         "Canot get interface GetIntf!\nundefined symbol: GetIntf\n"},
        {0x10100004, "x", nullptr, "", ""},
        {0x10100001, "/p/ü/CaptionFeed.so", "failed\n", "Cannot load dll \"/p/ü/CaptionFeed.so\"!\nfailed\n",
         "Cannot load dll /p/ü/CaptionFeed.so!\nfailed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(GetDllLoadErrBoxText(c.code, QString::fromUtf8(c.name), c.sysErr), QString::fromUtf8(c.box));
        // The log text takes the name as UTF-8 bytes and returns a std::string, so the "ü" case
        // checks those bytes pass through unchanged.
        EXPECT_EQ(GetDllLoadErrLogText(c.code, c.name, c.sysErr), std::string(c.log));
    }
}

TEST_F(ErrorProcessing, DllLoadReportShowsAWarningAndLogsOneErrorLine)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString logPath = tmp.path() + QStringLiteral("/appdbg.log");
    // A zero return from OpenLogFile means the log file is open; the report's line is read back
    // from this file after closing.
    ASSERT_EQ(g_DbgLogMain.OpenLogFile(QFile::encodeName(logPath).constData()), 0);

    ParlaTest::TaggingTranslator tagger;
    QCoreApplication::installTranslator(&tagger);
    // The report shows a Warning box, unlike the Critical boxes of the status codes, and logs
    // under the caller name given as its last argument.
    const auto boxes = ParlaTest::WatchMsgBoxes([] {
        CErrorProcessing::ReportDllLoadErr(0x10100001, QStringLiteral("/p/TranscodeKit.so"), "dl says no",
                                           "NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll");
    });
    // The translator is removed and the log closed before the asserts, so a failing assert leaves
    // neither behind and the file is read only after it is closed.
    QCoreApplication::removeTranslator(&tagger);
    g_DbgLogMain.CloseLogFile();

    ASSERT_EQ(boxes.size(), 1);
    const ParlaTest::SeenMsgBox& box = boxes.front();
    EXPECT_EQ(box.title, QStringLiteral("QtAppBase|Error"));
    EXPECT_EQ(box.text, QStringLiteral("QtAppDll|Cannot load dll \"/p/TranscodeKit.so\"!\ndl says no"));
    // The box has no parent and a single Ok button that is also the default.
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.defaultButton, QMessageBox::Ok);
    EXPECT_EQ(box.parent, nullptr);

    // The log line is not tagged, so it is written from the untranslated text while the box shows
    // the translated one; the name is unquoted and the system error follows on its own line.
    EXPECT_EQ(ParlaTest::ReadAll(logPath),
              QByteArray("Err: NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll:: Cannot load dll /p/TranscodeKit.so!\n"
                         "dl says no\n"));
}

// What lupdate extracts from the sources: the pairs (context, source text).
QSet<QPair<QString, QString>> ExtractedTexts(const QStringList& sources, const QString& tsPath)
{
    QSet<QPair<QString, QString>> found;
    QStringList args = sources;
    // lupdate writes what it extracts from the given sources into the .ts file named after -ts.
    args << QStringLiteral("-ts") << tsPath;
    const ParlaTest::ToolResult r = ParlaTest::RunTool(QStringLiteral("/usr/lib/qt6/bin/lupdate"), args);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QFile ts(tsPath);
    // If the .ts file cannot be read, the empty set makes every later contains check fail, next to
    // the exit code already reported.
    if (!ts.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&ts);
    QString context;
    // In the .ts layout a context's name comes before its messages, so each source is paired with
    // the last name read.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            found.insert({context, xml.readElementText()});
    }
    return found;
}

TEST_F(ErrorProcessing, LupdateFindsEveryTextInItsContext)
{
    // The test depends on this fixed install path of lupdate; without it the extraction cannot be
    // checked.
    if (!QFile::exists(QStringLiteral("/usr/lib/qt6/bin/lupdate")))
        GTEST_SKIP() << "lupdate is not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The whole folder, as the translation sources are made: lupdate walks its subfolders.
    const auto found =
        ExtractedTexts({QStringLiteral(PARLA_SOURCE_DIR "foundation")}, tmp.path() + QStringLiteral("/parla.ts"));
    // Every row of kTexts must be found as written under its own context, so each text is a
    // literal lupdate can see in that context.
    for (const TextCase& c : kTexts) {
        EXPECT_TRUE(found.contains({QString::fromUtf8(c.context), QString::fromUtf8(c.text)}))
            << c.context << ": " << c.text;
    }
    // Texts outside kTexts that the sources must also offer for translation: the box title and the
    // fallback format in QtAppBase, and key names in QObject.
    const char* const others[][2] = {
        {"QtAppBase", "Error"},     {"QtAppBase", "Unknown error (code 0x%1)!"},
        {"QObject", "Space"},       {"QObject", "Left Arrow"},
        {"QObject", "Right Arrow"}, {"QObject", "Up Arrow"},
        {"QObject", "Down Arrow"},
    };
    for (const auto& o : others)
        EXPECT_TRUE(found.contains({QString::fromUtf8(o[0]), QString::fromUtf8(o[1])})) << o[0] << ": " << o[1];
}

} // namespace
