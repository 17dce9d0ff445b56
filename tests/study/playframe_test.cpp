// The play-button bars and the learning play frames, offscreen: the real controllers and
// players over a stand-in engine that records every call, on small materials written through
// the creation interfaces. Modal boxes are answered by the shared message-box watcher.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>
#include <vector>

#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingParts.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playframe/PlayMtrlExtn.h"
#include "study/playframe/PlayMtrlListen.h"
#include "support/FakeClockPlayer.h"
#include "support/MsgBoxWatcher.h"
#include "support/RecordingMtrlInfo.h"

using namespace NmPlayMtrl;
using NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg;
using ParlaTest::SFakeClockShared;

namespace {

struct SMtrlShape {
    // Dialogue time ranges in milliseconds, indexed by dialogue number; CTestMtrl writes each pair
    // through the creation interface as that dialogue's begin and end.
    std::vector<std::pair<int, int>> dilgs; // begin, end
    std::vector<std::pair<int, int>> prgps; // begin, end
    int durationMs = 0;
};

// Six dialogues in two paragraphs; the gaps after dialogues 0 and 1 are 300 and 600 ms.
SMtrlShape SixDilgs()
{
    SMtrlShape s;
    // The paragraph boundary at 2500 ms falls between dialogue 2 (ends 1800) and dialogue 3
    // (begins 3000), so stepping from dialogue 2 to 3 crosses a paragraph end, which the
    // paragraph-mode tests rely on.
    s.dilgs = {{0, 300}, {600, 900}, {1500, 1800}, {3000, 3300}, {4000, 4300}, {5000, 5300}};
    // The two paragraphs meet at 2500 ms, and the second one ends at the material's 6000 ms
    // duration.
    s.prgps = {{0, 2500}, {2500, 6000}};
    // The duration is not written through the creation interface; CTestMtrl sets it on the loaded
    // info after the reload.
    s.durationMs = 6000;
    return s;
}

// Builds a material on disk in a temporary folder, loads it back through the normal info interface
// and wraps it in the recording info the frames are given. Members are destroyed in reverse order:
// the wrapper first, then the real info it points at, then the folder holding the files.
class CTestMtrl {
public:
    explicit CTestMtrl(const SMtrlShape& aShape)
    {
        // The path is passed both as a QString and in the file system's 8-bit encoding, because
        // the create and load calls take both forms.
        const QString base = m_Dir.filePath(QStringLiteral("mtrl"));
        const QByteArray base8 = QFile::encodeName(base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        // The paragraph and dialogue counts come from the shape, so every index set below exists.
        // A failed step is recorded as a test failure, but construction carries on.
        EXPECT_EQ(0, create->CreateMtrl(base, base8.constData(), int(aShape.prgps.size()), int(aShape.dilgs.size()),
                                        QStringLiteral("ogg"), "mha", kDilgKind_Txt));
        // The fixed part gives per-index setters; the begin, end and text of each dialogue are set
        // before saving.
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < int(aShape.dilgs.size()); ++i) {
            fixed->setDilgBeginMs(i, aShape.dilgs[i].first);
            fixed->setDilgEndMs(i, aShape.dilgs[i].second);
            fixed->setDilgOrigTxt(i, QStringLiteral("line %1").arg(i));
        }
        for (int p = 0; p < int(aShape.prgps.size()); ++p)
            EXPECT_EQ(0, fixed->setPrgpTimeRange(p, aShape.prgps[p].first, aShape.prgps[p].second));
        // The material is saved and then read back into a separate info object, so the frames see
        // what actually reached the files, not the creation object's memory.
        EXPECT_EQ(0, create->SaveToMtrlFile());
        m_Real.reset(NmMtrlInfo::CreateMtrlInfo());
        EXPECT_EQ(0, m_Real->LoadFromMtrlFile(base, base8.constData()));
        // The duration goes on the loaded info object only, after the load.
        m_Real->GetMtrlInfoFixed()->setMtrlDurationMs(aShape.durationMs);
        // The recording wrapper forwards to the real info. The tests read its m_Periods list of
        // study-period entries and its per-mode last positions.
        m_Info = std::make_unique<ParlaTest::CRecordingMtrlInfo>(m_Real.get());
    }

    // The pointer is owned by this object and is valid only while the CTestMtrl lives.
    ParlaTest::CRecordingMtrlInfo* Info() { return m_Info.get(); }

private:
    // Declared first so it is destroyed last, after both info objects that use its files.
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Real;
    std::unique_ptr<ParlaTest::CRecordingMtrlInfo> m_Info;
};

// ---------------------------------------------------------------------------------------------
// The bars

class PlayBttn : public ::testing::Test {
protected:
    // The GUI application and the hotkey table must exist before any bar is built, because the
    // bars' tooltips read key names from the table.
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        g_HotKeyTable.Init();
    }
    // Bttn returns nullptr for an id the bar kind lacks (see the built-bars test), so callers pass
    // only ids that belong to that bar.
    static bool On(FPlayBttnBase& aBar, int aId) { return aBar.Bttn(aId)->isEnabled(); }
};

