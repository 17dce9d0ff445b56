// Text materials from two text subtitle files, read through the real "CaptionFeed.so": the
// dialogues written, the files around the material, and the failures.
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlmake/sub2mtrl/TxtSubToMtrl.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <new>

using namespace NmMtrlMake;
using NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper;

namespace {

struct SCue {
    int beginMs;
    int endMs;
    const char* text;
};

// Formats milliseconds as a SubRip time stamp; for example 3723004 gives 3723004 / 3600000 = 1
// hour, 3723004 / 60000 = 62 and 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 4 ms, so
// "01:02:03,004".
QByteArray Stamp(int aMs)
{
    return QString::asprintf("%02d:%02d:%02d,%03d", aMs / 3600000, aMs / 60000 % 60, aMs / 1000 % 60, aMs % 1000)
        .toUtf8();
}

// A SubRip file, written here independently of the engine that reads it.
QByteArray Srt(const std::vector<SCue>& aCues)
{
    QByteArray srt;
    int n = 0;
    // Cues are numbered from 1 in the order given and each block ends in a blank line, so the file
    // lists cues exactly in the vector's order, with no sorting here.
    for (const SCue& cue : aCues)
        srt +=
            QByteArray::number(++n) + "\n" + Stamp(cue.beginMs) + " --> " + Stamp(cue.endMs) + "\n" + cue.text + "\n\n";
    return srt;
}

// One dialogue read back from a written material: begin and end in ms, the original text and the
// translated text. Equality over all four fields lets EXPECT_EQ compare whole vectors of them.
struct SDilg {
    int beginMs;
    int endMs;
    QString orig;
    QString tran;
    bool operator==(const SDilg& o) const
    {
        return beginMs == o.beginMs && endMs == o.endMs && orig == o.orig && tran == o.tran;
    }
};

// gtest picks up this overload for SDilg and prints a mismatching dialogue as "begin-end [orig]
// [tran]" instead of its raw bytes.
void PrintTo(const SDilg& d, std::ostream* os)
{
    *os << d.beginMs << "-" << d.endMs << " [" << d.orig.toStdString() << "] [" << d.tran.toStdString() << "]";
}

class TxtSubToMtrlTest : public ::testing::Test {
protected:
    // Runs once for the suite. A GUI application has to exist first, then the wrapper is told
    // where the engine library lies, as UTF-16 through a char16_t view of the QString's data.
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        const QString path = QString::fromUtf8(PARLA_PROGRAM_DIR "CaptionFeed.so");
        CTxtSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(path.utf16()));
    }
    // Unloads the engine after the suite's last test, so later suites in the same binary start
    // without it.
    static void TearDownTestSuite() { CTxtSubLoaderDllWrapper::UnloadDll(); }

    void SetUp() override
    {
        // Every test gets its own temporary folder. Output goes to its "out/" child, which keeps a
        // trailing slash because material names are appended straight to m_Out.
        ASSERT_TRUE(m_Dir.isValid());
        m_Out = m_Dir.path() + "/out/";
        ASSERT_TRUE(QDir().mkpath(m_Out));
        // The loader has to be initialized before any MakeMtrl2Sub call, so a nonzero result here
        // stops the test before anything else runs.
        ASSERT_EQ(0, m_Conv.InitializeSubLoader());
        m_Conv.SetOutDir(m_Out);
        m_Conv.SetAudioExt("ogg");
    }

    // Uses EXPECT rather than ASSERT, because an ASSERT macro only compiles in a function that
    // returns void.
    QString Write(const QString& aName, const QByteArray& aBytes)
    {
        const QString path = m_Dir.path() + "/" + aName;
        EXPECT_TRUE(ParlaTest::WriteAll(path, aBytes));
        return path;
    }

    // Opens the material by its base name without extension, which is the form LoadFromMtrlFile
    // takes, and copies every dialogue out in the file's order. It also expects the text dialogue
    // kind, so a material of any other kind fails here.
    std::vector<SDilg> ReadMtrl(const QString& aName)
    {
        std::vector<SDilg> dilgs;
        std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
        const QString base = m_Out + aName;
        EXPECT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        NmMtrlInfo::IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
        EXPECT_EQ(kDilgKind_Txt, fixed->getDilgKind());
        for (int i = 0; i < fixed->getDilgCount(); ++i)
            dilgs.push_back(
                {fixed->getDilgBeginMs(i), fixed->getDilgEndMs(i), fixed->getDilgOrigTxt(i), fixed->getDilgTranTxt(i)});
        return dilgs;
    }

    QTemporaryDir m_Dir;
    QString m_Out;
    CTxtSubToMtrl m_Conv;
};

} // namespace

