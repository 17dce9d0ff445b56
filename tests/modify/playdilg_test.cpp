// The dialogue-timing play frame, offscreen, on the real audio engine heard through SDL's disk
// driver: the range each button plays (compared with the ffmpeg command line's decode of the
// same audio), what each editing button writes into the material (checked again after undo),
// the seek buttons, the enabling of the buttons, and a material whose audio cannot be opened.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "modify/playdilg/PlayMtrlModiDilg.h"
#include "modify/thumbnail/ThumbnailModiDilg.h"
#include "modify/timeedit/ModiCurDilgTime.h"
#include "modify/timeedit/ModiGroupDilgTime.h"
#include "modify/timeedit/ModifyPosWidget.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/playframe/PlayState.h"
#include "modify/playbase/PlaySoundModifyNew.h"
#include "support/AudioFixtures.h"
#include "support/MsgBoxWatcher.h"
#include "support/PlayedPcm.h"
#include "support/ThumbMtrl.h"
#include "support/Tools.h"

using namespace NmGlblDef::NmModiDilg;
using NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg;

namespace {

// These match the sox command in SetUpTestSuite (44100 Hz, two channels, a 4 s synth), so a time
// in ms turns into frames as ms * kRate / 1000, e.g. 1000 ms is 44100 frames or 88200 samples.
const int kRate = 44100;
const int kChannels = 2;
const int kAudioMs = 4000;

using FPlay = FPlayMtrlModiDilg;

// The key of a hotkey, found by trying the keys the table can hold.
int KeyOf(int aHotKey)
{
    // Modifier sets are tried in this order and the first match wins, so a hotkey bound to a bare
    // key is found before any Ctrl or Shift form of it; the result is the key code ORed with the
    // modifier bits.
    const int mods[] = {0, int(Qt::ControlModifier), int(Qt::ShiftModifier), int(Qt::AltModifier),
                        int(Qt::ControlModifier | Qt::ShiftModifier)};
    for (int m : mods) {
        // Printable ASCII keys first, then Qt's named keys from Escape up to, but not including,
        // F35.
        for (int k = 0x20; k < 0x7f; ++k) {
            if (g_HotKeyTable.IsKey(aHotKey, k | m))
                return k | m;
        }
        for (int k = Qt::Key_Escape; k < Qt::Key_F35; ++k) {
            if (g_HotKeyTable.IsKey(aHotKey, k | m))
                return k | m;
        }
    }
    // 0 means no key in these ranges with these modifiers maps to the hotkey; PressHotKey then
    // fails its expectation.
    return 0;
}

bool PressHotKey(FPlay& aFrame, int aHotKey)
{
    const int key = KeyOf(aHotKey);
    EXPECT_NE(0, key) << "hotkey " << aHotKey;
    // The combined value is split again: the bits outside the modifier mask are the key, those
    // inside it become the event's modifiers, e.g. Ctrl with Key_S gives Key_S and
    // ControlModifier.
    QKeyEvent event(QEvent::KeyPress, key & ~int(Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
    // Returns whether the frame took the key; several tests expect true even where the key changes
    // nothing.
    return aFrame.HandleKey(&event);
}

// A snapshot of every dialogue's begin and end in index order, compared as a whole vector before
// and after each edit so that a change to any other dialogue also shows.
std::vector<std::pair<int, int>> Times(NmMtrlInfo::IMtrlInfo* aInfo)
{
    std::vector<std::pair<int, int>> t;
    NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
    for (int i = 0; i < fixed->getDilgCount(); ++i)
        t.push_back({fixed->getDilgBeginMs(i), fixed->getDilgEndMs(i)});
    return t;
}

bool UndoOnce(NmMtrlInfo::IMtrlInfo* aInfo)
{
    bool more = false;
    int ms = 0;
    // The outputs of Undo are discarded; only its success (0) is reported.
    return aInfo->GetMtrlInfoModify()->Undo(&more, &ms) == 0;
}

SActvModiDilgPos Exist(NmMtrlInfo::IMtrlInfo* aInfo, int aIndx)
{
    // These starting values are what the caller gets for any field the lookup leaves unwritten.
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    CalcActvModiDilgPosByIndx(aIndx, aInfo->GetMtrlInfoFixed(), &pos);
    return pos;
}

bool SamePos(const SActvModiDilgPos& a, const SActvModiDilgPos& b)
{
    // All four fields must match.
    return a.mType == b.mType && a.mDilgIndx == b.mDilgIndx && a.mBeginMs == b.mBeginMs && a.mEndMs == b.mEndMs;
}

// The suite makes a 4 s stereo sweep with sox, routes SDL to its disk driver and loads the real
// engine once; each test then builds its own material and frame.
class PlayDilg : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        g_HotKeyTable.Init();
        s_Dir = new QTemporaryDir();
        s_Audio = s_Dir->filePath(QStringLiteral("sweep.wav"));
        // A failure of sox is only recorded here, and each test's SetUp reports it.
        s_AudioOk = ParlaTest::RunTool("sox", {"-R", "-n", "-r", "44100", "-c", "2", "-b", "16", s_Audio, "synth", "4",
                                               "sine", "200-4000", "whitenoise", "vol", "0.5"})
                        .exitCode == 0;
        // The driver is chosen before the engine is loaded, so the engine's device writes samples
        // to a file rather than to a sound card.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // A default recording file inside the temporary directory, for any device opened before a
        // test names its own.
        SetPlayedFile(QStringLiteral("none.raw"));
        // PARLA_PROGRAM_DIR is a string literal joined with the library name at compile time.
        s_EngineOk = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") == 0;
    }
    static void TearDownTestSuite()
    {
        // The engine goes before the directory, since the disk driver's file lives in it.
        NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
        delete s_Dir;
    }

protected:
    // The disk driver writes to the file named when the device opens (the first play after an
    // open) and flushes it when the device closes (the audio's close).
    static QString SetPlayedFile(const QString& aName)
    {
        // encodeName gives the path in the file system's encoding, as setenv needs bytes.
        const QString path = s_Dir->filePath(aName);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(path).constData(), 1);
        return path;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_AudioOk) << "sox";
        ASSERT_TRUE(s_EngineOk) << "audio engine";
        // Plays in a test that names no file of its own land here and never in the recording
        // another test reads.
        SetPlayedFile(QStringLiteral("other.raw"));
    }

    // Two dialogues, 1-2 s and 2.5-3 s, over the 4 s sweep; aWithAudio false leaves the
    // material without its audio file.
    void OpenMtrl(bool aWithAudio = true, std::vector<std::pair<int, int>> aDilgs = {{1000, 2000}, {2500, 3000}})
    {
        // The fixture holds the given dialogues over kAudioMs of audio; the extension is set to
        // wav so that the material's audio path fits the sox file copied in below.
        ParlaTest::SMf2Fixture fixture = ParlaTest::ThumbFixture(aDilgs, {}, kAudioMs);
        fixture.audioExt = QStringLiteral("wav");
        m_Mtrl = std::make_unique<ParlaTest::CLoadedMtrl>(fixture, kAudioMs);
        ASSERT_TRUE(m_Mtrl->Loaded());
        if (aWithAudio) {
            // Without this copy the material has no audio, which is the open failure the last test
            // relies on.
            ASSERT_TRUE(QFile::copy(s_Audio, Info()->GetAudioFilePath()));
        }
        m_Frame = std::make_unique<FPlay>();
        // A fixed size gives the waveform a known width for the pixel arithmetic in Sweep.
        m_Frame->resize(1000, 300);
        // The material is set before activation and the open.
        m_Frame->SetMtrl(Info());
        ASSERT_EQ(0, m_Frame->iActivate());
        ASSERT_EQ(0, m_Frame->iOpenMtrl());
    }

    NmMtrlInfo::IMtrlInfo* Info() { return m_Mtrl->Info(); }

    // Waits up to 10 s for any state other than Playing; false on a timeout.
    bool WaitStopped()
    {
        return QTest::qWaitFor([&] { return m_Frame->GetPlayState() != NmPlayMtrl::kPlayState_Playing; }, 10000);
    }

    void TearDown() override
    {
        // m_Frame stays null when a test fails before OpenMtrl reaches the frame, so the teardown
        // checks it first.
        if (m_Frame) {
            m_Frame->iDeActivate();
            m_Frame.reset();
        }
    }

    std::unique_ptr<ParlaTest::CLoadedMtrl> m_Mtrl;
    std::unique_ptr<FPlay> m_Frame;

    static QTemporaryDir* s_Dir;
    static QString s_Audio;
    static bool s_AudioOk;
    static bool s_EngineOk;
};