TEST_F(PlayBttn, EnablingFollowsThePlayStateAndKeepsWhatAStateLeavesAlone)
{
    // From all buttons off (state 0) and from all on (stopped, then playing); -1 in the target
    // column means the state leaves the button as it was.
    struct SRow {
        int state;
        bool fromOn;
        bool play, pause, stop, begin, steps;
    };
    // Reading a row: {kPlayState_NoMtrl, true, ...} goes Stopped, then Playing, then NoMtrl, and
    // expects every checked button off. {kPlayState_Paused, false, ...} starts all off and stays
    // all off.
    const SRow rows[] = {
        {kPlayState_OpenFailed, false, false, false, false, true, false},
        {kPlayState_Stopped, false, true, false, false, true, true},
        {kPlayState_Playing, false, true, true, true, false, true},
        {kPlayState_Paused, false, false, false, false, false, false},
        {kPlayState_NoMtrl, true, false, false, false, false, false},
        {kPlayState_OpenFailed, true, true, true, true, true, true},
        {kPlayState_Stopped, true, true, false, false, true, true},
        {kPlayState_Paused, true, true, true, true, true, true},
    };
    for (const SRow& r : rows) {
        // Fresh bars for each row, so no enabling carries over from the row before.
        FPlayBttnDilg dilg(nullptr);
        FPlayBttnTime time(nullptr);
        // Both bar kinds are checked against the same row. Only the ids differ: dialogue steps on
        // one bar, 5-second steps on the other.
        for (FPlayBttnBase* bar : {static_cast<FPlayBttnBase*>(&dilg), static_cast<FPlayBttnBase*>(&time)}) {
            const bool isDilg = bar == &dilg;
            // NoMtrl first puts every checked button off, which is the "from off" starting point.
            bar->SetPlayState(kPlayState_NoMtrl);
            if (r.fromOn) {
                bar->SetPlayState(kPlayState_Stopped);
                bar->SetPlayState(kPlayState_Playing);
            }
            // The trace is added after the state changes, but before any expectation, so every
            // failure names its row and bar.
            bar->SetPlayState(r.state);
            SCOPED_TRACE(testing::Message() << "state " << r.state << (r.fromOn ? " from on" : " from off")
                                            << (isDilg ? " dialogue bar" : " time bar"));
            EXPECT_EQ(On(*bar, kPlayBttn_Play), r.play);
            EXPECT_EQ(On(*bar, kPlayBttn_Pause), r.pause);
            EXPECT_EQ(On(*bar, kPlayBttn_Stop), r.stop);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_DilgMtrlBegin : kPlayBttn_TimeMtrlBegin), r.begin);
            // The material-end button follows the same expected value as the material-begin
            // button.
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_DilgMtrlEnd : kPlayBttn_TimeMtrlEnd), r.begin);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_BwdDilg : kPlayBttn_Bwd5S), r.steps);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_FwdDilg : kPlayBttn_Fwd5S), r.steps);
        }
    }
}

// A freshly built bar already differs by kind: its dialogue step buttons start enabled, its
// 5-second ones start disabled. Each bar returns nullptr for the other kind's begin button.
TEST_F(PlayBttn, BuiltBarsStartWithTheirStepButtonsAsTheKindWants)
{
    FPlayBttnDilg dilg(nullptr);
    FPlayBttnTime time(nullptr);
    EXPECT_TRUE(On(dilg, kPlayBttn_BwdDilg));
    EXPECT_TRUE(On(dilg, kPlayBttn_FwdDilg));
    EXPECT_FALSE(On(time, kPlayBttn_Bwd5S));
    EXPECT_FALSE(On(dilg, kPlayBttn_Play));
    EXPECT_EQ(dilg.Bttn(kPlayBttn_TimeMtrlBegin), nullptr);
    EXPECT_EQ(time.Bttn(kPlayBttn_DilgMtrlBegin), nullptr);
}