TEST_F(TxtSubToMtrlTest, PairsSplitMergedAndShiftedCues)
{
    const QString en = Write("Film.en.srt", Srt({{1000, 3000, "Hello there, how are you?"},
                                                 {4000, 5000, "First part."},
                                                 {5000, 6000, "Second part."},
                                                 {7000, 8000, "Late line."},
                                                 {9000, 9500, "Nobody answers."}}));
    const QString de = Write("Film.de.srt", Srt({{1000, 2000, "Hallo,"},
                                                 {2000, 3000, "wie geht's?"},
                                                 {4000, 6000, "Erster und zweiter Teil."},
                                                 {7300, 8250, "Späte Zeile."},
                                                 {8600, 8800, "Nur Deutsch."}}));
    QString error;
    // On failure the converter's message is printed next to the result code.
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, de, "Film", &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // The English file drives the timing. Two German halves under one English cue are joined with
    // a newline. A German line spanning two English cues goes to the first of them only. A German
    // cue 300 ms late still pairs. A German cue with no English one becomes its own dialogue, with
    // an empty original, placed by time between 8000 and 9000.
    const std::vector<SDilg> expected = {
        {1000, 3000, "Hello there, how are you?", "Hallo,\nwie geht's?"},
        {4000, 5000, "First part.", "Erster und zweiter Teil."},
        {5000, 6000, "Second part.", ""},
        {7000, 8000, "Late line.", QString::fromUtf8("Späte Zeile.")},
        {8600, 8800, "", "Nur Deutsch."},
        {9000, 9500, "Nobody answers.", ""},
    };
    EXPECT_EQ(ReadMtrl("Film"), expected);
    // Text materials have no history of their own yet.
    EXPECT_EQ(QDir(m_Out).entryList(QDir::Files), QStringList({"Film.mf2"}));
}

// MicroDVD counts frames: a file without a rate line is timed at the video frame rate of the
// job's movie, and at 23.976 frames a second where there is no movie or it has no video.
TEST_F(TxtSubToMtrlTest, MicroDvdFramesCountAtTheMoviesFrameRate)
{
    // The video runs at 30 frames a second, so frames 240 and 480 fall at 8000 and 16000 ms. The
    // WAV has no video stream, so it is expected to time like no movie at all.
    const QString video = m_Dir.path() + "/film 30.mkv", audio = m_Dir.path() + "/film.wav";
    for (const QStringList& args :
         {QStringList{"-f", "lavfi", "-i", "testsrc=s=64x48:r=30:d=1", "-c:v", "mpeg4", video},
          QStringList{"-f", "lavfi", "-i", "sine=d=1", audio}}) {
        const ParlaTest::ToolResult r = ParlaTest::RunTool("ffmpeg", QStringList{"-v", "error", "-y"} + args);
        ASSERT_EQ(0, r.exitCode) << r.err.constData();
    }
    // Without a rate line and without video, 240 / 23.976 = 10.01 s and 480 / 23.976 = 20.02 s,
    // which are the 10010 and 20020 ms expected below.
    const QString en = Write("a.en.sub", "{240}{480}Frames 240 to 480.\n{720}{750}Next.\n");
    // A file that states its rate keeps it, also after a header line.
    const QString stated =
        Write("b.en.sub", "Content-Type: text/plain\n{1}{1}24.000\n{240}{480}Frames 240 to 480.\n{720}{750}Next.\n");
    // Each case pairs a subtitle file with a media file and the first dialogue's expected times.
    // The stated rate of 24 gives 240 / 24 = 10000 ms, even beside the 30 fps video.
    const struct {
        QString mSub, mMedia;
        int mBeginMs, mEndMs;
    } cases[] = {
        {en, video, 8000, 16000}, {en, "", 10010, 20020}, {en, audio, 10010, 20020}, {stated, video, 10000, 20000}};
    for (const auto& c : cases) {
        // Names the subtitle and media of the failing case in gtest's output.
        SCOPED_TRACE((c.mSub + " " + c.mMedia).toStdString());
        // The converter keeps its media file between calls, so each case sets it, the empty path
        // included.
        m_Conv.SetMediaFile(c.mMedia);
        QString error;
        ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(c.mSub, "", "Frames", &error)) << error.toStdString();
        const std::vector<SDilg> dilgs = ReadMtrl("Frames");
        ASSERT_EQ(2u, dilgs.size());
        EXPECT_EQ(c.mBeginMs, dilgs[0].beginMs);
        EXPECT_EQ(c.mEndMs, dilgs[0].endMs);
        // Removed after each case, because the converter refuses to write a material whose file
        // already exists, as NeverWritesOverAnExistingMaterial expects.
        QFile::remove(m_Out + "Frames.mf2");
    }
}

