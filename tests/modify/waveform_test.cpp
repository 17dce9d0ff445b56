// The waveform peaks over a decoder held in memory and over the real audio engine, the time
// ruler's ticks, texts and drags, and the dialogue-area and delimiter painters' hit answers and
// pixels on small materials.
#include "foundation/dll/AudioDllWrapper.h"
#include "modify/waveform/AudioDrawWaveform.h"
#include "modify/waveform/AudioTimeScale.h"
#include "modify/waveform/DrawAudioPrgpDlmt.h"
#include "modify/waveform/DrawDilgAreaModiDilg.h"
#include "support/AudioFixtures.h"
#include "support/FakeAudioProvider.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbMtrl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using NmDisplayAudio::NmComm::CAudioDrawWaveform;
using ParlaTest::CFakeAudioProvider;
using namespace NmPlay::NmDrawAudio;

namespace {

// Rows of every waveform picture below. A steady tone's expectations follow from it: with 80 rows
// the top lies near row 40 - 10 = 30 and the bottom near 40 + 10 = 50.
const int kRows = 80;

// Every column of a steady tone spans about the middle quarter of the height.
void ExpectSteadyTone(const CAudioDrawWaveform& aWave, int aRows)
{
    // Checks every column set by SetColumnCount, each within one row, so a single column that
    // falls flat or shifts fails here.
    for (int i = 0; i < aWave.ColumnCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(aWave.TopRow(i), aRows / 2 - aRows / 8, 1);
        EXPECT_NEAR(aWave.BottomRow(i), aRows / 2 + aRows / 8, 1);
    }
}

// One decoder setup for the parameterised tone test: the channel that carries the tone, a cap on
// bytes per read, the column width in ms, and whether the picture is expected flat.
struct SToneCase {
    const char* mName;
    int mRate;
    int mChannels;
    int mToneChannel;
    int mMaxRead; // 0: whole reads
    double mMsPerColumn;
    bool mFlat;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SToneCase& aCase, std::ostream* aOut) { *aOut << aCase.mName; }

class WaveformTone : public ::testing::TestWithParam<SToneCase> {};

TEST_P(WaveformTone, GivesTheRowsOfItsFirstChannel)
{
    const SToneCase& c = GetParam();
    // The decoder is held in memory, so each case sets the exact rate, channel layout and read
    // size the waveform must cope with.
    CFakeAudioProvider decoder;
    decoder.mRate = c.mRate;
    decoder.mChannels = c.mChannels;
    decoder.mPcm = CFakeAudioProvider::Sine16(c.mRate, c.mChannels, c.mToneChannel, 1000, 12000, 3.0);
    decoder.mMaxRead = c.mMaxRead;
    CAudioDrawWaveform wave(&decoder);
    wave.SetColumnCount(200);
    wave.OpenAudio("tone");
    // The window begins at 500 ms and has 200 columns of mMsPerColumn each; 0 is the success
    // result.
    ASSERT_EQ(wave.CalcWaveform(500, c.mMsPerColumn, kRows), 0);
    // The tone lies only on channel 1 while the first channel is drawn, so every column must sit
    // at rows 0..0.
    if (c.mFlat) {
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(wave.TopRow(i), 0) << i;
            EXPECT_EQ(wave.BottomRow(i), 0) << i;
        }
        return;
    }
    for (int i = 0; i < 200; ++i) {
        // A column that read the silent channel, or paired bytes across samples, shows it here.
        EXPECT_LT(wave.ColumnMin(i), -10000) << i;
        EXPECT_GT(wave.ColumnMax(i), 10000) << i;
    }
    ExpectSteadyTone(wave, kRows);
}