// Definitions of the fixture's statics, filled in by SetUpTestSuite.
QTemporaryDir* PlayDilg::s_Dir = nullptr;
QString PlayDilg::s_Audio;
bool PlayDilg::s_AudioOk = false;
bool PlayDilg::s_EngineOk = false;

TEST_F(PlayDilg, EachPlayButtonPlaysItsRangeOfTheActivePosition)
{
    // Named before OpenMtrl, since the disk driver opens its file when the device opens on the
    // first play after an open.
    const QString played = SetPlayedFile(QStringLiteral("ranges.raw"));
    OpenMtrl();
    struct SRow {
        const char* what;
        SActvModiDilgPos pos;
        int bttn;
        int beginMs, endMs; // endMs -1: to the end of the audio; beginMs -1: nothing plays
    };
    // No range starts where the one before it ends: a play that stops exactly on its end would
    // otherwise read as one longer play in the recording.
    const SRow rows[] = {
        {"dialogue, play", {kActvModiDilgPos_Exist, 0, 1000, 2000}, FPlay::kPlay_Sel, 1000, 2000},
        {"dialogue, first 500", {kActvModiDilgPos_Exist, 0, 1000, 2000}, FPlay::kPlay_First500, 1000, 1500},
        {"dialogue, 500 after", {kActvModiDilgPos_Exist, 0, 1000, 2000}, FPlay::kPlay_500After, 2000, 2500},
        {"dialogue, 500 before", {kActvModiDilgPos_Exist, 0, 1000, 2000}, FPlay::kPlay_500Before, 500, 1000},
        {"dialogue, last 500", {kActvModiDilgPos_Exist, 0, 1000, 2000}, FPlay::kPlay_Last500, 1500, 2000},
        {"new selection, play", {kActvModiDilgPos_NewSel, 1, 3200, 3500}, FPlay::kPlay_Sel, 3200, 3500},
        {"dialogue, to the end", {kActvModiDilgPos_Exist, 1, 2500, 3000}, FPlay::kPlay_ToEnd, 3000, -1},
        {"a point, play", {kActvModiDilgPos_None, 0, 2200, 2200}, FPlay::kPlay_Sel, -1, -1},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        // false makes the position active without starting a play.
        m_Frame->aSeekToActvDilgPos(r.pos, false);
        QToolButton* bttn = m_Frame->Bttn(FPlay::kGroup_Play, r.bttn);
        // A button is enabled exactly when its row plays something; the point row expects it
        // disabled.
        EXPECT_EQ(r.beginMs >= 0, bttn->isEnabled());
        if (r.beginMs < 0) {
            // The hotkey acts and counts as handled, but there is nothing to play.
            EXPECT_TRUE(PressHotKey(*m_Frame, kHotKey_Play));
            EXPECT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->GetPlayState());
            continue;
        }
        bttn->click();
        EXPECT_EQ(NmPlayMtrl::kPlayState_Playing, m_Frame->GetPlayState());
        // Each range is waited out so that no two plays overlap in the recording.
        ASSERT_TRUE(WaitStopped());
    }
    // Closing the material closes the audio and with it the device, which flushes the recording to
    // disk.
    ASSERT_EQ(0, m_Frame->iCloseMtrl());

    // The ffmpeg decode is the reference; at least 4 * 44100 * 2 = 352800 samples are required.
    const std::vector<int16_t> ref = ParlaTest::FfmpegS16(s_Audio);
    ASSERT_GE(ref.size(), size_t(kAudioMs / 1000 * kRate * kChannels));
    // Silent runs between plays are dropped, so the recording becomes the played ranges back to
    // back in row order.
    const std::vector<int16_t> pcm = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(played), kChannels);
    size_t at = 0;
    for (const SRow& r : rows) {
        if (r.beginMs < 0)
            continue;
        SCOPED_TRACE(r.what);
        // E.g. the "last 500" row starts at 1500 * 44100 / 1000 = 66150 frames; the "to the end"
        // row's length is every reference frame after frame 132300.
        const size_t begin = size_t(int64_t(r.beginMs) * kRate / 1000);
        const size_t length =
            r.endMs < 0 ? ref.size() / kChannels - begin : size_t(int64_t(r.endMs - r.beginMs) * kRate / 1000);
        // Counts the frames of the recording from frame at onward that match the reference from
        // frame begin onward.
        const size_t heard = ParlaTest::MatchingFrames(pcm, at, ref, begin, kChannels);
        // A range may be heard up to 10 ms (441 frames) short or 0.4 s (17640 frames) long, e.g. a
        // 500 ms range of 22050 frames passes with 21609 to 39690 heard.
        EXPECT_GE(heard, length - size_t(kRate / 100));
        EXPECT_LE(heard, length + size_t(0.4 * kRate));
        // The next row must match right where this one stopped, so the rows are checked in the
        // order they were played.
        at += heard;
    }
    // Every recorded frame belongs to some row.
    EXPECT_EQ(at, pcm.size() / kChannels) << "nothing else was played";
}

