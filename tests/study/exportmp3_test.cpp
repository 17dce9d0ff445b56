// MP3 export of the dialogues in a difficulty range: the play list on its own, then whole
// exports through the real audio engine and the system's LAME, checked with ffprobe and
// ffmpeg's decode of the written file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/app/AppDirs.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/exportmp3/ExptMp3SnglMtrlV2.h"
#include "study/exportmp3/LameDll.h"
#include "study/exportmp3/PlayCtrlExportMp3.h"
#include "study/exportmp3/TExportMp3SingleMtrl.h"
#include "support/FakeMtrlFixed.h"
#include "support/MsgBoxWatcher.h"
#include "support/AudioFixtures.h"
#include "support/PlayedPcm.h"
#include "support/Tools.h"

using namespace NmSoundExportMp3;

namespace {

// Sample rate used throughout: the generated audio, the expected MP3 rate, the frame-length
// formula in CheckFrameHeaders and every frame count in the RMS windows.
const int kRate = 44100;

// ---------------------------------------------------------------------------------------------
// The play list.

class CFakeHist final : public NmMtrlInfo::IMtrlInfoHist {
public:
    // Index i holds the mark of dialogue i; the play-list test fills it.
    std::vector<int> mMarks; // kDilgMark_Ls marks
    int UpdateToMtrlHistFile() override { return 0; }
    int BeginLrnMode(int, int64_t) override { return 0; }
    int EndLrnMode(int, int64_t) override { return 0; }
    int64_t getLrnModeTotalDur(int) override { return 0; }
    int64_t getLrnModeFrstTime(int) override { return 0; }
    int64_t getLrnModeLastTime(int) override { return 0; }
    int getLrnModeLastPos(int, int*) override { return 0; }
    int setLrnModeLastPos(int, int) override { return 0; }
    int setDilgMark(int, int, int) override { return 0; }
    uint8_t getDilgMark(int aType, int i) override
    {
        // Returns a mark only for the Ls type and an index inside mMarks; any other type, a
        // negative index or one past the end reads as mark 0.
        return aType == kDilgMark_Ls && i >= 0 && i < int(mMarks.size()) ? uint8_t(mMarks[i]) : 0;
    }
};

// Dialogue indices and step codes in the order the play list yields them; kept in two parallel
// vectors so each compares directly with a test case.
struct SWalk {
    std::vector<int> dilgs;
    std::vector<int> steps;
};

// Walks the list from First() through Next() until a segment with kExptMp3Step_End.
SWalk Walk(CPlayCtrlExportMp3& aList)
{
    SWalk w;
    for (SExptMp3Seg s = aList.First(); s.mStep != kExptMp3Step_End; s = aList.Next()) {
        w.dilgs.push_back(s.mDilgIndx);
        w.steps.push_back(s.mStep);
        // Stops after 101 entries so a list that never reaches End fails the comparison instead of
        // hanging the test.
        if (w.dilgs.size() > 100)
            break;
    }
    return w;
}

// Marks {0,2,2,1,2,3} against each relation show its meaning. Relation 0 with 2 keeps marks 2 or
// more (dialogues 1,2,4,5). Relation 1 keeps marks above 2 (5). Relation 2 keeps marks equal to 2
// (1,2,4). Relation 3 with 1 keeps marks up to 1 (0,3). Relation 4 with 1 keeps marks below 1 (0).
// Relation 4 with 0 and the unknown relation 7 give empty lists.
TEST(ExportMp3PlayList, ChoosesByRelationAndMergesOnlyShortGapsBetweenNeighbours)
{
    // Dialogues 1 s long with 500 ms gaps; dialogue 5 follows a 3 s gap.
    ParlaTest::CFakeMtrlFixed fixed;
    // Dialogue i spans i*1500 to i*1500+1000 ms: 0–1000, 1500–2500, 3000–4000, 4500–5500,
    // 6000–7000.
    for (int i = 0; i < 5; ++i)
        fixed.mDilgs.emplace_back(i * 1500, i * 1500 + 1000);
    // Begins 3000 ms after dialogue 4 ends at 7000, so only the 4 s interval case merges across
    // it.
    fixed.mDilgs.emplace_back(10000, 11000);
    CFakeHist hist;
    hist.mMarks = {0, 2, 2, 1, 2, 3};
    const struct {
        int rltn, num, repeat, interval;
        std::vector<int> dilgs;
        std::vector<int> steps;
    } cases[] = {
        {0, 2, 0, 0, {1, 2, 4, 5}, {1, 1, 1, 1}},
        {1, 2, 0, 0, {5}, {1}},
        {2, 2, 0, 0, {1, 2, 4}, {1, 1, 1}},
        {3, 1, 0, 0, {0, 3}, {1, 1}},
        {4, 1, 0, 0, {0}, {1}},
        {4, 0, 0, 0, {}, {}},
        {7, 0, 0, 0, {}, {}},
        // Repeat 1 with a one-second interval: 1 and 2 are neighbours 500 ms apart and go on
        // without a seek; 4 follows 2 over dialogue 3, which is out of range; 5 is 3 s away.
        {0, 2, 1, 1, {1, 2, 4, 5}, {1, 2, 1, 1}},
        // Other repeat counts always seek.
        {0, 2, 2, 1, {1, 2, 4, 5}, {1, 1, 1, 1}},
        // An interval of 4 s takes 4 to 5 along; none at all never merges.
        {0, 2, 1, 4, {1, 2, 4, 5}, {1, 2, 1, 2}},
        {0, 2, 1, -1, {1, 2, 4, 5}, {1, 1, 1, 1}},
    };
    // Each case builds a fresh list, so no state carries over between relations or repeat
    // settings.
    for (const auto& c : cases) {
        SExptMp3Setting setting;
        setting.mMarkType = kDilgMark_Ls;
        setting.mCmpRltn = c.rltn;
        setting.mCmpNum = c.num;
        setting.mRepeatTimes = c.repeat;
        setting.mInterval = c.interval;
        CPlayCtrlExportMp3 list;
        list.SetSetting(&setting);
        list.SetMtrlParts(&fixed, &hist);
        ASSERT_EQ(list.BuildList(), 0);
        // The list size must equal the number of dialogues walked; merged neighbours still count
        // as separate entries.
        EXPECT_EQ(list.GetListSize(), int(c.dilgs.size()));
        const SWalk w = Walk(list);
        EXPECT_EQ(w.dilgs, c.dilgs) << "relation " << c.rltn << " number " << c.num;
        EXPECT_EQ(w.steps, c.steps) << "relation " << c.rltn << " repeat " << c.repeat << " interval " << c.interval;
    }
}

// Without SetMtrlParts there is nothing to choose from: BuildList reports -1 and First() is
// already the end marker.
TEST(ExportMp3PlayList, WithoutMaterialTheListIsEmpty)
{
    SExptMp3Setting setting;
    CPlayCtrlExportMp3 list;
    list.SetSetting(&setting);
    EXPECT_EQ(list.BuildList(), -1);
    EXPECT_EQ(list.GetListSize(), 0);
    EXPECT_EQ(list.First().mStep, kExptMp3Step_End);
}

// The output name is the audio file's base name, the relation code (0 BE, 1 B, 2 E, 3 SE, 4 S),
// the number, and "_index" only when the index is 0 or more. Only the last suffix is dropped
// ("talk.x.ogg" gives "talk.x"). A backslash path is split like a slash path. An empty base still
// yields a name that starts with "_".
TEST(ExportMp3Name, IsOneFileNameMadeFromTheAudioFile)
{
    const struct {
        const char* audio;
        int rltn;
        const char* num;
        int index;
        const char* name;
    } cases[] = {
        {"/m/talk.ogg", 3, "2", -1, "talk_SE2.mp3"},
        {"/m/talk.ogg", 3, "2", 0, "talk_SE2_0.mp3"},
        {"/m/talk.ogg", 0, "1", 7, "talk_BE1_7.mp3"},
        {"/m/talk.ogg", 1, "0", -1, "talk_B0.mp3"},
        {"/m/talk.ogg", 2, "0", -1, "talk_E0.mp3"},
        {"/m/talk.ogg", 4, "0", -1, "talk_S0.mp3"},
        {"C:\\m\\old\\talk.x.ogg", 0, "2", -1, "talk.x_BE2.mp3"},
        {"/m/..", 0, "2", -1, "._BE2.mp3"},
        {"/m/.ogg", 0, "2", -1, "_BE2.mp3"},
        {"", 0, "2", -1, "_BE2.mp3"},
    };
    // Each case checks only the name string; no file is touched.
    for (const auto& c : cases)
        EXPECT_EQ(
            TExportMp3SingleMtrl::MakeOutputName(QString::fromUtf8(c.audio), c.rltn, QString::fromUtf8(c.num), c.index),
            QString::fromUtf8(c.name));

    // A name too long for the file system is shortened, never cut inside a character.
    const QString longBase = QString(300, QChar(0x00e9)) + QString::fromUtf8("\xf0\x9f\x8e\xb5");
    // 300 two-byte characters and a trailing multi-byte character give a base far over 255 UTF-8
    // bytes. The name must shrink to 255 bytes or fewer and still keep its whole "_BE2_12.mp3"
    // tail.
    const QString name = TExportMp3SingleMtrl::MakeOutputName("/m/" + longBase + ".ogg", 0, "2", 12);
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith("_BE2_12.mp3"));
    // A cut inside a character would not survive the round trip through UTF-8, so equality shows
    // the shortening stopped on a character boundary.
    EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
}