TEST_F(PlayBttn, ParagraphButtonsFollowModeCountAndCurrentParagraph)
{
    struct SRow {
        bool prgpMode;
        int count;
        int cur;
        int state;
        bool pb, fb, ff;
    };
    // For example, {true, 3, 0, Stopped}: the first of three paragraphs has no paragraph before
    // it, so back is off and forward on. {true, 3, 2, Playing}: the last one has forward off. With
    // one paragraph or with paragraph mode off, all three are off. NoMtrl turns them off, and
    // OpenFailed turns them on.
    const SRow rows[] = {
        {true, 3, 0, kPlayState_Stopped, true, false, true},    {true, 3, 1, kPlayState_Stopped, true, true, true},
        {true, 3, 2, kPlayState_Playing, true, true, false},    {true, 3, -1, kPlayState_Stopped, true, false, true},
        {false, 3, 1, kPlayState_Stopped, false, false, false}, {true, 1, 0, kPlayState_Stopped, false, false, false},
        {true, 3, 1, kPlayState_NoMtrl, false, false, false},   {true, 3, 1, kPlayState_OpenFailed, true, true, true},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.prgpMode << " count " << r.count << " cur " << r.cur
                                        << " state " << r.state);
        // The setting starts from the listening defaults, with only the paragraph mode overridden.
        // The bar reads the mode through the pointer given to SetSetting, so the setting must
        // outlive the bar.
        CSettingPlayCtrlDilg setting(NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults);
        setting.SetPrgpMode(r.prgpMode);
        FPlayBttnDilg bar(nullptr);
        bar.SetSetting(&setting);
        bar.SetPrgpCount(r.count);
        bar.SetPlayState(r.state);
        // The current paragraph is set last, after the count and the state it is judged against.
        bar.SetCurPrgp(r.cur);
        EXPECT_EQ(On(bar, kPlayBttn_DilgPrgpBegin), r.pb);
        EXPECT_EQ(On(bar, kPlayBttn_DilgPrgpEnd), r.pb);
        EXPECT_EQ(On(bar, kPlayBttn_BwdPrgp), r.fb);
        EXPECT_EQ(On(bar, kPlayBttn_FwdPrgp), r.ff);
        // Shown only with more than one paragraph; "to the end" never.
        EXPECT_EQ(!bar.Bttn(kPlayBttn_DilgPrgpBegin)->isHidden(), r.count > 1);
        EXPECT_EQ(!bar.Bttn(kPlayBttn_BwdPrgp)->isHidden(), r.count > 1);
        EXPECT_TRUE(bar.Bttn(kPlayBttn_DilgPrgpEnd)->isHidden());
        EXPECT_TRUE(bar.Bttn(kPlayBttn_DilgMtrlEnd)->isHidden());
    }
}

TEST_F(PlayBttn, ClicksCarryTheIdsAndTipsNameTheKeys)
{
    FPlayBttnDilg dilg(nullptr);
    FPlayBttnTime time(nullptr);
    dilg.SetPlayState(kPlayState_Stopped);
    time.SetPlayState(kPlayState_Stopped);
    // The spies are attached before the clicks; earlier emissions would not be seen.
    QSignalSpy dilgSpy(&dilg, &FPlayBttnBase::sigBttnClick);
    QSignalSpy timeSpy(&time, &FPlayBttnBase::sigBttnClick);
    // Stopped enables these buttons. Clicking an enabled button emits sigBttnClick once, carrying
    // its id as EnPlayBttn.
    dilg.Bttn(kPlayBttn_FwdDilg)->click();
    dilg.Bttn(kPlayBttn_DilgMtrlBegin)->click();
    time.Bttn(kPlayBttn_Bwd5S)->click();
    time.Bttn(kPlayBttn_Play)->click();
    // ASSERT stops the test here, so the indexing below never runs past the recorded emissions.
    ASSERT_EQ(dilgSpy.count(), 2);
    EXPECT_EQ(dilgSpy[0][0].value<EnPlayBttn>(), kPlayBttn_FwdDilg);
    EXPECT_EQ(dilgSpy[1][0].value<EnPlayBttn>(), kPlayBttn_DilgMtrlBegin);
    ASSERT_EQ(timeSpy.count(), 2);
    EXPECT_EQ(timeSpy[0][0].value<EnPlayBttn>(), kPlayBttn_Bwd5S);
    EXPECT_EQ(timeSpy[1][0].value<EnPlayBttn>(), kPlayBttn_Play);

    // A tooltip is the action text, two spaces, "Hotkey: " and the key name from the shared table.
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Play)->toolTip(),
              QStringLiteral("Start learning.  Hotkey: ") + g_HotKeyTable.GetKeyName(kHotKey_Play));
    EXPECT_EQ(time.Bttn(kPlayBttn_Fwd5S)->toolTip(),
              QStringLiteral("Seek forward 5S.  Hotkey: ") + g_HotKeyTable.GetKeyName(kHotKey_Forward));
    // Pause has two hotkeys; the tooltip names both, joined by one space.
    const QString pauseKeys =
        g_HotKeyTable.GetKeyName(kHotKey_Pause) + QLatin1Char(' ') + g_HotKeyTable.GetKeyName(kHotKey_PauseSpace);
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Pause)->toolTip(), QStringLiteral("Pause learning.  Hotkey: ") + pauseKeys);
    // Going through Playing to Paused switches the pause tooltip from "Pause" to "Resume".
    dilg.SetPlayState(kPlayState_Playing);
    dilg.SetPlayState(kPlayState_Paused);
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Pause)->toolTip(), QStringLiteral("Resume learning.  Hotkey: ") + pauseKeys);
    EXPECT_TRUE(dilg.Bttn(kPlayBttn_Pause)->isEnabled()) << "pausing changes no enabling";

    // The test program folder has no pictures: every button shows its text only.
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Play)->text(), QStringLiteral("Pl"));
    EXPECT_EQ(dilg.Bttn(kPlayBttn_BwdDilg)->text(), QStringLiteral("B"));
    EXPECT_EQ(time.Bttn(kPlayBttn_Fwd5S)->text(), QStringLiteral("F"));
}

// ---------------------------------------------------------------------------------------------
// The frames, over the recording stand-in engine