TEST_F(TxtSubToMtrlTest, MissingFilesGiveLanguagesWithoutLines)
{
    const QString en = Write("a.en.srt", Srt({{0, 1000, "One."}, {2000, 3000, "Two."}}));
    QString error;
    // A native file that does not exist is no error: each English cue still becomes a dialogue,
    // with an empty translation.
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, m_Dir.path() + "/missing.de.srt", "OnlyEn", &error));
    EXPECT_EQ(ReadMtrl("OnlyEn"), (std::vector<SDilg>{{0, 1000, "One.", ""}, {2000, 3000, "Two.", ""}}));

    // One converter serves material after material; nothing of the previous one is left.
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub("", "", "Empty", &error));
    EXPECT_TRUE(ReadMtrl("Empty").empty());
    EXPECT_TRUE(m_Conv.Dilgs().empty());
}

TEST_F(TxtSubToMtrlTest, LeftoverFileIsMovedAsideButNotOtherThings)
{
    const QString en = Write("a.en.srt", Srt({{0, 1000, "One."}}));
    // A plain file named exactly like the material, with no extension, counts as a leftover. It is
    // moved to "Film.old", and the older copy already there is replaced.
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Film", "leftover"));
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Film.old", "older"));
    QString error;
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, "", "Film", &error));
    EXPECT_FALSE(QFileInfo::exists(m_Out + "Film"));
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Film.old"), "leftover");

    // A folder under the name is no leftover file: it stays where it is, with its content.
    ASSERT_TRUE(QDir().mkpath(m_Out + "Dir/inner"));
    // "Dir" is a folder, so the run neither moves it nor creates "Dir.old".
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, "", "Dir", &error));
    EXPECT_TRUE(QFileInfo(m_Out + "Dir/inner").isDir());
    EXPECT_FALSE(QFileInfo::exists(m_Out + "Dir.old"));

    // A link is not followed or moved, and a non-file ".old" is never deleted.
    ASSERT_TRUE(QFile::link(en, m_Out + "Link"));
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Keep", "keep"));
    ASSERT_TRUE(QDir().mkpath(m_Out + "Keep.old"));
    // "Link" is a symbolic link to the subtitle file itself. "Keep" is a plain file, but its
    // ".old" name is taken by a folder, so "Keep" stays where it is, unchanged.
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, "", "Link", &error));
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, "", "Keep", &error));
    EXPECT_TRUE(QFileInfo(m_Out + "Link").isSymLink());
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Keep"), "keep");
    EXPECT_TRUE(QFileInfo(m_Out + "Keep.old").isDir());

    // A name that is another material's file or audio names no leftover: a material "Film.mf2"
    // leaves the material "Film" and its audio, and their older copies, as they are.
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Other.mf2", "other's material"));
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Other.mf2.old", "other's older copy"));
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Other.OGG", "other's audio"));
    // Names that already carry the material extension or the configured audio extension, here in
    // capitals, are not treated as leftovers. The files under those names and the older copy of
    // one of them keep their content.
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, "", "Other.mf2", &error));
    ASSERT_EQ(0, m_Conv.MakeMtrl2Sub(en, "", "Other.OGG", &error));
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Other.mf2"), "other's material");
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Other.mf2.old"), "other's older copy");
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Other.OGG"), "other's audio");
}