// ---------------------------------------------------------------------------------------------
// Whole exports.

// 20 s of 440 Hz, quiet (0.02) everywhere but in three dialogues of known level.
struct SDilg {
    // Times in milliseconds of the 20 s source; level is the sine amplitude inside the dialogue;
    // mark is its Ls mark.
    int beginMs, endMs;
    double level;
    int mark;
};
// Marks 2, 1, 3. Scope(0,2), marks of 2 or more, picks dialogues 0 and 2: 6 s at levels 0.1 then
// 0.25. Scope(3,1) picks only dialogue 1 at 0.5.
const SDilg kDilgs[] = {{2000, 5000, 0.1, 2}, {8000, 11000, 0.5, 1}, {14000, 17000, 0.25, 3}};

// Builds an ffmpeg aevalsrc amplitude: 0.02 everywhere, plus (level − 0.02) while between() is 1
// inside a dialogue. For dialogue 0 that is 0.02 + 0.08 = 0.1.
QString LevelExpr()
{
    // The 0.02 floor keeps the space between dialogues quiet but not silent.
    QString e = "0.02";
    for (const SDilg& d : kDilgs)
        e += QString("+%1*between(t,%2,%3)").arg(d.level - 0.02).arg(d.beginMs / 1000.0).arg(d.endMs / 1000.0 - 1e-6);
    return "(" + e + ")*sin(2*PI*440*t)";
}