SActvModiDilgPos Shown(FPlay& aFrame)
{
    // Reads the active position as the waveform display holds it; the kind arrives through an int
    // and is copied into mType.
    SActvModiDilgPos pos{-1, -1, -1, -1};
    int kind = -1;
    aFrame.AudioDisplay()->GetActvPos(&kind, &pos.mDilgIndx, &pos.mBeginMs, &pos.mEndMs);
    pos.mType = kind;
    return pos;
}

// The learner sweeps a range across the waveform; returns the selection it made.
SActvModiDilgPos Sweep(FPlay& aFrame, int aBeginMs, int aEndMs)
{
    // The frame is shown and exposed so the editor has real geometry before mouse events reach it.
    aFrame.show();
    auto* editor = aFrame.AudioDisplay()->Editor();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&aFrame));
    const int y = editor->height() / 2;
    // Converts ms to a pixel offset from the editor's first shown ms; with BeginMs 0 and 4 ms per
    // pixel, 3600 ms lands at x 900.
    auto x = [&](int aMs) { return (aMs - editor->BeginMs()) / editor->MsPerPixel(); };
    QTest::mousePress(editor, Qt::LeftButton, {}, QPoint(x(aBeginMs), y));
    QTest::mouseMove(editor, QPoint(x(aEndMs), y));
    QTest::mouseRelease(editor, Qt::LeftButton, {}, QPoint(x(aEndMs), y));
    // The sweep must reach the frame as a new selection, not only the editor.
    EXPECT_EQ(kActvModiDilgPos_NewSel, aFrame.GetActvDilgPos().mType) << "the frame took the swept selection";
    return Shown(aFrame);
}