class PlayFrame : public ::testing::Test {
public:
    // The wrapper loads the engine library. dlopen with RTLD_NOLOAD then only returns a handle if
    // that library is already loaded, so the accessor found comes from the same loaded copy the
    // wrapper uses. dlclose drops just the extra reference that dlopen took. s_Shared is cleared
    // first, so a failed setup makes each test's SetUp fail.
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        g_HotKeyTable.Init();
        s_Shared = nullptr;
        ASSERT_EQ(NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_FAKE_CLOCK_ENGINE), 0);
        void* handle = dlopen(PARLA_FAKE_CLOCK_ENGINE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_TRUE(handle);
        // The accessor is looked up by its exported name. The void* from dlsym is cast to the
        // accessor's function type.
        auto shared = reinterpret_cast<ParlaTest::PfnFakeClockShared>(dlsym(handle, ParlaTest::kFakeClockSharedName));
        ASSERT_TRUE(shared);
        s_Shared = shared();
        dlclose(handle);
    }
    static void TearDownTestSuite() { NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize(); }

protected:
    // The shared engine record is reset, so call counts and the open result start clean in each
    // test. A fresh setting is created for each test. The listening controls are then pinned:
    // compare GE 0, repeat once, no interval, paragraph mode off, stop at the material end, next
    // paragraph at a paragraph end. This keeps the tests independent of what the load left.
    void SetUp() override
    {
        ASSERT_TRUE(s_Shared);
        s_Shared->Reset();
        m_Setting.reset(NmSetting::CreateSetting());
        m_Setting->LoadFromSettingFile("/nonexistent/setting.xml");
        auto* listen = m_Setting->GetListen()->GetPlayCtrl();
        listen->SetCmpRltn(NmSetting::kCmpRltn_GE);
        listen->SetCmpNum(0);
        listen->SetRepeatTimes(1);
        listen->SetIntervalBtwnDilgs(0);
        listen->SetPrgpMode(false);
        listen->SetMtrlEnd(NmSetting::kMtrlEnd_Stop);
        listen->SetPrgpEndOper(NmSetting::kPrgpEndOper_Nxt);
    }

    // This is the same setting object the frames were given, so changes made during a test reach a
    // frame that is already open.
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* ListenSetting()
    {
        return m_Setting->GetListen()->GetPlayCtrl();
    }

    // A listening frame with the material open; the answer of the open is returned in aOpen.
    std::unique_ptr<FPlayMtrlListen> OpenListen(CTestMtrl& aMtrl, QList<ParlaTest::SeenMsgBox>* aBoxes = nullptr)
    {
        auto frame = std::make_unique<FPlayMtrlListen>();
        IPlayMtrlDilgBase* intf = frame.get();
        intf->SetMtrl(aMtrl.Info());
        intf->SetSetting(m_Setting.get());
        intf->iActivate();
        // iOpenMtrl returns 0 even when the audio fails to open. The failed-audio test expects 0
        // here and then finds the state OpenFailed.
        auto boxes = ParlaTest::WatchMsgBoxes([&] { EXPECT_EQ(intf->iOpenMtrl(), 0); });
        if (aBoxes)
            *aBoxes = boxes;
        return frame;
    }

    // The key press is handed straight to HandleKey, which returns whether the frame took it as a
    // play hotkey; Q gives false.
    static bool Key(IPlayMtrlBase* aFrame, int aQtKey, Qt::KeyboardModifiers aMods = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, aQtKey, aMods);
        return aFrame->HandleKey(&event);
    }
    // Counts the recorded engine calls whose text starts with aPrefix. "SetPosition" counts every
    // position call, and "SetPosition 4.000" only the ones to 4 s.
    static int Calls(const char* aPrefix) { return s_Shared->Count(aPrefix); }

    static SFakeClockShared* s_Shared;
    std::unique_ptr<NmSetting::ISetting> m_Setting;
};

// Stays null until SetUpTestSuite fills it from the loaded engine.
SFakeClockShared* PlayFrame::s_Shared = nullptr;

TEST_F(PlayFrame, ListenPlaysPausesStopsAndRecordsEachStudyPeriodOnce)
{
    CTestMtrl mtrl(SixDilgs());
    auto frame = OpenListen(mtrl);
    IPlayMtrlDilgBase* f = frame.get();
    EXPECT_EQ(f->GetPlayState(), kPlayState_Stopped);
    // Opening positions the player without starting it.
    EXPECT_EQ(Calls("Play"), 0) << "opening only positions";

    // The button is enabled because opening left the frame Stopped.
    frame->GetPlayBttn()->Bttn(kPlayBttn_Play)->click();
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    EXPECT_EQ(Calls("Play"), 1);
    EXPECT_TRUE(Key(f, Qt::Key_C)); // pause
    EXPECT_EQ(f->GetPlayState(), kPlayState_Paused);
    EXPECT_TRUE(Key(f, Qt::Key_Space)); // resume
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    EXPECT_TRUE(Key(f, Qt::Key_C));
    // Stopping while paused closes the period: paused time is never counted later.
    EXPECT_EQ(f->CtrlStop(), 0);
    EXPECT_EQ(f->GetPlayState(), kPlayState_Stopped);
    EXPECT_EQ(f->CtrlStop(), -1) << "nothing left to stop";

    EXPECT_TRUE(Key(f, Qt::Key_X)); // play
    EXPECT_TRUE(Key(f, Qt::Key_X)) << "a play key while playing is still a play key";
    // Closing ends the second play period and leaves the frame with no material.
    EXPECT_EQ(f->iCloseMtrl(), 0);
    EXPECT_EQ(f->GetPlayState(), kPlayState_NoMtrl);
    // Each play-to-stop stretch logs one Begin/End pair. The listening frame logs "1" in these
    // entries, where the extension frame logs "0".
    const std::vector<std::string> periods = {"Begin 1", "End 1", "Begin 1", "End 1"};
    EXPECT_EQ(mtrl.Info()->m_Periods, periods);
    EXPECT_FALSE(Key(f, Qt::Key_Q)) << "not a play hotkey";
}