// The name generator returns mName, so every case name must be a valid gtest name: letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, WaveformTone,
                         ::testing::Values(SToneCase{"Mono8kAt10Ms", 8000, 1, 0, 0, 10, false},
                                           SToneCase{"RightChannelOnlyIsFlat", 8000, 2, 1, 0, 10, true},
                                           // 5 ms is 220.5 frames: columns must still start on whole frames.
                                           SToneCase{"Stereo44kAt5MsLeftOnly", 44100, 2, 0, 0, 5, false},
                                           SToneCase{"Stereo44kFractionalColumns", 44100, 2, 0, 0, 2.5, false},
                                           // Reads of 333 bytes split samples and frames; later columns stay in step.
                                           SToneCase{"OddShortReads", 44100, 2, 0, 333, 10, false}),
                         [](const ::testing::TestParamInfo<SToneCase>& aInfo) {
                             return std::string(aInfo.param.mName);
                         });

// With 100 columns of 10 ms, the window from 2000 ms lies wholly past the end and every column
// must have top and bottom row 0.
TEST(Waveform, WindowPastTheEndIsFlatAndPartlyPastEnlargesTheRest)
{
    CFakeAudioProvider decoder;
    decoder.mPcm = CFakeAudioProvider::Sine16(8000, 1, 0, 1000, 12000, 2.0);
    CAudioDrawWaveform wave(&decoder);
    wave.SetColumnCount(100);
    wave.OpenAudio("tone");
    wave.CalcWaveform(2000, 10, kRows);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(wave.TopRow(i) + wave.BottomRow(i), 0) << i;

    // Half the window lies past the end: the mean range halves, the read columns double.
    wave.CalcWaveform(1500, 10, kRows);
    // Column 10 lies at 1500 + 10 * 10 = 1600 ms, in the read half: rows 20..60 span twice the
    // 30..50 of a steady tone.
    EXPECT_NEAR(wave.TopRow(10), kRows / 2 - kRows / 4, 1);
    EXPECT_NEAR(wave.BottomRow(10), kRows / 2 + kRows / 4, 1);
    // Column 60 lies at 2100 ms, past the end, so it is flat.
    EXPECT_EQ(wave.TopRow(60), wave.BottomRow(60));
}

TEST(Waveform, LoudColumnIsClippedAndEightBitIsCentred)
{
    CFakeAudioProvider decoder;
    // Eight-bit samples are unsigned bytes centred on 128; the fill below alternates 118 and 138
    // for the quiet ±10.
    decoder.mBits = 8;
    decoder.mPcm.assign(8000, 128);
    // Quiet +-10 everywhere, one column of 10 ms at +-120.
    for (size_t i = 0; i < decoder.mPcm.size(); ++i)
        decoder.mPcm[i] = uint8_t(i % 2 ? 138 : 118);
    // At 80 bytes per 10 ms column, bytes 400..479 fill exactly column 5, the one checked for
    // clipping.
    for (size_t i = 400; i < 480; ++i)
        decoder.mPcm[i] = uint8_t(i % 2 ? 248 : 8);
    CAudioDrawWaveform wave(&decoder);
    wave.SetColumnCount(100);
    wave.OpenAudio("bytes");
    wave.CalcWaveform(0, 10, kRows);
    // The loud column reaches the first and last rows and no further.
    EXPECT_EQ(wave.TopRow(5), 0);
    EXPECT_EQ(wave.BottomRow(5), kRows - 1);
    // The quiet columns are centred on the middle row, not on byte value 128's row.
    EXPECT_NEAR(wave.TopRow(50) + wave.BottomRow(50), kRows - 1, 2);
    // The quiet column stays under 22 rows high, far below the full height of the loud one.
    EXPECT_LT(wave.BottomRow(50) - wave.TopRow(50), kRows / 4 + 2);
}