TEST_F(PlayDilg, StepButtonsMoveTheActiveTimesByHalfASecondAndNeverBelowZero)
{
    // Dialogue 0 lies within 500 ms of zero, so steps down from it hit the clamp at 0.
    OpenMtrl(true, {{100, 300}, {600, 1000}, {2000, 2300}, {3000, 3500}});
    struct SRow {
        const char* what;
        int dilg;
        int bttn;
        std::pair<int, int> expect; // the dialogue's times afterwards
    };
    // Each row starts from the original times, since each is undone. Traced: 300 - 500 clamps to 0
    // below begin 100, so they swap to {0, 100}; 600 + 500 = 1100 passes end 1000, giving {1000,
    // 1100}; 1000 - 500 = 500 falls below begin 600, giving {500, 600}; 2300 + 500 = 2800 stands.
    const SRow rows[] = {
        {"begin - 500 stops at 0", 0, FPlay::kChange_BeginDecr, {0, 300}},
        {"end - 500 stops at 0, then the two change places", 0, FPlay::kChange_EndDecr, {0, 100}},
        {"begin - 500", 1, FPlay::kChange_BeginDecr, {100, 1000}},
        {"begin + 500 past the end", 1, FPlay::kChange_BeginIncr, {1000, 1100}},
        {"end - 500 before the begin", 1, FPlay::kChange_EndDecr, {500, 600}},
        {"end + 500 over the next dialogue", 2, FPlay::kChange_EndIncr, {2000, 2800}},
    };
    const auto before = Times(Info());
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        m_Frame->aSeekToActvDilgPos(Exist(Info(), r.dilg), false);
        // A fresh spy for each row, so the count is that row's alone.
        QSignalSpy timeSpy(m_Frame.get(), &FPlay::sigTimeChanged);
        m_Frame->Bttn(FPlay::kGroup_Change, r.bttn)->click();
        auto expect = before;
        expect[size_t(r.dilg)] = r.expect;
        EXPECT_EQ(expect, Times(Info()));
        ASSERT_EQ(1, timeSpy.count());
        // Both arguments of the signal carry the edited dialogue's index.
        EXPECT_EQ(r.dilg, timeSpy.at(0).at(0).toInt());
        EXPECT_EQ(r.dilg, timeSpy.at(0).at(1).toInt());
        // The player's range takes the new times at once, so a play that is running ends at the
        // moved end.
        EXPECT_EQ(r.expect.first, m_Frame->Player()->m_BeginMs) << "a running play ends at the new end";
        EXPECT_EQ(r.expect.second, m_Frame->Player()->m_EndMs);
        // The undo restores the times, so the next row starts again from before.
        EXPECT_TRUE(UndoOnce(Info()));
        EXPECT_EQ(before, Times(Info()));
    }

    // A swept selection moves on the waveform only, and not below 0 either.
    QSignalSpy timeSpy(m_Frame.get(), &FPlay::sigTimeChanged);
    // The sweep lies after the last dialogue, which ends at 3500.
    SActvModiDilgPos sel = Sweep(*m_Frame, 3600, 3800);
    m_Frame->Bttn(FPlay::kGroup_Change, FPlay::kChange_EndIncr)->click();
    // Only the selection on the waveform moves; the material's times stay as they were, as checked
    // below.
    EXPECT_EQ(std::make_pair(sel.mBeginMs, sel.mEndMs + 500),
              std::make_pair(Shown(*m_Frame).mBeginMs, Shown(*m_Frame).mEndMs));
    sel = Sweep(*m_Frame, 400, 500);
    // A begin at most 500 makes the 500 ms step reach below zero, where it must stop at 0.
    ASSERT_LE(sel.mBeginMs, 500);
    m_Frame->Bttn(FPlay::kGroup_Change, FPlay::kChange_BeginDecr)->click();
    EXPECT_EQ(std::make_pair(0, sel.mEndMs), std::make_pair(Shown(*m_Frame).mBeginMs, Shown(*m_Frame).mEndMs));

    // A point has nothing to move; its hotkey still counts as handled.
    m_Frame->aSeekToActvDilgPos({kActvModiDilgPos_None, 1, 1500, 1500}, false);
    // A point has no range; the key is handled, yet no time signal fires and no time changes.
    EXPECT_TRUE(PressHotKey(*m_Frame, kHotKey_EndIncr));
    EXPECT_EQ(0, timeSpy.count());
    EXPECT_EQ(before, Times(Info()));
}