TEST_F(PlayFrame, ListenStepsByKeyByButtonAndByClickWhileStopped)
{
    CTestMtrl mtrl(SixDilgs());
    auto frame = OpenListen(mtrl);
    IPlayMtrlDilgBase* f = frame.get();
    // sigPlayDilgIndx carries the new dialogue index after each step a user makes.
    QSignalSpy spy(frame.get(), &FPlayMtrlDilgBase::sigPlayDilgIndx);

    // Right, the forward button, Left and the strip click give positions 1, 2, 1 and 4, so four
    // emissions in all.
    EXPECT_TRUE(Key(f, Qt::Key_Right));
    EXPECT_EQ(f->GetCurPos(), 1);
    frame->GetPlayBttn()->Bttn(kPlayBttn_FwdDilg)->click();
    EXPECT_EQ(f->GetCurPos(), 2);
    EXPECT_TRUE(Key(f, Qt::Key_Left));
    EXPECT_EQ(f->GetCurPos(), 1);
    emit frame->GetThumbnail()->sigThumbnailDilgIndxClicked(4);
    EXPECT_EQ(f->GetCurPos(), 4);
    EXPECT_EQ(frame->GetTrackBar()->value(), 1) << "a click moves the strip itself, the frame leaves the bar";
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy[3][0].toInt(), 4);
    EXPECT_EQ(f->GetPlayState(), kPlayState_Stopped);
    EXPECT_EQ(Calls("Play"), 0) << "steps while stopped only position";
    // Dialogue 4 begins at 4000 ms, which the engine gets as 4.000 seconds.
    EXPECT_EQ(Calls("SetPosition 4.000"), 1);

    // SeekTo tells nobody, but plays when asked to and opens a study period.
    EXPECT_EQ(f->SeekTo(2, false), 0);
    EXPECT_EQ(f->GetCurPos(), 2);
    EXPECT_EQ(f->GetPlayState(), kPlayState_Stopped);
    // -1 selects the last dialogue, index 5 of the six.
    EXPECT_EQ(f->SeekTo(-1, true), 0);
    EXPECT_EQ(f->GetCurPos(), 5);
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    // Still four: neither SeekTo call emitted the index signal.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(mtrl.Info()->m_Periods, std::vector<std::string>{"Begin 1"});
    // While playing a step plays the new dialogue at once.
    EXPECT_TRUE(Key(f, Qt::Key_Home));
    EXPECT_EQ(f->GetCurPos(), 0);
    EXPECT_EQ(Calls("Play"), 1);
    // Both calls are for dialogue 0 at 0 ms.
    EXPECT_EQ(Calls("SetPosition 0.000"), 2) << "the open and the play from the beginning";
    // Stops playback, so no fake-clock progress runs on during the frame's teardown.
    f->CtrlStop();
}

TEST_F(PlayFrame, DialoguesCloseTogetherContinueAndFarApartSeek)
{
    CTestMtrl mtrl(SixDilgs());
    auto frame = OpenListen(mtrl);
    IPlayMtrlDilgBase* f = frame.get();
    ASSERT_EQ(f->SeekTo(0, true), 0);
    // The engine's clock drives playback. The wait polls for up to 10 s until dialogue 2 is
    // reached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->GetCurPos() >= 2; }, 10000));
    // 300 ms to dialogue 1: the running player only gets a new range; 600 ms to dialogue 2: a seek.
    EXPECT_EQ(Calls("SetPosition 0.600"), 0);
    EXPECT_EQ(Calls("SetPosition 1.500"), 1);
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    f->CtrlStop();
}

// Plays from aFrom into the material's end: the question there comes whatever the setting, and No
// stops playback at the material's beginning.
template <class F>
void PlayIntoTheEndAndAnswerNo(F* aFrame, int aFrom)
{
    ASSERT_EQ(aFrame->SeekTo(aFrom, true), 0);
    // The watcher answers each box with the button text the second lambda returns. The wait ends
    // once playback stops playing.
    const auto boxes = ParlaTest::WatchMsgBoxes(
        [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return aFrame->GetPlayState() != kPlayState_Playing; }, 10000)); },
        [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&No"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Reach the end. Play from the beginning?"));
    EXPECT_EQ(aFrame->GetPlayState(), kPlayState_Stopped);
    // Position 0 is the first dialogue for the listening frame and 0 ms for the extension frame.
    EXPECT_EQ(aFrame->GetCurPos(), 0);
}