// The audio, its material and the program's folders in one temporary folder.
class CExportRig {
public:
    // Every step runs only if the steps before it succeeded. m_Ok stays false on the first
    // failure, and the constructor returns before touching marks or folders if creation failed.
    explicit CExportRig(int aChannels = 2, const QString& aName = QStringLiteral("talk"))
    {
        // m_Base has no extension; ".ogg" and the material file are formed from it.
        m_Base = m_Dir.filePath(aName);
        const QString expr = LevelExpr();
        // Two channels come from the same expression joined with "|", so both carry identical
        // levels.
        const QString exprs = aChannels == 2 ? expr + "|" + expr : expr;
        m_Ok = ParlaTest::RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                             QString("aevalsrc=exprs='%1':s=%2:d=20").arg(exprs).arg(kRate), "-c:a",
                                             "libvorbis", "-q:a", "6", m_Base + ".ogg"})
                   .exitCode == 0;
        const QByteArray base8 = QFile::encodeName(m_Base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        // The material is created in memory first, then filled with the three dialogue spans and
        // their marks before the save.
        m_Ok = m_Ok && create->CreateMtrl(m_Base, base8.constData(), 1, 3, "ogg", "mha", kDilgKind_Txt) == 0;
        if (!m_Ok)
            return;
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < 3; ++i) {
            fixed->setDilgBeginMs(i, kDilgs[i].beginMs);
            fixed->setDilgEndMs(i, kDilgs[i].endMs);
            create->GetMtrlInfoCreateHist()->setDilgMark(kDilgMark_Ls, i, kDilgs[i].mark);
        }
        // Sets the first range to cover the whole 20 s.
        fixed->setPrgpTimeRange(0, 0, 20000);
        m_Ok = create->SaveToMtrlFile() == 0;
        m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
        // The material is reloaded through the reader interface, so tests see exactly what was
        // saved.
        m_Ok = m_Ok && m_Info->LoadFromMtrlFile(m_Base, base8.constData()) == 0;
        // Points the program's folders into the temporary folder, so OutputDir() is a fresh folder
        // per rig.
        SetAppDirs(m_Dir.filePath("program"));
    }
    bool Ok() const { return m_Ok; }
    NmMtrlInfo::IMtrlInfo* Info() { return m_Info.get(); }
    QString Path(const QString& aName) const { return m_Dir.filePath(aName); }
    // Tests append file names directly to this, so the returned path ends with a separator.
    QString OutputDir() const { return GetOutputDir(); }

private:
    // Declared before m_Info, so the material is destroyed before the folder holding its files is
    // removed.
    QTemporaryDir m_Dir;
    QString m_Base;
    bool m_Ok = false;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
};