// Times changed beside the waveform show in the thumbnail at once, as a rebuild of it shows them.
TEST_F(PlayDilg, TimesChangedBesideTheWaveformShowInTheThumbnailAtOnce)
{
    OpenMtrl(true, {{100, 300}, {600, 1000}, {2000, 2300}, {3000, 3500}});
    // The strip's image is compared before and after each edit made beside the waveform.
    NmPlay::NmThumbnail::WThumbnailModiDilg* strip = m_Frame->AudioDisplay()->Thumbnail();
    auto* group = m_Frame->findChild<NmPlayMtrlModi::NmDilg::FModiGroupDilgTime*>();
    auto* cur = m_Frame->findChild<NmPlayMtrlModi::NmDilg::FModiCurDilgTime*>();
    ASSERT_TRUE(group && cur);
    using NmPlayMtrlModi::NmComm::TModifyPosWidget;
    // Picks an editor field by its order among the widget's TModifyPosWidget children.
    auto field = [](QWidget* aEditor, int aIndx) { return aEditor->findChildren<TModifyPosWidget*>().at(aIndx); };
    struct SRow {
        const char* what;
        std::function<void()> edit;
    };
    const SRow rows[] = {
        {"a 500 ms step",
         [&] {
             m_Frame->aSeekToActvDilgPos(Exist(Info(), 1), false);
             m_Frame->Bttn(FPlay::kGroup_Change, FPlay::kChange_EndIncr)->click();
         }},
        {"a typed end of the current dialogue",
         [&] {
             m_Frame->aSeekToActvDilgPos(Exist(Info(), 2), false);
             // The signal is emitted directly, as if a time had been typed into the field.
             emit field(cur, 1)->sigTimeChanged(2900);
         }},
        {"a batch shift of the last three dialogues",
         [&] {
             // Takes dialogues from index 1 onward into the batch edit before its first field
             // reports a time.
             group->SetRangeFrom(1);
             emit field(group, 0)->sigTimeChanged(300);
         }},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        const auto times = Times(Info());
        // A deep copy, so later repaints of the strip cannot change the snapshot.
        const QImage before = strip->Picture().copy();
        r.edit();
        // The edit must have changed some time, or the image comparison would prove nothing.
        ASSERT_NE(times, Times(Info()));
        const QImage shown = strip->Picture().copy();
        EXPECT_FALSE(before == shown) << "the strip shows the new times";
        // A full rebuild must draw the very image the edit left.
        strip->RefreshMtrl(nullptr);
        EXPECT_TRUE(strip->Picture() == shown) << "as a rebuild shows them";
    }
}