TEST_F(PlayFrame, AMissingAudioFileKeepsEveryControlInert)
{
    CTestMtrl mtrl(SixDilgs());
    // A listening position is stored before the open, so the test can check that the failed open
    // does not lose it.
    mtrl.Info()->setLrnModeLastPos(kLrnMode_Listen, 3);
    // With this open result set on the engine record, opening the audio fails.
    s_Shared->m_OpenResult = 0x20000001;
    QList<ParlaTest::SeenMsgBox> boxes;
    auto frame = OpenListen(mtrl, &boxes);
    IPlayMtrlDilgBase* f = frame.get();
    EXPECT_EQ(boxes.size(), 1) << "the player's own error box";
    EXPECT_EQ(f->GetPlayState(), kPlayState_OpenFailed);
    // A snapshot of the engine's call count, so any later call would show as a difference.
    const int calls = int(s_Shared->m_Calls.size());
    auto all = ParlaTest::WatchMsgBoxes([&] {
        // The signal is emitted directly for every id up to kPlayBttn_Spare18, which skips the
        // buttons' disabled state and reaches the frame's handler.
        for (int id = 0; id <= kPlayBttn_Spare18; ++id)
            emit frame->GetPlayBttn()->sigBttnClick(EnPlayBttn(id));
        for (int key :
             {Qt::Key_X, Qt::Key_C, Qt::Key_Space, Qt::Key_V, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End})
            Key(f, key);
        emit frame->GetThumbnail()->sigThumbnailDilgIndxClicked(2);
        // With the audio not open, both SeekTo and CtrlStop return -1.
        EXPECT_EQ(f->SeekTo(1, true), -1);
        EXPECT_EQ(f->CtrlStop(), -1);
    });
    EXPECT_TRUE(all.isEmpty());
    EXPECT_EQ(f->GetPlayState(), kPlayState_OpenFailed) << "stop does not pretend the audio is ready";
    EXPECT_EQ(int(s_Shared->m_Calls.size()), calls) << "the engine heard nothing";
    EXPECT_TRUE(mtrl.Info()->m_Periods.empty());
    EXPECT_FALSE(frame->GetPlayBttn()->Bttn(kPlayBttn_Play)->isEnabled());
    EXPECT_FALSE(frame->GetPlayBttn()->Bttn(kPlayBttn_Stop)->isEnabled());
    EXPECT_FALSE(frame->GetThumbnail()->isEnabled());
    EXPECT_EQ(f->iCloseMtrl(), 0);
    int pos = -1;
    mtrl.Info()->getLrnModeLastPos(kLrnMode_Listen, &pos);
    // Closing after a failed open leaves the stored listening position at 3.
    EXPECT_EQ(pos, 3) << "the stored position survives";
}