TEST_F(TxtSubToMtrlTest, NeverWritesOverAnExistingMaterial)
{
    const QString en = Write("a.en.srt", Srt({{0, 1000, "One."}}));
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Film.mf2", "someone's material"));
    // The link points at a file that does not exist. The check at the end shows the converter
    // neither wrote through the link nor created its target.
    ASSERT_TRUE(QFile::link(m_Dir.path() + "/elsewhere.mf2", m_Out + "Dangling.mf2"));
    // The library takes "Upper.MF2" for the material "Upper" too.
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Upper.MF2", "someone's material"));
    // The message names the file in the way.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"Film", "Film.mf2"}, {"Dangling", "Dangling.mf2"}, {"Upper", "Upper.MF2"}};
    for (const auto& c : cases) {
        QString error;
        // Each case fails with -1 and writes nothing.
        EXPECT_EQ(-1, m_Conv.MakeMtrl2Sub(en, "", c.name, &error));
        // A fixed text, then the full path of the blocking file in quotes, with that file's case
        // as found on disk.
        EXPECT_EQ(error, "Material file exists! \"" + m_Out + c.file + "\"");
    }
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Film.mf2"), "someone's material");
    EXPECT_FALSE(QFileInfo::exists(m_Dir.path() + "/elsewhere.mf2"));
    // With "Upper.MF2" present, no second material with the lower-case extension appears beside
    // it.
    EXPECT_FALSE(QFileInfo::exists(m_Out + "Upper.mf2"));
}