TEST_F(PlayDilg, AddTurnsANewSelectionIntoADialogueAndDeleteLeavesAPointInItsPlace)
{
    OpenMtrl(true, {{1000, 2000}, {2500, 3000}});
    const auto before = Times(Info());
    QSignalSpy changed(m_Frame.get(), &FPlay::sigMtrlChangedModiDilg);
    struct SRow {
        const char* what;
        SActvModiDilgPos sel;
        int insertedAt; // -1: nothing inserted
    };
    // insertedAt is the index the new dialogue takes by its begin; 1500 to 2400 starts inside
    // dialogue 0 (1000 to 2000), so nothing is inserted.
    const SRow rows[] = {
        {"before the first", {kActvModiDilgPos_NewSel, 0, 100, 600}, 0},
        {"between", {kActvModiDilgPos_NewSel, 0, 2100, 2400}, 1},
        {"after the last", {kActvModiDilgPos_NewSel, 1, 3200, 3900}, 2},
        {"middle inside a dialogue", {kActvModiDilgPos_NewSel, 0, 1500, 2400}, -1},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        changed.clear();
        m_Frame->aSeekToActvDilgPos(r.sel, false);
        // A new selection enables Add and disables Delete before the click, whether or not the add
        // then succeeds.
        EXPECT_TRUE(m_Frame->BttnAdd()->isEnabled());
        EXPECT_FALSE(m_Frame->BttnDel()->isEnabled());
        m_Frame->BttnAdd()->click();
        if (r.insertedAt < 0) {
            EXPECT_EQ(before, Times(Info()));
            EXPECT_EQ(0, changed.count());
            continue;
        }
        auto expect = before;
        // The expected vector is the original with the selection inserted at its index.
        expect.insert(expect.begin() + r.insertedAt, {r.sel.mBeginMs, r.sel.mEndMs});
        EXPECT_EQ(expect, Times(Info()));
        ASSERT_EQ(1, changed.count());
        const SActvModiDilgPos now = m_Frame->GetActvDilgPos();
        // After the add, the new dialogue is the active position as an existing dialogue at its
        // index.
        EXPECT_TRUE(SamePos(now, SActvModiDilgPos{kActvModiDilgPos_Exist, r.insertedAt, r.sel.mBeginMs, r.sel.mEndMs}));
        // The signal carries the same position as its first argument.
        EXPECT_TRUE(SamePos(now, changed.at(0).at(0).value<SActvModiDilgPos>()));
        EXPECT_TRUE(m_Frame->BttnDel()->isEnabled());
        EXPECT_FALSE(m_Frame->BttnAdd()->isEnabled());
        // Undone so that every row starts from the same two dialogues.
        EXPECT_TRUE(UndoOnce(Info()));
        EXPECT_EQ(before, Times(Info()));
    }

    changed.clear();
    // Dialogue 0 (1000 to 2000) is deleted; the point left in its place is at (1000 + 2000) / 2 =
    // 1500.
    m_Frame->aSeekToActvDilgPos(Exist(Info(), 0), false);
    m_Frame->BttnDel()->click();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2500, 3000}}), Times(Info()));
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(kActvModiDilgPos_None, m_Frame->GetActvDilgPos().mType);
    EXPECT_EQ(1500, m_Frame->GetActvDilgPos().mBeginMs) << "the middle of the deleted dialogue";
    EXPECT_FALSE(m_Frame->BttnDel()->isEnabled());
    EXPECT_TRUE(UndoOnce(Info()));
    EXPECT_EQ(before, Times(Info()));
}

TEST_F(PlayDilg, WithNoDialogueLeftNothingIsDeletedOrMoved)
{
    // One dialogue only, so deleting it leaves none.
    OpenMtrl(true, {{1000, 2000}});
    m_Frame->aSeekToActvDilgPos(Exist(Info(), 0), false);
    m_Frame->BttnDel()->click();
    ASSERT_EQ(0, Info()->GetMtrlInfoFixed()->getDilgCount());

    // What the lookups give now: the existing dialogue -1.
    const SActvModiDilgPos none = Exist(Info(), 0);
    // With no dialogue left, the lookup of index 0 gives index -1.
    ASSERT_EQ(-1, none.mDilgIndx);
    m_Frame->aSeekToActvDilgPos(none, false);
    EXPECT_FALSE(m_Frame->BttnDel()->isEnabled());
    EXPECT_FALSE(m_Frame->Bttn(FPlay::kGroup_Change, FPlay::kChange_BeginDecr)->isEnabled());
    QSignalSpy timeSpy(m_Frame.get(), &FPlay::sigTimeChanged);
    QSignalSpy changed(m_Frame.get(), &FPlay::sigMtrlChangedModiDilg);
    QSignalSpy moved(m_Frame.get(), &FPlay::sigActvDilgPosChanged);
    // Each step and seek key is still handled, yet none may change a time, the material or the
    // position.
    for (int hotKey : {kHotKey_BeginDecr, kHotKey_BeginIncr, kHotKey_EndDecr, kHotKey_EndIncr, kHotKey_SeekBegin,
                       kHotKey_SeekEnd, kHotKey_Forward, kHotKey_Backward})
        EXPECT_TRUE(PressHotKey(*m_Frame, hotKey));
    m_Frame->BttnDel()->click();
    EXPECT_EQ(0, timeSpy.count());
    EXPECT_EQ(0, changed.count());
    EXPECT_EQ(0, moved.count());
    EXPECT_EQ(0, Info()->GetMtrlInfoFixed()->getDilgCount());

    // A new selection still becomes the first dialogue.
    m_Frame->aSeekToActvDilgPos({kActvModiDilgPos_NewSel, 0, 500, 900}, false);
    m_Frame->BttnAdd()->click();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{500, 900}}), Times(Info()));
}