TEST_F(PlayFrame, TheEndsOfMaterialAndParagraphAskOrActAsSet)
{
    CTestMtrl mtrl(SixDilgs());
    auto frame = OpenListen(mtrl);
    IPlayMtrlDilgBase* f = frame.get();

    // The next-dialogue step at the last dialogue with "stop": no question, stopped at the start.
    ASSERT_EQ(f->SeekTo(5, true), 0);
    auto boxes = ParlaTest::WatchMsgBoxes([&] { Key(f, Qt::Key_Right); });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(f->GetPlayState(), kPlayState_Stopped);
    EXPECT_EQ(f->GetCurPos(), 0);

    // Playback running into the end asks whatever the setting; No stops at the first dialogue.
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheEndAndAnswerNo(f, 5));

    // A paragraph end reached by a step is asked about; "Replay" goes back to its first dialogue.
    ListenSetting()->SetPrgpMode(true);
    // Dialogue 2 is the last dialogue of the first paragraph, so Right crosses the paragraph end
    // at 2500 ms.
    ASSERT_EQ(f->SeekTo(2, true), 0);
    boxes = ParlaTest::WatchMsgBoxes([&] { Key(f, Qt::Key_Right); },
                                     [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("Replay"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("This paragraph is finished."));
    // The paragraph question offers three buttons, one of them "Replay".
    EXPECT_EQ(boxes[0].buttonTexts.size(), 3);
    // "Replay" goes back to dialogue 0, the first one of the first paragraph, and keeps playing.
    EXPECT_EQ(f->GetCurPos(), 0);
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    // Reached by playback with "next paragraph": no question, the next paragraph plays.
    ASSERT_EQ(f->SeekTo(2, true), 0);
    boxes = ParlaTest::WatchMsgBoxes([&] { ASSERT_TRUE(QTest::qWaitFor([&] { return f->GetCurPos() == 3; }, 10000)); });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    f->CtrlStop();
    // The last entry shows that the stop closed the open play period.
    EXPECT_EQ(mtrl.Info()->m_Periods.back(), "End 1");
}

TEST_F(PlayFrame, ListenRestoresAndStoresItsOwnPosition)
{
    CTestMtrl mtrl(SixDilgs());
    // The two modes keep separate positions: a dialogue index for listening and milliseconds for
    // the extension frame.
    mtrl.Info()->setLrnModeLastPos(kLrnMode_Listen, 4);
    mtrl.Info()->setLrnModeLastPos(kLrnMode_Extn, 1500);
    auto frame = OpenListen(mtrl);
    IPlayMtrlDilgBase* f = frame.get();
    EXPECT_EQ(f->GetCurPos(), 4);
    // The stored dialogue 4 begins at 4000 ms, sent as 4.000 s during the open.
    EXPECT_EQ(Calls("SetPosition 4.000"), 1);
    // Right moves to dialogue 5, which closing then stores.
    Key(f, Qt::Key_Right);
    EXPECT_EQ(f->iCloseMtrl(), 0);
    int pos = -1;
    mtrl.Info()->getLrnModeLastPos(kLrnMode_Listen, &pos);
    EXPECT_EQ(pos, 5);
    mtrl.Info()->getLrnModeLastPos(kLrnMode_Extn, &pos);
    EXPECT_EQ(pos, 1500);
}

// Same call order as OpenListen, but without a message-box watcher. A caller that expects a box
// during the open wraps this call itself, as the missing-audio test for this frame does.
std::unique_ptr<FPlayMtrlExtn> OpenExtn(CTestMtrl& aMtrl, NmSetting::ISetting* aSetting)
{
    auto frame = std::make_unique<FPlayMtrlExtn>();
    IPlayMtrlTimeBase* intf = frame.get();
    intf->SetMtrl(aMtrl.Info());
    intf->SetSetting(aSetting);
    intf->iActivate();
    EXPECT_EQ(intf->iOpenMtrl(), 0);
    return frame;
}

TEST_F(PlayFrame, ExtnRestoresItsPositionSeeksByBarAndStrip)
{
    CTestMtrl mtrl(SixDilgs());
    mtrl.Info()->setLrnModeLastPos(kLrnMode_Listen, 4);
    mtrl.Info()->setLrnModeLastPos(kLrnMode_Extn, 1500);
    auto frame = OpenExtn(mtrl, m_Setting.get());
    IPlayMtrlTimeBase* f = frame.get();
    EXPECT_EQ(f->GetPlayState(), kPlayState_Stopped);
    // The stored 1500 ms is restored and sent to the engine as 1.500 s, without playing.
    EXPECT_EQ(f->GetCurPos(), 1500);
    EXPECT_EQ(Calls("SetPosition 1.500"), 1);
    EXPECT_EQ(Calls("Play"), 0);

    QSignalSpy spy(frame.get(), &FPlayMtrlTimeBase::sigPlayPosMs);
    // A strip click carries a position in milliseconds and is taken as is.
    emit frame->GetThumbnail()->sigThumbnailPosMsClicked(4200);
    EXPECT_EQ(f->GetCurPos(), 4200);
    EXPECT_EQ(frame->GetTrackBar()->value(), 1) << "a strip click leaves the bar to the strip";
    // A bar value of 5 lands on 5000 ms.
    emit frame->GetTrackBar()->valueChanged(5);
    EXPECT_EQ(f->GetCurPos(), 5000);
    // One emission for the strip click and one for the bar move, each carrying the new position.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 4200);
    EXPECT_EQ(Calls("Play"), 0) << "positioned only";
    // Left steps back from 5000 ms; only "earlier" is checked, not the size of the step.
    EXPECT_TRUE(Key(f, Qt::Key_Left));
    const int back = f->GetCurPos();
    EXPECT_LT(back, 5000);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_FALSE(Key(f, Qt::Key_Q));

    EXPECT_TRUE(Key(f, Qt::Key_X));
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    EXPECT_TRUE(Key(f, Qt::Key_C));
    EXPECT_EQ(f->iCloseMtrl(), 0);
    // Play and pause gave one period, and closing ended it.
    EXPECT_EQ(mtrl.Info()->m_Periods, (std::vector<std::string>{"Begin 0", "End 0"}));
    int pos = -1;
    mtrl.Info()->getLrnModeLastPos(kLrnMode_Extn, &pos);
    // Playback ran a little past the position it started from before the pause. The position
    // stored on close is at or after it, but less than one second later.
    EXPECT_GE(pos, back);
    EXPECT_LT(pos, back + 1000);
    mtrl.Info()->getLrnModeLastPos(kLrnMode_Listen, &pos);
    EXPECT_EQ(pos, 4) << "the other mode's position is left alone";
}

TEST_F(PlayFrame, ExtnWithAMissingAudioFileKeepsItsStoredPosition)
{
    CTestMtrl mtrl(SixDilgs());
    mtrl.Info()->setLrnModeLastPos(kLrnMode_Extn, 4200);
    s_Shared->m_OpenResult = 0x20000001;
    std::unique_ptr<FPlayMtrlExtn> frame;
    // The open is wrapped here because OpenExtn does not watch for boxes, and the player's error
    // box comes up during it.
    auto boxes = ParlaTest::WatchMsgBoxes([&] { frame = OpenExtn(mtrl, m_Setting.get()); });
    EXPECT_EQ(boxes.size(), 1) << "the player's own error box";
    IPlayMtrlTimeBase* f = frame.get();
    EXPECT_EQ(f->GetPlayState(), kPlayState_OpenFailed);
    // The stored 4200 ms is kept as the current position, even though the audio never opened.
    EXPECT_EQ(f->GetCurPos(), 4200);
    EXPECT_EQ(Calls("SetPosition"), 0) << "nothing reaches the player";
    EXPECT_EQ(f->iCloseMtrl(), 0);
    int pos = -1;
    mtrl.Info()->getLrnModeLastPos(kLrnMode_Extn, &pos);
    EXPECT_EQ(pos, 4200) << "closing must not overwrite the stored position with the start";
}

TEST_F(PlayFrame, ExtnEndsOfParagraphAndMaterialAskOrActAsSet)
{
    CTestMtrl mtrl(SixDilgs());
    // The engine reports the same 6 s length as the material's 6000 ms.
    s_Shared->m_DurationSec = 6.0;
    auto* extn = m_Setting->GetExtn()->GetPlayCtrl();
    extn->SetPrgpMode(true);
    extn->SetPrgpRepeatTimes(1);
    extn->SetPrgpEndOper(NmSetting::kPrgpEndOper_Nxt);
    extn->SetMtrlEnd(NmSetting::kMtrlEnd_Stop);
    auto frame = OpenExtn(mtrl, m_Setting.get());
    IPlayMtrlTimeBase* f = frame.get();
    // The player only moves a running stretch on, so a new start shows as a position call.
    const auto reached = [&](const char* aCall, int aCount) {
        return QTest::qWaitFor([&] { return Calls(aCall) >= aCount; }, 10000);
    };

    // The first paragraph (to 2.5 s) played to its end with "next paragraph": the second one
    // plays unasked.
    ASSERT_EQ(f->SeekTo(2000, true), 0);
    auto boxes = ParlaTest::WatchMsgBoxes([&] { ASSERT_TRUE(reached("SetPosition 2.500", 1)); });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    EXPECT_EQ(f->CtrlStop(), 0);

    // Set to ask: "Replay" plays the paragraph again from its beginning.
    extn->SetPrgpEndOper(NmSetting::kPrgpEndOper_Dilg);
    ASSERT_EQ(f->SeekTo(2000, true), 0);
    // The earlier 0.000 calls are counted first, so only a new return to the paragraph's start
    // satisfies the wait.
    const int fromStart = Calls("SetPosition 0.000");
    boxes = ParlaTest::WatchMsgBoxes([&] { ASSERT_TRUE(reached("SetPosition 0.000", fromStart + 1)); },
                                     [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("Replay"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("This paragraph is finished."));
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    // After Replay the position is back inside the first paragraph, which runs 0–2500 ms.
    EXPECT_LT(f->GetCurPos(), 2500);
    EXPECT_EQ(f->CtrlStop(), 0);

    // The material played to its end is always asked about; No stops at its beginning.
    QSignalSpy spy(frame.get(), &FPlayMtrlTimeBase::sigPlayPosMs);
    // 5500 ms is in the second paragraph, 500 ms before the material's 6000 ms end.
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheEndAndAnswerNo(f, 5500));
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.back()[0].toInt(), 0);
}

TEST_F(PlayFrame, ExtnFollowsParagraphModeSwitchedOffWhilePlaying)
{
    CTestMtrl mtrl(SixDilgs());
    s_Shared->m_DurationSec = 6.0;
    auto* extn = m_Setting->GetExtn()->GetPlayCtrl();
    extn->SetPrgpMode(true);
    extn->SetPrgpEndOper(NmSetting::kPrgpEndOper_Dilg);
    auto frame = OpenExtn(mtrl, m_Setting.get());
    IPlayMtrlTimeBase* f = frame.get();
    // 1800 ms is inside the first paragraph, 700 ms before its end.
    ASSERT_EQ(f->SeekTo(1800, true), 0);
    // The only group box in the setting column is the paragraph-mode switch. setChecked does not
    // emit clicked in Qt, so the click signal is emitted by hand to act like a user toggling it.
    auto* group = frame->GetSettingColumn()->findChild<QGroupBox*>();
    ASSERT_TRUE(group);
    group->setChecked(false);
    emit group->clicked(false);
    EXPECT_FALSE(extn->GetPrgpMode());
    // Past the first paragraph's end (2.5 s) the stretch plays on without a question.
    auto boxes =
        ParlaTest::WatchMsgBoxes([&] { ASSERT_TRUE(QTest::qWaitFor([&] { return f->GetCurPos() > 2800; }, 10000)); });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(f->GetPlayState(), kPlayState_Playing);
    // A single Play call: crossing the old paragraph end did not restart playback.
    EXPECT_EQ(Calls("Play"), 1);
    f->CtrlStop();
}

} // namespace