TEST_F(TxtSubToMtrlTest, RefusesHostileNames)
{
    const QString en = Write("a.en.srt", Srt({{0, 1000, "One."}}));
    ASSERT_TRUE(QDir().mkpath(m_Dir.path() + "/out/sub"));
    // The cases are an empty name, the parent folder, a path out of the output folder, a path into
    // an existing subfolder, a backslash, a newline and a 201-character name. Each must fail with
    // a non-empty message.
    for (const QString& name :
         QStringList{"", "..", "../escaped", "sub/inner", "a\\b", "bad\nname", QString(201, 'x')}) {
        QString error;
        EXPECT_EQ(-1, m_Conv.MakeMtrl2Sub(en, "", name, &error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(m_Dir.path() + "/escaped.mf2"));
    EXPECT_FALSE(QFileInfo::exists(m_Out + "sub/inner.mf2"));
    // Beyond the two paths checked above, no file at all appears in the output folder, so no case
    // wrote its material under an altered name.
    EXPECT_TRUE(QDir(m_Out).entryList(QDir::Files).isEmpty());
}

namespace {

// A loader whose Load fails, for the failure path without depending on what the engine refuses.
class CFailingLoader : public ITxtSubLoader {
public:
    // Every Load reports a parse error and every other member reports an empty subtitle, so the
    // converter meets the failure and nothing else.
    int Load(const char16_t*, const char16_t*) override { return kTxtSubErr_Parse; }
    void Clear() override {}
    int GetItemCount() override { return 0; }
    int GetItemBeginMs(int) override { return 0; }
    int GetItemEndMs(int) override { return 0; }
    const char16_t* GetItemText(int) override { return u""; }
    void SetMovie(const char16_t*) override {}
    ~CFailingLoader() override = default;
};

// The factory and release pair handed to CTxtSubToMtrl through STxtSubLoaderFuncs in place of the
// engine's. Release deletes through the concrete type and reports 0.
ITxtSubLoader* CreateFailing() { return new CFailingLoader; }
int ReleaseFailing(ITxtSubLoader* aLoader)
{
    delete static_cast<CFailingLoader*>(aLoader);
    return 0;
}

} // namespace

TEST_F(TxtSubToMtrlTest, LoadFailureShowsTheEngineTextAndWritesNothing)
{
    const QString en = Write("a.en.srt", Srt({{0, 1000, "One."}}));
    // A converter of its own, built on the failing loader rather than the fixture's m_Conv. Its
    // audio extension is never set.
    CTxtSubToMtrl conv(STxtSubLoaderFuncs{&CreateFailing, &ReleaseFailing});
    ASSERT_EQ(0, conv.InitializeSubLoader());
    conv.SetOutDir(m_Out);
    QString error;
    int result = 0;
    const QList<ParlaTest::SeenMsgBox> boxes =
        ParlaTest::WatchMsgBoxes([&] { result = conv.MakeMtrl2Sub(en, en, "Film", &error); });
    EXPECT_EQ(-1, result);
    // The engine's text, and which file it is about.
    EXPECT_EQ(error, CErrorProcessing::GetTxtSubErrText(kTxtSubErr_Parse) + " \"" + en + "\"");
    ASSERT_EQ(boxes.size(), 1);
    // A failed load leaves no file in the output folder.
    EXPECT_TRUE(QDir(m_Out).entryList(QDir::Files).isEmpty());
    // An unattended run only gets the text.
    conv.SetErrorBoxes(false);
    EXPECT_TRUE(ParlaTest::WatchMsgBoxes([&] { result = conv.MakeMtrl2Sub(en, en, "Film", &error); }).isEmpty());
    EXPECT_EQ(-1, result);
    EXPECT_EQ(error, CErrorProcessing::GetTxtSubErrText(kTxtSubErr_Parse) + " \"" + en + "\"");
}

namespace {

// A loader whose Load throws, as a bug or exhausted memory would.
template <class TThrown>
class CThrowingLoader : public CFailingLoader {
public:
    // Default-constructs TThrown, so one case throws std::bad_alloc, a std::exception, and the
    // other throws an int, which is no exception class at all.
    int Load(const char16_t*, const char16_t*) override { throw TThrown(); }
};

template <class TThrown>
ITxtSubLoader* CreateThrowing()
{
    return new CThrowingLoader<TThrown>;
}
// Deletes through the same instantiation that CreateThrowing made.
template <class TThrown>
int ReleaseThrowing(ITxtSubLoader* aLoader)
{
    delete static_cast<CThrowingLoader<TThrown>*>(aLoader);
    return 0;
}

} // namespace

// An exception fails the material with a message that names its file, and the log says which
// converter it came from.
TEST_F(TxtSubToMtrlTest, AnExceptionFailsTheMaterialNamingItsFile)
{
    const QString en = Write("a.en.srt", Srt({{0, 1000, "One."}}));
    // Each case gives the loader pair, the message MakeMtrl2Sub must return and a text the debug
    // log must contain.
    const struct {
        STxtSubLoaderFuncs funcs;
        const char* error;
        const char* log;
    } cases[] = {
        {{&CreateThrowing<std::bad_alloc>, &ReleaseThrowing<std::bad_alloc>},
         "Error happens when importing txtsub. Maybe programming bug, please contact software provider!",
         "std exception: std::bad_alloc"},
        {{&CreateThrowing<int>, &ReleaseThrowing<int>},
         "Unknown error when importing txtsub. we sorry about this!",
         "Unknown error when importing txtsub."},
    };
    const QString logPath = m_Dir.path() + "/dbg.log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        CTxtSubToMtrl conv(c.funcs);
        ASSERT_EQ(0, conv.InitializeSubLoader());
        conv.SetOutDir(m_Out);
        // The log is removed before each case, so what is read afterwards belongs to this case's
        // run alone.
        QFile::remove(logPath);
        ASSERT_EQ(0, g_DbgLogMain.OpenLogFile(QFile::encodeName(logPath).constData()));
        QString error;
        EXPECT_EQ(-1, conv.MakeMtrl2Sub(en, "", "Film", &error));
        // The log is closed before it is read, so its text is in the file by then.
        g_DbgLogMain.CloseLogFile();
        // Unlike a load failure, which names the subtitle, an exception names the material file
        // the run was making.
        EXPECT_EQ(error, QString(c.error) + " \"" + m_Out + "Film.mf2\"");
        const QByteArray log = ParlaTest::ReadAll(logPath);
        EXPECT_TRUE(log.contains(c.log)) << log.constData();
        // The log must not name the VobSub converter, so the text is known to come from this one.
        EXPECT_FALSE(log.contains("vobsub")) << log.constData();
        // The exception leaves no file in the output folder either.
        EXPECT_TRUE(QDir(m_Out).entryList(QDir::Files).isEmpty());
    }
}

// A plain TEST without the fixture: no engine path, no output folder, no audio extension. The
// factory returns null and the release does nothing.
TEST(TxtSubToMtrlLoaders, InitializeFailsWithoutAnEngine)
{
    CTxtSubToMtrl conv(
        STxtSubLoaderFuncs{[]() -> ITxtSubLoader* { return nullptr; }, [](ITxtSubLoader*) { return 0; }});
    EXPECT_EQ(-1, conv.InitializeSubLoader());
    QString error;
    // After a failed initialization MakeMtrl2Sub returns -1 rather than running without a loader.
    EXPECT_EQ(-1, conv.MakeMtrl2Sub("", "", "x", &error));
}