// RMS of one channel of interleaved 16-bit stereo over frames [aFrom, aTo), scaled to full scale.
// A sine of amplitude A gives A/√2, so level 0.1 reads about 0.0707.
double Rms(const std::vector<int16_t>& aPcm, int aChannel, size_t aFrom, size_t aTo)
{
    double sum = 0;
    size_t n = 0;
    // Both samples of a frame must lie inside the buffer, so a window running past the end is cut
    // short, not read out of bounds.
    for (size_t f = aFrom; f < aTo && f * 2 + 1 < aPcm.size(); ++f, ++n)
        sum += double(aPcm[f * 2 + aChannel]) * aPcm[f * 2 + aChannel];
    // An empty window gives 0 rather than dividing by zero.
    return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

// Every MPEG frame header of a constant-bit-rate MPEG-1 Layer III file, walked from the start.
struct SFrames {
    int count = 0;
    bool allAsExpected = true;
    bool coversFile = false;
};

// Walks frame by frame from byte 0. Any byte that does not start a frame sync ends the walk with
// allAsExpected false. An ID3 tag or other leading data would therefore fail.
SFrames CheckFrameHeaders(const QByteArray& aMp3)
{
    SFrames r;
    int at = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(aMp3.constData());
    while (at + 4 <= aMp3.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            r.allAsExpected = false;
            return r;
        }
        const bool ok = b[at + 1] == 0xFB              // MPEG-1, Layer III, no CRC
                        && (b[at + 2] >> 4) == 9       // 128 kbit/s
                        && ((b[at + 2] >> 2) & 3) == 0 // 44100 Hz
                        && (b[at + 2] & 1) == 1        // private
                        && (b[at + 3] >> 6) == 1       // joint stereo
                        && ((b[at + 3] >> 3) & 1) == 1 // copyright
                        && ((b[at + 3] >> 2) & 1) == 1 // original
                        && (b[at + 3] & 3) == 0;       // no emphasis
        // A frame with a different bit rate, mode or flags still advances the walk, so count keeps
        // growing while the flag records the mismatch.
        r.allAsExpected = r.allAsExpected && ok;
        ++r.count;
        // At 128 kbit/s and 44100 Hz the frame is 144*128000/44100 = 417 bytes in integer
        // division, plus one when the header's padding bit is set.
        at += 144 * 128000 / kRate + ((b[at + 2] >> 1) & 1);
    }
    // True only when the last frame ends exactly at the file's end; trailing bytes or a truncated
    // final frame leave it false.
    r.coversFile = at == aMp3.size();
    return r;
}

// The audio engine is loaded once for the whole suite, while LAME is loaded before and freed after
// each test, so a test may free it without affecting the next.
class ExportMp3 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        // Failure is only recorded here; SetUp then stops every test with a failed assertion.
        s_Engine = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") == 0;
    }
    static void TearDownTestSuite() { NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_Engine);
        std::string err;
        ASSERT_EQ(LoadLameDll(kLameLibName, &err), 0) << err;
    }
    void TearDown() override { FreeLameDll(); }

    // Runs one export with the engine alone; false when it did not start.
    static bool RunEngine(CExptMp3SnglMtrlV2& aEngine, NmMtrlInfo::IMtrlInfo* aInfo, const QString& aOut)
    {
        // Prepare must succeed before Start. A non-zero from either means the run never began.
        if (aEngine.Prepare(aInfo) != 0 || aEngine.Start(QFile::encodeName(aOut).constData()) != 0)
            return false;
        // qWaitFor returns false on the 60 s timeout, so a hung export also fails the caller's
        // assertion.
        return QTest::qWaitFor([&] { return !aEngine.IsRunning(); }, 60000);
    }

    static bool s_Engine;
};
bool ExportMp3::s_Engine = false;

// Only the mark type, relation and number are set; repeat and interval stay at their defaults.
SExptMp3Setting Scope(int aRltn, int aNum)
{
    SExptMp3Setting s;
    s.mMarkType = kDilgMark_Ls;
    s.mCmpRltn = aRltn;
    s.mCmpNum = aNum;
    return s;
}

// A material named as long as a file name may be: the dialog keeps the size of a dialog, the name
// is shown elided and whole in its tooltip, and every button stays on the screen.
TEST_F(ExportMp3, ALongMaterialNameKeepsTheDialogOnTheScreen)
{
    // 247 characters plus "_BE2.mp3" make an output name of exactly 255 bytes.
    const QString name = QString(247, QLatin1Char('n'));
    CExportRig rig(2, name);
    ASSERT_TRUE(rig.Ok());
    TExportMp3SingleMtrl dlg;
    dlg.SetMtrl(rig.Info());
    dlg.SetSetting(kDilgMark_Ls, Scope(0, 2));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QRect screen = dlg.screen()->availableGeometry();
    // The 600-pixel bound shows the long label does not widen the dialog.
    EXPECT_LE(dlg.width(), 600);
    EXPECT_LE(dlg.width(), screen.width());
    auto* label = dlg.findChild<QLabel*>("mLabelFileName");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->text().startsWith(name)) << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), label->text());
    // Each push button's rectangle, mapped into dialog coordinates, must fit inside the dialog.
    for (auto* button : dlg.findChildren<QPushButton*>())
        EXPECT_TRUE(dlg.rect().contains(QRect(button->mapTo(&dlg, QPoint(0, 0)), button->size())))
            << button->text().toStdString();
}