TEST_F(PlayDilg, SeekButtonsGoToTheNeighbourAndPlayItWhenPlaying)
{
    // Three dialogues a second apart, so every seek has a clear neighbour.
    OpenMtrl(true, {{500, 1000}, {1500, 2000}, {2500, 3000}});
    struct SRow {
        const char* what;
        SActvModiDilgPos from;
        int bttn;
        int to; // -1: nothing happens
    };
    // A point at 2200 and a selection at 2100 to 2300 both go back to dialogue 1 (1500 to 2000);
    // previous from dialogue 0 does nothing, while next on the last still moves onto it and
    // signals once.
    const SRow rows[] = {
        {"previous from a point after dialogue 1", {kActvModiDilgPos_None, 1, 2200, 2200}, FPlay::kSeek_Prev, 1},
        {"previous from dialogue 0", {kActvModiDilgPos_Exist, 0, 500, 1000}, FPlay::kSeek_Prev, -1},
        {"previous from a new selection", {kActvModiDilgPos_NewSel, 1, 2100, 2300}, FPlay::kSeek_Prev, 1},
        {"next from dialogue 1", {kActvModiDilgPos_Exist, 1, 1500, 2000}, FPlay::kSeek_Next, 2},
        {"next on the last", {kActvModiDilgPos_Exist, 2, 2500, 3000}, FPlay::kSeek_Next, 2},
        {"begin", {kActvModiDilgPos_Exist, 2, 2500, 3000}, FPlay::kSeek_Begin, 0},
        {"end", {kActvModiDilgPos_None, 0, 100, 100}, FPlay::kSeek_End, 2},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        m_Frame->aSeekToActvDilgPos(r.from, false);
        QSignalSpy moved(m_Frame.get(), &FPlay::sigActvDilgPosChanged);
        m_Frame->Bttn(FPlay::kGroup_Seek, r.bttn)->click();
        if (r.to < 0) {
            EXPECT_EQ(0, moved.count());
            EXPECT_TRUE(SamePos(r.from, m_Frame->GetActvDilgPos()));
            continue;
        }
        // The expected position comes from the same lookup the frame uses for an existing
        // dialogue.
        const SActvModiDilgPos expect = Exist(Info(), r.to);
        EXPECT_TRUE(SamePos(expect, m_Frame->GetActvDilgPos()));
        EXPECT_TRUE(SamePos(expect, Shown(*m_Frame))) << "the waveform shows it";
        ASSERT_EQ(1, moved.count());
        // A seek while stopped never starts a play.
        EXPECT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->GetPlayState());
    }

    // Playing, the next dialogue plays; paused, a seek stops.
    m_Frame->aSeekToActvDilgPos(Exist(Info(), 0), true);
    ASSERT_EQ(NmPlayMtrl::kPlayState_Playing, m_Frame->GetPlayState());
    EXPECT_TRUE(PressHotKey(*m_Frame, kHotKey_Forward));
    EXPECT_EQ(NmPlayMtrl::kPlayState_Playing, m_Frame->GetPlayState());
    // Forward moved the running play onto dialogue 1's range, 1500 to 2000.
    EXPECT_EQ(1500, m_Frame->Player()->m_BeginMs);
    EXPECT_EQ(2000, m_Frame->Player()->m_EndMs);
    m_Frame->BttnPause()->click();
    EXPECT_EQ(NmPlayMtrl::kPlayState_Paused, m_Frame->GetPlayState());
    // While paused, a seek stops the play instead of playing the next dialogue.
    m_Frame->Bttn(FPlay::kGroup_Seek, FPlay::kSeek_Next)->click();
    EXPECT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->GetPlayState());
    EXPECT_EQ(2, m_Frame->GetActvDilgPos().mDilgIndx);
}