TEST(Waveform, WithoutDecoderOrOpenFileEveryColumnIsFlat)
{
    // Without a decoder, opening a path and calculating still succeed and leave every column flat.
    CAudioDrawWaveform none(nullptr);
    none.SetColumnCount(50);
    none.OpenAudio("/nowhere.ogg");
    EXPECT_EQ(none.CalcWaveform(0, 10, kRows), 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(none.TopRow(i) + none.BottomRow(i), 0);

    // A failed open reports a format that would ask for gigabytes per column: never read.
    CFakeAudioProvider decoder;
    // mOpens false makes the open fail; mReads counts reads, and it must stay 0.
    decoder.mOpens = false;
    decoder.mPcm = CFakeAudioProvider::Sine16(8000, 1, 0, 1000, 12000, 1.0);
    CAudioDrawWaveform wave(&decoder);
    wave.SetColumnCount(50);
    wave.OpenAudio("broken");
    EXPECT_EQ(wave.CalcWaveform(0, 10, kRows), 0);
    EXPECT_EQ(decoder.mReads, 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(wave.TopRow(i) + wave.BottomRow(i), 0);

    // The buffer is row-major with one pixel per column, so row 1 starts at index 50. The third
    // argument fills the background and the fourth draws the line, as the checks below show.
    std::vector<uint32_t> pixels(50 * 4, 0);
    wave.DrawWaveImage(pixels.data(), 4, 0xFF101010u, 0xFF20A020u);
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(pixels[x], 0xFF20A020u);      // the line on the top row
        EXPECT_EQ(pixels[50 + x], 0xFF101010u); // background below
    }
}

// ---- the real engine ----------------------------------------------------------------------

class WaveformEngine : public ::testing::Test {
protected:
    // Runs once before the suite's tests. sox synthesises a 4 s 44.1 kHz stereo tone whose remix 1
    // 0 leaves the right channel silent, and ffmpeg encodes it to Ogg Vorbis. The results are
    // stored in flags, so each test fails on an assertion rather than the whole suite failing in
    // setup.
    static void SetUpTestSuite()
    {
        s_Dir = new QTemporaryDir;
        s_Wav = s_Dir->filePath("tone.wav");
        s_Ogg = s_Dir->filePath("tone.ogg");
        const QStringList sine = {"-n", "-r",   "44100", "-c",  "2",   "-b",    "16", "OUT", "synth",
                                  "4",  "sine", "1000",  "vol", "0.5", "remix", "1",  "0"};
        s_bFixtures = ParlaTest::MakeWithSox(s_Wav, sine) &&
                      ParlaTest::MakeWithFfmpeg(s_Ogg, {"-v", "error", "-i", s_Wav, "-c:a", "libvorbis", "-q:a", "6"});
        s_bEngine = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") == 0;
    }
    // Runs once after the last test. Deleting the QTemporaryDir removes the generated files with
    // it.
    static void TearDownTestSuite()
    {
        NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
        delete s_Dir;
    }
    static QTemporaryDir* s_Dir;
    static QString s_Wav, s_Ogg;
    static bool s_bFixtures, s_bEngine;
};
// Static members of a fixture need one definition outside the class.
QTemporaryDir* WaveformEngine::s_Dir = nullptr;
QString WaveformEngine::s_Wav, WaveformEngine::s_Ogg;
bool WaveformEngine::s_bFixtures = false, WaveformEngine::s_bEngine = false;

TEST_F(WaveformEngine, WavGivesTheToneAndOggIsWithinOneRowOfIt)
{
    ASSERT_TRUE(s_bFixtures);
    ASSERT_TRUE(s_bEngine);
    CAudioDrawWaveform wav, ogg;
    // Both files get the same 300 columns, so their rows can be compared column by column.
    for (CAudioDrawWaveform* w : {&wav, &ogg})
        w->SetColumnCount(300);
    wav.OpenAudio(ParlaTest::Utf8(s_Wav).c_str());
    ogg.OpenAudio(ParlaTest::Utf8(s_Ogg).c_str());
    ASSERT_TRUE(wav.IsAudioOpen());
    ASSERT_TRUE(ogg.IsAudioOpen());
    // 44.1 kHz stereo at 5 ms per column, the left channel only: no column may fall flat.
    wav.CalcWaveform(1000, 5, kRows);
    ogg.CalcWaveform(1000, 5, kRows);
    ExpectSteadyTone(wav, kRows);
    for (int i = 0; i < 300; ++i) {
        // Vorbis is lossy, so the Ogg rows may differ from the WAV rows by at most one.
        EXPECT_NEAR(ogg.TopRow(i), wav.TopRow(i), 1) << i;
        EXPECT_NEAR(ogg.BottomRow(i), wav.BottomRow(i), 1) << i;
    }
    // Past the end of the 4 s file everything is flat.
    wav.CalcWaveform(5000, 5, kRows);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(wav.TopRow(i) + wav.BottomRow(i), 0);
}

TEST_F(WaveformEngine, MissingFileDrawsFlat)
{
    ASSERT_TRUE(s_bEngine);
    CAudioDrawWaveform wave;
    wave.SetColumnCount(40);
    // Opening a missing file leaves the waveform closed, yet calculating still returns 0 with flat
    // columns.
    wave.OpenAudio((ParlaTest::Utf8(s_Dir->path()) + "/missing.ogg").c_str());
    EXPECT_FALSE(wave.IsAudioOpen());
    EXPECT_EQ(wave.CalcWaveform(0, 10, kRows), 0);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(wave.TopRow(i) + wave.BottomRow(i), 0);
}

// ---- ruler --------------------------------------------------------------------------------

using NmDisplayAudio::NmComm::STimeTick;

// CalcTimeTicks(ms per pixel, begin ms, width px, out). Each expected STimeTick lists type, x and
// ms in that order.
TEST(TimeRuler, TicksOfAWindow)
{
    struct SCase {
        int mScale, mBegin, mWidth;
        std::vector<STimeTick> mFirst; // the first ticks expected
        size_t mCount;
    };
    // At 20 ms/px, ticks fall every 10 px (200 ms), so 300 px holds 30. From 1234 ms, the first
    // tick at 1400 ms is at x (1400 - 1234) / 20 = 8, and the type 0 tick at 2000 ms is at x 38.
    const SCase cases[] = {
        {20, 0, 300, {{0, 0, 0}, {1, 10, 200}, {1, 20, 400}, {1, 30, 600}, {1, 40, 800}, {0, 50, 1000}}, 30},
        {20, 1234, 300, {{1, 8, 1400}, {1, 18, 1600}, {1, 28, 1800}, {0, 38, 2000}}, 30},
        {50, 0, 100, {{0, 0, 0}, {1, 20, 1000}, {1, 40, 2000}, {1, 60, 3000}, {1, 80, 4000}}, 5},
        {200, 0, 100, {{0, 0, 0}, {1, 10, 2000}, {1, 20, 4000}, {1, 30, 6000}, {1, 40, 8000}, {0, 50, 10000}}, 10},
        // A tick exactly at x = width is not drawn.
        {20, 0, 50, {{0, 0, 0}, {1, 10, 200}, {1, 20, 400}, {1, 30, 600}, {1, 40, 800}}, 5},
    };
    for (const SCase& c : cases) {
        // Labels each failure with its case's scale, begin and width.
        SCOPED_TRACE(testing::Message() << c.mScale << " " << c.mBegin << " " << c.mWidth);
        std::vector<STimeTick> ticks;
        NmDisplayAudio::NmComm::CalcTimeTicks(c.mScale, c.mBegin, c.mWidth, ticks);
        // Asserting the size first keeps the indexed loop inside the vector.
        ASSERT_EQ(ticks.size(), c.mCount);
        for (size_t i = 0; i < c.mFirst.size(); ++i) {
            EXPECT_EQ(ticks[i].mType, c.mFirst[i].mType) << i;
            EXPECT_EQ(ticks[i].mX, c.mFirst[i].mX) << i;
            EXPECT_EQ(ticks[i].mMs, c.mFirst[i].mMs) << i;
        }
    }
}

TEST(TimeRuler, TimeTexts)
{
    // Below an hour the text is mm:ss, and from an hour it is h:mm:ss with unpadded hours. 599999
    // truncates to 09:59. 2147483000 ms is 2147483 s, which is 596 h plus 1883 s, or 31 min 23 s.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},         {65000, "01:05"},       {599999, "09:59"},
        {3725000, "1:02:05"}, {36000000, "10:00:00"}, {2147483000, "596:31:23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NmDisplayAudio::NmComm::MsToTimeText(c.first), QString(c.second)) << c.first;
}

TEST(TimeRuler, DragScrollsByPixelsTimesScale)
{
    ParlaTest::EnsureGuiApp();
    NmDisplayAudio::NmComm::FAudioTimeScale ruler;
    ruler.resize(300, 16);
    ruler.SetMsPerPixel(20);
    QSignalSpy spy(&ruler, &NmDisplayAudio::NmComm::FAudioTimeScale::sigScroll);
    auto send = [&](QEvent::Type aType, int aX, Qt::MouseButtons aButtons) {
        QMouseEvent e(aType, QPointF(aX, 8), QPointF(aX, 8), aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      aButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(&ruler, &e);
    };
    // Each signal carries the step since the previous move. 100 to 90 gives 10 px * 20 = 200 ms,
    // and 90 to -20 gives 110 px * 20 = 2200 ms. The release and the move after it send nothing.
    send(QEvent::MouseButtonPress, 100, Qt::LeftButton);
    send(QEvent::MouseMove, 90, Qt::LeftButton);
    send(QEvent::MouseMove, -20, Qt::LeftButton); // outside the ruler while grabbed
    send(QEvent::MouseButtonRelease, -20, Qt::NoButton);
    send(QEvent::MouseMove, 0, Qt::LeftButton); // no drag any more
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 200);
    EXPECT_EQ(spy[1][0].toInt(), 2200);
}

// ---- dialogue areas and delimiters --------------------------------------------------------

using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using namespace NmGlblDef::NmModiDilg;

// 10 ms per pixel over 300 px from 0: A 200..500 (x 20..50), B 500..800 (50..80), C 1000..1060
// (100..106), D 1500..3500 (150..350, past the view), E 4000..4500 (outside). Delimiters at
// 900 (x 90), 960 (x 96) and 3000 (x 300, at the view's end).
class Areas : public ::testing::Test {
protected:
    // A 300 x 60 area from 0 ms at 10 ms per pixel matches the layout in the class comment.
    void SetUp() override
    {
        ParlaTest::EnsureGuiApp();
        m_pMtrl = std::make_unique<ParlaTest::CLoadedMtrl>(
            ParlaTest::ThumbFixture({{200, 500}, {500, 800}, {1000, 1060}, {1500, 3500}, {4000, 4500}},
                                    {900, 960, 3000}, 5000),
            5000);
        ASSERT_TRUE(m_pMtrl->Loaded());
        m_Area.SetSize(300, 60);
        m_Area.SetMtrl(m_pMtrl->Info());
        m_Area.CalcImages(0, 10);
    }
    // Zero-initialised, so a test can read every field even where HitTest leaves some untouched.
    SDilgAreaHit Hit(int aX)
    {
        SDilgAreaHit h{};
        m_Area.HitTest(aX, &h);
        return h;
    }
    std::unique_ptr<ParlaTest::CLoadedMtrl> m_pMtrl;
    // The waveform has no decoder, so the dialogue pictures lie over a flat wave on row 0.
    CDrawDilgAreaModiDilg m_Area{new CAudioDrawWaveform(nullptr)};
};

TEST_F(Areas, DialoguesInViewAndTheNewSelection)
{
    // The new selection 1200..1300 becomes x 120..130 and comes last, with index -1. D keeps its
    // end at x 350 beyond the width, and E, outside the view, is not listed.
    ASSERT_EQ(m_Area.CalcDilgArea({kActvModiDilgPos_Exist, 1, 500, 800}, true, 1200, 1300), 0);
    const auto& areas = m_Area.Areas();
    ASSERT_EQ(areas.size(), 5u);
    const int expect[][4] = {{20, 50, 0, 0}, {50, 80, 1, 1}, {100, 106, 2, 0}, {150, 350, 3, 0}, {120, 130, -1, 0}};
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].mBeginX, expect[i][0]) << i;
        EXPECT_EQ(areas[i].mEndX, expect[i][1]) << i;
        EXPECT_EQ(areas[i].mDilgIndx, expect[i][2]) << i;
        EXPECT_EQ(areas[i].mbActive, expect[i][3] == 1) << i;
    }
    EXPECT_EQ(areas[4].mType, kActvModiDilgPos_NewSel);

    // Zoomed inside D: D alone, without edges in view.
    m_Area.CalcImages(2000, 1);
    m_Area.CalcDilgArea({kActvModiDilgPos_None, -1, -1, -1}, false, -1, -1);
    ASSERT_EQ(m_Area.Areas().size(), 1u);
    EXPECT_EQ(m_Area.Areas()[0].mDilgIndx, 3);
}