TEST_F(ExportMp3, DialogExportsTheChosenDialoguesAsCbrJointStereo)
{
    CExportRig rig;
    ASSERT_TRUE(rig.Ok());
    auto dlg = std::make_unique<TExportMp3SingleMtrl>();
    dlg->SetMtrl(rig.Info());
    dlg->SetSetting(kDilgMark_Ls, Scope(0, 2));
    dlg->show();
    auto* name = dlg->findChild<QLabel*>("mLabelFileName");
    auto* start = dlg->findChild<QPushButton*>("mBttnStart");
    auto* stop = dlg->findChild<QPushButton*>("mBttnStop");
    ASSERT_TRUE(name && start && stop);
    // The name shown before Start follows MakeOutputName for relation 0, number 2.
    EXPECT_EQ(name->text(), "talk_BE2.mp3");
    EXPECT_TRUE(start->isEnabled());
    const QString out = rig.OutputDir() + "talk_BE2.mp3";

    // The watcher records every message box raised during the lambda. The wait ends when the
    // dialog hides, which follows the "Finished" box.
    const QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes([&] {
        start->click();
        (void)QTest::qWaitFor([&] { return !dlg->isVisible(); }, 60000);
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Finished");
    EXPECT_EQ(boxes[0].text, "Finished. Close this windows?");

    const ParlaTest::ToolResult probe =
        ParlaTest::RunTool("ffprobe", {"-v", "error", "-show_entries",
                                       "stream=codec_name,sample_rate,channels,bit_rate", "-of", "default=nw=1", out});
    EXPECT_EQ(QString::fromUtf8(probe.out).split('\n', Qt::SkipEmptyParts),
              QStringList({"codec_name=mp3", "sample_rate=44100", "channels=2", "bit_rate=128000"}));

    const QByteArray mp3 = ParlaTest::ReadAll(out);
    // A VBR header frame would carry one of these tags; its absence backs the constant-bit-rate
    // check.
    EXPECT_FALSE(mp3.contains("Xing") || mp3.contains("Info")) << "no VBR tag";
    const SFrames frames = CheckFrameHeaders(mp3);
    // 6 s is 264600 samples, about 230 frames of 1152, so more than 200 frames shows the whole
    // selection was encoded.
    EXPECT_GT(frames.count, 200);
    EXPECT_TRUE(frames.allAsExpected);
    EXPECT_TRUE(frames.coversFile);

    // Dialogues 0 and 2 (marks 2 and 3), 3 s each, behind the encoder's delay.
    const std::vector<int16_t> pcm = ParlaTest::FfmpegS16(out);
    // Dialogues 0 and 2 are 3 s each, giving 6 × 44100 = 264600 frames of chosen audio.
    const size_t chosen = size_t(6 * kRate);
    const size_t got = pcm.size() / 2;
    EXPECT_GE(got, chosen + 500);
    // The decode may run past the chosen length by at most three MPEG frames of padding and delay.
    EXPECT_LE(got, chosen + 3 * 1152);
    // Frames skipped before the analysed windows, the encoder's delay from the comment above.
    const size_t delay = 1105;
    for (int ch = 0; ch < 2; ++ch) {
        // Each window drops a quarter second (11025 frames) at both ends, so the edges between
        // dialogues do not blur the level. The first expects 0.1/√2, about 0.071.
        EXPECT_NEAR(Rms(pcm, ch, delay + kRate / 4, delay + 3 * kRate - kRate / 4), 0.1 / std::sqrt(2.0), 0.01);
        EXPECT_NEAR(Rms(pcm, ch, delay + 3 * kRate + kRate / 4, delay + 6 * kRate - kRate / 4), 0.25 / std::sqrt(2.0),
                    0.02);
    }
}

TEST_F(ExportMp3, MonoSourceGivesTheSameLengthAndLevels)
{
    std::vector<size_t> lengths;
    // The same selection from a stereo and a mono source is compared.
    for (int channels : {2, 1}) {
        CExportRig rig(channels);
        ASSERT_TRUE(rig.Ok());
        // Relation 3 with 1 keeps marks up to 1, which here is only dialogue 1.
        SExptMp3Setting setting = Scope(3, 1); // dialogue 1 (level 0.5)
        CExptMp3SnglMtrlV2 engine;
        ASSERT_EQ(engine.Initialize(&setting), 0);
        const QString out = rig.Path("out.mp3");
        ASSERT_TRUE(RunEngine(engine, rig.Info(), out));
        EXPECT_EQ(engine.GetRunResult(), kExptMp3Result_Ok);
        EXPECT_EQ(engine.GetExportedCount(), 1);
        const std::vector<int16_t> pcm = ParlaTest::FfmpegS16(out);
        lengths.push_back(pcm.size() / 2);
        // Both output channels are measured even for the mono source, so the mono input must come
        // out on two channels at the same level.
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(Rms(pcm, ch, 1105 + kRate / 4, 1105 + 3 * kRate - kRate / 4), 0.5 / std::sqrt(2.0), 0.03)
                << channels << " channels";
    }
    // Equal sample counts show the channel count of the source does not change timing.
    EXPECT_EQ(lengths[0], lengths[1]);
}

TEST_F(ExportMp3, StopMidWayLeavesAFileThatDecodes)
{
    CExportRig rig;
    ASSERT_TRUE(rig.Ok());
    // Relation 0 with 0 keeps every mark, so all three dialogues are listed.
    SExptMp3Setting setting = Scope(0, 0);
    CExptMp3SnglMtrlV2 engine;
    ASSERT_EQ(engine.Initialize(&setting), 0);
    const QString out = rig.Path("stopped.mp3");
    ASSERT_EQ(engine.Prepare(rig.Info()), 0);
    ASSERT_EQ(engine.GetListSize(), 3);
    ASSERT_EQ(engine.Start(QFile::encodeName(out).constData()), 0);
    (void)QTest::qWaitFor([&] { return engine.GetExportedCount() >= 1 || !engine.IsRunning(); }, 60000);
    EXPECT_EQ(engine.Stop(), 0);
    EXPECT_FALSE(engine.IsRunning());
    // A stop by request still counts as a successful run.
    EXPECT_EQ(engine.GetRunResult(), kExptMp3Result_Ok);
    const ParlaTest::ToolResult dec = ParlaTest::RunTool("ffmpeg", {"-v", "error", "-i", out, "-f", "null", "-"});
    EXPECT_EQ(dec.exitCode, 0);
    EXPECT_TRUE(dec.err.isEmpty()) << dec.err.constData();
    // At least the first 3 s dialogue must be in the stopped file.
    EXPECT_GE(ParlaTest::FfmpegS16(out).size() / 2, size_t(3 * kRate));

    // The engine serves the next run as well.
    ASSERT_TRUE(RunEngine(engine, rig.Info(), rig.Path("again.mp3")));
    EXPECT_EQ(engine.GetExportedCount(), 3);
}

TEST_F(ExportMp3, FailuresEndTheRunWithTheirCause)
{
    CExportRig rig;
    ASSERT_TRUE(rig.Ok());
    SExptMp3Setting setting = Scope(0, 2);
    {
        // Every write refused, as on a full disk.
        CExptMp3SnglMtrlV2 engine;
        // Each block uses a new engine, so one failure's state cannot leak into the next case.
        ASSERT_EQ(engine.Initialize(&setting), 0);
        // Writes to /dev/full fail, so the run must end with the write result, not hang or report
        // success.
        ASSERT_TRUE(RunEngine(engine, rig.Info(), "/dev/full"));
        EXPECT_EQ(engine.GetRunResult(), kExptMp3Result_Write);
    }
    {
        // The audio is gone.
        ASSERT_TRUE(QFile::rename(rig.Path("talk.ogg"), rig.Path("moved.ogg")));
        CExptMp3SnglMtrlV2 engine;
        ASSERT_EQ(engine.Initialize(&setting), 0);
        ASSERT_TRUE(RunEngine(engine, rig.Info(), rig.Path("x.mp3")));
        EXPECT_EQ(engine.GetRunResult(), kExptMp3Result_OpenAudio);
        ASSERT_TRUE(QFile::rename(rig.Path("moved.ogg"), rig.Path("talk.ogg")));
    }
    {
        // LAME not loaded.
        FreeLameDll();
        CExptMp3SnglMtrlV2 engine;
        ASSERT_EQ(engine.Initialize(&setting), 0);
        ASSERT_TRUE(RunEngine(engine, rig.Info(), rig.Path("y.mp3")));
        EXPECT_EQ(engine.GetRunResult(), kExptMp3Result_EncInit);
    }
    {
        CExptMp3SnglMtrlV2 engine;
        ASSERT_EQ(engine.Initialize(&setting), 0);
        ASSERT_EQ(engine.Prepare(rig.Info()), 0);
        // A missing output folder is caught by Start itself: it returns -1 and no run begins.
        EXPECT_EQ(engine.Start(QFile::encodeName(rig.Path("no/such/folder/z.mp3")).constData()), -1);
        EXPECT_FALSE(engine.IsRunning());
    }
}

TEST_F(ExportMp3, FullDiskShowsTheErrorAndRemovesThePartialFile)
{
    CExportRig rig;
    ASSERT_TRUE(rig.Ok());
    const QByteArray dir = QFile::encodeName(rig.OutputDir());
    // Mounting needs privileges. Where that fails the test is skipped, since
    // FailuresEndTheRunWithTheirCause covers the engine path with /dev/full.
    if (::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here; the engine's case uses /dev/full";
    {
        // Scoped so the dialog is destroyed before the tmpfs is unmounted.
        TExportMp3SingleMtrl dlg;
        dlg.SetMtrl(rig.Info());
        // About 6 s at 128 kbit/s is some 96 KB, far more than the 16 KiB file system holds.
        dlg.SetSetting(kDilgMark_Ls, Scope(0, 2));
        dlg.show();
        auto* start = dlg.findChild<QPushButton*>("mBttnStart");
        auto* stop = dlg.findChild<QPushButton*>("mBttnStop");
        const QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes([&] {
            start->click();
            (void)QTest::qWaitFor([&] { return !stop->isEnabled(); }, 60000);
        });
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_TRUE(boxes[0].text.contains("disk full")) << boxes[0].text.toStdString();
        // The partial output must be deleted after the failure.
        EXPECT_FALSE(QFile::exists(dlg.GetOutputPath()));
        EXPECT_TRUE(start->isEnabled());
    }
    ::umount(dir.constData());
}

TEST_F(ExportMp3, DialogNamesFreshFilesAndAsksBeforeDeletingAStoppedOne)
{
    CExportRig rig;
    ASSERT_TRUE(rig.Ok());
    // A real file and a dangling symlink take the first two names, and the dialog must skip both,
    // so a link to nowhere still counts as taken.
    ASSERT_TRUE(ParlaTest::WriteAll(rig.OutputDir() + "talk_SE2.mp3", "x"));
    ASSERT_EQ(::symlink("/nowhere/at/all", QFile::encodeName(rig.OutputDir() + "talk_SE2_0.mp3").constData()), 0);
    TExportMp3SingleMtrl dlg;
    dlg.SetMtrl(rig.Info());
    dlg.SetSetting(kDilgMark_Ls, Scope(3, 2));
    dlg.show();
    auto* name = dlg.findChild<QLabel*>("mLabelFileName");
    auto* start = dlg.findChild<QPushButton*>("mBttnStart");
    auto* stop = dlg.findChild<QPushButton*>("mBttnStop");
    auto* rltn = dlg.findChild<QComboBox*>("mComboRltn");
    // The first name after talk_SE2.mp3 and talk_SE2_0.mp3 is taken is index 1.
    EXPECT_EQ(name->text(), "talk_SE2_1.mp3");
    // An idle dialog shows no progress, not the busy indicator of a running task.
    auto* progress = dlg.findChild<QProgressBar*>("mProgressBar");
    ASSERT_TRUE(progress);
    // A range with minimum below maximum is a determinate bar, and a value at the minimum shows no
    // progress.
    EXPECT_LT(progress->minimum(), progress->maximum());
    EXPECT_EQ(progress->value(), progress->minimum());

    // No dialogue has the mark 0.
    rltn->setCurrentIndex(2);
    dlg.findChild<QComboBox*>("mComboNum")->setCurrentIndex(0);
    QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes([&] { start->click(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "No dialogue");
    // Wide enough for its title bar, not just for its two words.
    EXPECT_GE(boxes[0].size.width(), QFontMetrics(dlg.font()).horizontalAdvance(boxes[0].title) + 150);
    // After the refused start the name shows the new choice, so Start does not reserve a fresh
    // name when nothing is exported.
    EXPECT_EQ(name->text(), "talk_E0.mp3");

    // A file kept from an earlier run appears after the name was shown: Start picks another.
    rltn->setCurrentIndex(0);
    dlg.findChild<QComboBox*>("mComboNum")->setCurrentIndex(0);
    // Switching back to relation 0 with number 0 renames the output to BE0.
    EXPECT_EQ(name->text(), "talk_BE0.mp3");
    ASSERT_TRUE(ParlaTest::WriteAll(rig.OutputDir() + "talk_BE0.mp3", "kept"));
    // Stop follows at once, before the progress timer can see the run end.
    boxes = ParlaTest::WatchMsgBoxes([&] {
        start->click();
        stop->click();
    });
    // The name is checked again when Start is pressed, so the file written after the name was
    // shown is skipped and index 0 is used.
    EXPECT_EQ(dlg.GetOutputPath(), rig.OutputDir() + "talk_BE0_0.mp3");
    // The kept file's contents are untouched by the run and its stop.
    EXPECT_EQ(ParlaTest::ReadAll(rig.OutputDir() + "talk_BE0.mp3"), QByteArray("kept"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Stop Exporting");
    EXPECT_EQ(boxes[0].text, "Stop Exporting. Delete unfinished mp3 file?");
    // The watcher answers the box with Yes, and the unfinished file is gone.
    EXPECT_FALSE(QFile::exists(dlg.GetOutputPath())) << "Yes deletes it";
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(ExportMp3, DeletingTheDialogDuringAnExportStopsIt)
{
    CExportRig rig;
    ASSERT_TRUE(rig.Ok());
    auto dlg = std::make_unique<TExportMp3SingleMtrl>();
    dlg->SetMtrl(rig.Info());
    dlg->SetSetting(kDilgMark_Ls, Scope(0, 0));
    dlg->show();
    dlg->findChild<QPushButton*>("mBttnStart")->click();
    // Destroying the dialog while the export runs must not crash. Reaching SUCCEED is the whole
    // check.
    dlg.reset(); // joins the worker before the decoder and the buffers go
    SUCCEED();
}

TEST(ExportMp3Lame, MissingLibraryOrEntriesGiveTheirTexts)
{
    FreeLameDll();
    std::string err;
    EXPECT_EQ(LoadLameDll("libparla-no-such-lame.so.0", &err), -1);
    // rfind(prefix, 0) == 0 checks that the error text starts with the prefix.
    EXPECT_EQ(err.rfind("Error loading lame_enc.DLL\n", 0), 0u) << err;
    EXPECT_EQ(GetLameDll(), nullptr);
    // This library loads but lacks the LAME entry points, so loading fails with the second text
    // and no handle remains.
    EXPECT_EQ(LoadLameDll("libm.so.6", &err), -1);
    EXPECT_EQ(err.rfind("Unable to get LAME interfaces\n", 0), 0u) << err;
    EXPECT_EQ(GetLameDll(), nullptr);
    // A failed load does not stop a later load of the real library.
    EXPECT_EQ(LoadLameDll(kLameLibName, &err), 0);
    EXPECT_NE(GetLameDll(), nullptr);
    FreeLameDll();
}

TEST(ExportMp3Dialog, WithoutAudioEngineStartIsDisabledWithTheReason)
{
    ParlaTest::EnsureGuiApp();
    QTemporaryDir dir;
    // The output folder is set up without loading the audio engine, so only the engine's absence
    // disables Start.
    SetAppDirs(dir.path());
    {
        // The audio engine is not loaded in this test.
        TExportMp3SingleMtrl dlg;
        EXPECT_FALSE(dlg.findChild<QPushButton*>("mBttnStart")->isEnabled());
        EXPECT_EQ(dlg.findChild<QLabel*>("mLabelError")->text(), "The audio engine is not available.");
    }
}

// FFmpeg's codec library brings LAME along once the audio engine was loaded, so the library is
// hidden from a fresh run of this test binary in a mount namespace of its own.
TEST(ExportMp3Dialog, WithoutLameStartIsDisabledWithTheReason)
{
    ParlaTest::EnsureGuiApp();
    QTemporaryDir dir;
    SetAppDirs(dir.path());
    // The child run sees this variable and checks the dialog directly; the parent run only
    // launches the child.
    if (qEnvironmentVariableIsSet("PARLA_EXPORTMP3_LAME_HIDDEN")) {
        TExportMp3SingleMtrl dlg;
        EXPECT_FALSE(dlg.findChild<QPushButton*>("mBttnStart")->isEnabled());
        EXPECT_TRUE(dlg.findChild<QLabel*>("mLabelError")->text().startsWith("Error loading lame_enc.DLL\n"))
            << dlg.findChild<QLabel*>("mLabelError")->text().toStdString();
        return;
    }
    // The library is hidden by bind-mounting /dev/null over this path, so a different path skips
    // the test.
    const QString lib = "/usr/lib/x86_64-linux-gnu/libmp3lame.so.0";
    if (!QFile::exists(lib) || !ParlaTest::HaveTool("unshare"))
        GTEST_SKIP() << "LAME is not where this test can hide it";
    // Set before launching so the child inherits it, and unset right after so later tests in this
    // run are unaffected.
    qputenv("PARLA_EXPORTMP3_LAME_HIDDEN", "1");
    // In "sh -c", "sh" becomes $0, the library $1, this binary $2 and the test filter $3. A failed
    // bind mount exits 77.
    const ParlaTest::ToolResult run = ParlaTest::RunTool(
        "unshare",
        {"-m", "sh", "-c", "mount --bind /dev/null \"$1\" || exit 77; exec \"$2\" --gtest_filter=\"$3\"", "sh", lib,
         QFile::symLinkTarget("/proc/self/exe"), "ExportMp3Dialog.WithoutLameStartIsDisabledWithTheReason"});
    qunsetenv("PARLA_EXPORTMP3_LAME_HIDDEN");
    // Exit 77, or an unshare error on stderr, means no private mount namespace here, so the test
    // is skipped rather than failed.
    if (run.exitCode == 77 || (run.exitCode != 0 && run.err.contains("unshare")))
        GTEST_SKIP() << "no mount namespace here: " << run.err.constData();
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    // The child must have run exactly this one test and passed it.
    EXPECT_TRUE(run.out.contains("[  PASSED  ] 1 test")) << run.out.constData();
}

} // namespace