TEST_F(PlayDilg, PlayStateAndSelectionEnableTheButtons)
{
    OpenMtrl();
    // Snapshot of six buttons' enabled states, compared as a whole in each case below.
    struct SOn {
        bool play, pause, stop, step, add, del;
    };
    auto on = [&] {
        return SOn{m_Frame->Bttn(FPlay::kGroup_Play, FPlay::kPlay_Sel)->isEnabled(),
                   m_Frame->BttnPause()->isEnabled(),
                   m_Frame->BttnStop()->isEnabled(),
                   m_Frame->Bttn(FPlay::kGroup_Change, FPlay::kChange_EndIncr)->isEnabled(),
                   m_Frame->BttnAdd()->isEnabled(),
                   m_Frame->BttnDel()->isEnabled()};
    };
    auto same = [](const SOn& a, const SOn& b) {
        return a.play == b.play && a.pause == b.pause && a.stop == b.stop && a.step == b.step && a.add == b.add &&
               a.del == b.del;
    };
    m_Frame->aSeekToActvDilgPos(Exist(Info(), 0), false);
    // An existing dialogue while stopped: play, step and delete are on; pause, stop and add are
    // off.
    EXPECT_TRUE(same(on(), {true, false, false, true, false, true}));
    m_Frame->aSeekToActvDilgPos({kActvModiDilgPos_NewSel, 0, 2100, 2400}, false);
    // A new selection turns add on and delete off.
    EXPECT_TRUE(same(on(), {true, false, false, true, true, false}));
    m_Frame->aSeekToActvDilgPos({kActvModiDilgPos_None, 0, 2200, 2200}, false);
    // A point enables none of the six.
    EXPECT_TRUE(same(on(), {false, false, false, false, false, false}));

    m_Frame->aSeekToActvDilgPos(Exist(Info(), 0), true);
    // Playing also enables pause and stop.
    EXPECT_TRUE(same(on(), {true, true, true, true, false, true}));
    EXPECT_TRUE(m_Frame->BttnPause()->toolTip().startsWith(QStringLiteral("Pause learning.  Hotkey: ")));
    m_Frame->BttnPause()->click();
    // Paused, the pause button turns into resume and all six stay as they were.
    EXPECT_TRUE(m_Frame->BttnPause()->toolTip().startsWith(QStringLiteral("Resume learning.  Hotkey: ")));
    EXPECT_TRUE(same(on(), {true, true, true, true, false, true}));
    m_Frame->BttnStop()->click();
    EXPECT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->GetPlayState());
    EXPECT_TRUE(same(on(), {true, false, false, true, false, true}));

    // Closing the material leaves no material state and disables the waveform and the play
    // buttons.
    ASSERT_EQ(0, m_Frame->iCloseMtrl());
    EXPECT_EQ(NmPlayMtrl::kPlayState_NoMtrl, m_Frame->GetPlayState());
    EXPECT_FALSE(m_Frame->AudioDisplay()->isEnabled());
    EXPECT_FALSE(m_Frame->Bttn(FPlay::kGroup_Play, FPlay::kPlay_Sel)->isEnabled());
}

TEST_F(PlayDilg, AudioThatCannotBeOpenedIsToldAndEditingGoesOn)
{
    // Without its audio file, opening the material shows exactly one box, the engine's error.
    QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes([&] { OpenMtrl(false); });
    ASSERT_EQ(1, boxes.size()) << "the engine's error";
    EXPECT_EQ(NmPlayMtrl::kPlayState_OpenFailed, m_Frame->GetPlayState());
    m_Frame->show();
    // The label is checked after show, since isVisible is false for a widget that was never shown.
    EXPECT_TRUE(m_Frame->LabelAudioFailed()->isVisible());
    EXPECT_TRUE(m_Frame->LabelAudioFailed()->text().contains(Info()->GetAudioFilePath()));

    // The page makes its position active right after the open.
    m_Frame->aSeekToActvDilgPos(Exist(Info(), 0), false);
    EXPECT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->GetPlayState());
    m_Frame->Bttn(FPlay::kGroup_Change, FPlay::kChange_EndIncr)->click();
    EXPECT_EQ(2500, Info()->GetMtrlInfoFixed()->getDilgEndMs(0));
    // With no audio open, play shows no box and the state stays Stopped.
    boxes = ParlaTest::WatchMsgBoxes([&] { m_Frame->Bttn(FPlay::kGroup_Play, FPlay::kPlay_Sel)->click(); });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->GetPlayState());
    EXPECT_TRUE(m_Frame->LabelAudioFailed()->isVisible());

    ASSERT_EQ(0, m_Frame->iCloseMtrl());
    // Closing the material hides the label again.
    EXPECT_FALSE(m_Frame->LabelAudioFailed()->isVisible());
}

} // namespace