TEST_F(Areas, HitTests)
{
    struct SCase {
        const char* mName;
        SActvModiDilgPos mActv;
        bool mNewSel;
        int mX;
        int mHit, mIndx;
    };
    const SActvModiDilgPos none{kActvModiDilgPos_None, -1, -1, -1};
    const SCase cases[] = {
        {"nothing", none, false, 10, kDilgAreaHit_None, -1},
        {"begin edge 5 left", none, false, 15, kDilgAreaHit_BeginEdge, 0},
        {"begin edge 4 right", none, false, 24, kDilgAreaHit_BeginEdge, 0},
        {"body", none, false, 35, kDilgAreaHit_Body, 0},
        // 3 px right of the shared boundary A|B: A's end scores 13, B's begin 3.
        {"shared boundary, none active", none, false, 53, kDilgAreaHit_BeginEdge, 1},
        {"shared boundary, A active", {kActvModiDilgPos_Exist, 0, 200, 500}, false, 53, kDilgAreaHit_EndEdge, 0},
        // 6 px wide: only edges.
        {"narrow dialogue", none, false, 103, kDilgAreaHit_BeginEdge, 2},
        {"narrow dialogue end", none, false, 106, kDilgAreaHit_EndEdge, 2},
        // The new selection 160..250 lies on D's body: its body wins.
        {"selection over a body", none, true, 200, kDilgAreaHit_Body, -1},
        {"outside the widget", none, false, 300, kDilgAreaHit_None, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Every case rebuilds the areas with its own active dialogue. The selection 1600..2500
        // sits at x 160..250, on D's body.
        m_Area.CalcDilgArea(c.mActv, c.mNewSel, 1600, 2500);
        const SDilgAreaHit h = Hit(c.mX);
        EXPECT_EQ(h.mHitType, c.mHit);
        EXPECT_EQ(h.mDilgIndx, c.mIndx);
    }
}

TEST_F(Areas, PicturePaintsVariantsEdgesAndSharedBoundary)
{
    // C is made active, so its body at x 103 takes the active colour while A's stays the plain
    // dialogue colour.
    m_Area.CalcDilgArea({kActvModiDilgPos_Exist, 2, 1000, 1060}, false, -1, -1);
    QImage image(300, 60, QImage::Format_ARGB32_Premultiplied);
    m_Area.ComposeImage(reinterpret_cast<uint32_t*>(image.bits()));
    EXPECT_EQ(image.pixelColor(10, 30), QColor(160, 160, 160));  // gap, flat wave on row 0
    EXPECT_EQ(image.pixelColor(35, 30), QColor(200, 200, 200));  // dialogue
    EXPECT_EQ(image.pixelColor(103, 30), QColor(232, 232, 232)); // active
    EXPECT_EQ(image.pixelColor(10, 0), QColor(54, 103, 51));     // the flat wave's line
    {
        QPainter painter(&image);
        m_Area.DrawDilgEdges(&painter);
    }
    EXPECT_EQ(image.pixelColor(20, 30), QColor(73, 140, 211)); // A's begin
    EXPECT_EQ(image.pixelColor(80, 30), QColor(255, 0, 0));    // B's end
    EXPECT_EQ(image.pixelColor(50, 30), QColor(164, 70, 105)); // A's end on B's begin
}

TEST_F(Areas, DelimitersAndTheirHits)
{
    CDrawAudioPrgpDlmt dlmt;
    dlmt.SetSize(300, 60);
    dlmt.SetMtrl(m_pMtrl->Info());
    // Delimiter 2 at 3000 lies exactly at the view's end: not shown.
    ASSERT_EQ(dlmt.CalcPrgpDlmt(0, 10, {NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, 1, 960}, true, 9999), 0);
    ASSERT_EQ(dlmt.Dlmts().size(), 3u);
    EXPECT_EQ(dlmt.Dlmts()[0].mX, 90);
    EXPECT_EQ(dlmt.Dlmts()[1].mX, 96);
    EXPECT_TRUE(dlmt.Dlmts()[1].mbActive);
    struct SCase {
        int mX, mType, mIndx;
        bool mActive;
    };
    // A delimiter grabs five columns to either side. Delimiter 0 at x 90 answers from 85, and
    // delimiter 1 at x 96 answers up to 101. At 91 both reach, and delimiter 1 answers.
    const SCase cases[] = {
        {84, 0, 0, false},   {85, 1, 0, false},
        {90, 1, 0, false},   {91, 1, 1, true}, // the later one wins
        {101, 1, 1, true},   {102, 0, 0, false},
        {299, 2, -1, false}, {298, 0, 0, false}, // a far proposal holds the edge column
    };
    for (const SCase& c : cases) {
        SPrgpDlmtHit h{};
        EXPECT_EQ(dlmt.HitTest(c.mX, &h), 0);
        EXPECT_EQ(h.mType, c.mType) << c.mX;
        if (c.mType != 0) {
            EXPECT_EQ(h.mDlmtIndx, c.mIndx) << c.mX;
            EXPECT_EQ(h.mbActive, c.mActive) << c.mX;
        }
    }
    SPrgpDlmtHit h{};
    // A column left of the widget returns -1 and leaves the hit at type 0.
    EXPECT_EQ(dlmt.HitTest(-1, &h), -1);
    EXPECT_EQ(h.mType, 0);
    // A proposal on an existing delimiter answers "new".
    dlmt.CalcPrgpDlmt(0, 10, {0, 0, -1}, true, 900);
    dlmt.HitTest(90, &h);
    EXPECT_EQ(h.mType, NmGlblDef::NmModiPrgp::kActvPrgpDlmt_New);
}

TEST(AreasOneParagraph, NoDelimitersAndNoDialogues)
{
    ParlaTest::EnsureGuiApp();
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture({}, {}, 2000), 2000);
    ASSERT_TRUE(mtrl.Loaded());
    CDrawAudioPrgpDlmt dlmt;
    dlmt.SetSize(100, 40);
    dlmt.SetMtrl(mtrl.Info());
    // With no delimiter times the material is one paragraph, and nothing is listed.
    dlmt.CalcPrgpDlmtView(0, 10);
    EXPECT_TRUE(dlmt.Dlmts().empty());
    CDrawDilgAreaModiDilg area(new CAudioDrawWaveform(nullptr));
    area.SetSize(100, 40);
    area.SetMtrl(mtrl.Info());
    area.CalcImages(0, 10);
    EXPECT_EQ(area.CalcDilgArea({kActvModiDilgPos_None, -1, -1, -1}, false, -1, -1), 0);
    EXPECT_TRUE(area.Areas().empty());
    // This area never got a size or a material, so CalcDilgArea returns -1 instead of an empty
    // list.
    CDrawDilgAreaModiDilg empty(new CAudioDrawWaveform(nullptr));
    EXPECT_EQ(empty.CalcDilgArea({kActvModiDilgPos_None, -1, -1, -1}, false, -1, -1), -1);
}

} // namespace
