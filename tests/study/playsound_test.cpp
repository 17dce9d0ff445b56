// The learning players and the modification player over a stand-in engine whose position runs
// on the real clock: passes, pauses between them, position reports and the end of a range,
// timed against the clock. Timing bounds leave room for a loaded machine: a poll may come
// late, but never early, and the stand-in's own position tells how late the end was seen.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/SettingParts.h"
#include "study/playsound/PlaySoundAbsTime.h"
#include "study/playsound/PlaySoundDilg.h"
#include "modify/playbase/PlaySoundModifyNew.h"
#include "study/playsound/TIPlaySoundDilg.h"
#include "study/playsound/TIPlaySoundTime.h"
#include "support/FakeClockPlayer.h"
#include "support/MsgBoxWatcher.h"

using namespace NmPlaySound;
using ParlaTest::SFakeClockShared;

namespace {

// How late a poll may come on a loaded machine beyond its own interval: generous, since the
// tests run in parallel on as few as two cores.
const int kSlackMs = 750;

// What a player reported, with the clock time of each report.
struct SReports {
    QElapsedTimer m_Clock;
    std::vector<std::pair<qint64, int>> m_Positions; // (ms since start, position)
    std::vector<qint64> m_Ends;

    void Start() { m_Clock.start(); }
    void Pos(int a_PosMs) { m_Positions.emplace_back(m_Clock.elapsed(), a_PosMs); }
    void End() { m_Ends.push_back(m_Clock.elapsed()); }
};

template <class TPlayer>
void Watch(TPlayer* a_Player, SReports& a_Reports)
{
    QObject::connect(a_Player, &TPlayer::sigPlayPosChanged, [&a_Reports](int p) { a_Reports.Pos(p); });
    QObject::connect(a_Player, &TPlayer::sigPlayEnded, [&a_Reports] { a_Reports.End(); });
}

void WatchModify(TPlaySoundModifyNew* a_Player, SReports& a_Reports)
{
    QObject::connect(a_Player, &TPlaySoundModifyNew::sigPosChanged, [&a_Reports](int p) { a_Reports.Pos(p); });
    QObject::connect(a_Player, &TPlaySoundModifyNew::sigPlayEnded, [&a_Reports] { a_Reports.End(); });
}

bool WaitEnds(const SReports& a_Reports, size_t a_Count, int a_TimeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return a_Reports.m_Ends.size() >= a_Count; }, a_TimeoutMs);
}

// Runs the event loop for a while, for reports that must not come.
void Idle(int a_Ms) { QTest::qWait(a_Ms); }

class PlaySound : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        LoadFakeEngine();
    }
    // Loads the stand-in engine through the program's wrapper and finds its shared record.
    static void LoadFakeEngine()
    {
        s_Shared = nullptr;
        ASSERT_EQ(NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_FAKE_CLOCK_ENGINE), 0);
        void* handle = dlopen(PARLA_FAKE_CLOCK_ENGINE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_TRUE(handle);
        auto shared = reinterpret_cast<ParlaTest::PfnFakeClockShared>(dlsym(handle, ParlaTest::kFakeClockSharedName));
        ASSERT_TRUE(shared);
        s_Shared = shared();
        dlclose(handle);
    }
    static void TearDownTestSuite() { NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_Shared);
        s_Shared->Reset();
        m_Setting.SetRepeatTimes(1);
        m_Setting.SetIntervalBtwnDilgs(0);
    }
    void TearDown() override
    {
        ASSERT_TRUE(s_Shared);
        EXPECT_EQ(s_Shared->m_Live, 0) << "every engine player was released";
    }

    // A dialogue player through its adapter, initialised, set up and with a file open.
    std::unique_ptr<TIPlaySoundDilg> OpenDilg(int a_Passes, int a_IntervalSec)
    {
        m_Setting.SetRepeatTimes(a_Passes);
        m_Setting.SetIntervalBtwnDilgs(a_IntervalSec);
        auto dilg = std::make_unique<TIPlaySoundDilg>();
        EXPECT_EQ(dilg->Initialize(), 0);
        EXPECT_EQ(dilg->SetSetting(&m_Setting), 0);
        EXPECT_EQ(dilg->OpenFile("/audio/a.ogg"), 0);
        Watch(dilg.get(), m_Reports);
        return dilg;
    }
    std::unique_ptr<TIPlaySoundTime> OpenTime()
    {
        auto time = std::make_unique<TIPlaySoundTime>();
        EXPECT_EQ(time->Initialize(), 0);
        EXPECT_EQ(time->SetSetting(&m_TimeSetting), 0);
        EXPECT_EQ(time->OpenFile("/audio/a.ogg"), 0);
        Watch(time.get(), m_Reports);
        return time;
    }
    std::unique_ptr<TPlaySoundModifyNew> OpenModify()
    {
        auto modify = std::make_unique<TPlaySoundModifyNew>();
        EXPECT_EQ(modify->Initialize(), 0);
        EXPECT_EQ(modify->OpenFile("/audio/a.ogg"), 0);
        WatchModify(modify.get(), m_Reports);
        return modify;
    }

    static SFakeClockShared* s_Shared;
    NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg m_Setting{
        NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults};
    NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlTime m_TimeSetting;
    SReports m_Reports;
};

SFakeClockShared* PlaySound::s_Shared = nullptr;

TPlaySoundDilg* DilgOf(TIPlaySoundDilg* a_Adapter) { return a_Adapter->findChild<TPlaySoundDilg*>(); }
TPlaySoundAbsTime* TimeOf(TIPlaySoundTime* a_Adapter) { return a_Adapter->findChild<TPlaySoundAbsTime*>(); }

TEST_F(PlaySound, AdaptersAnswerTheirInterfaceByName)
{
    TIPlaySoundDilg dilg;
    TIPlaySoundTime time;
    QObject* dilgObj = &dilg;
    QObject* timeObj = &time;
    EXPECT_EQ(qobject_cast<IPlaySoundDilg*>(dilgObj), static_cast<IPlaySoundDilg*>(&dilg));
    EXPECT_EQ(qobject_cast<IPlaySoundTime*>(timeObj), static_cast<IPlaySoundTime*>(&time));
    EXPECT_EQ(qobject_cast<IPlaySoundTime*>(dilgObj), nullptr);
    EXPECT_TRUE(dilg.inherits("QObject"));
    EXPECT_EQ(dilgObj->qt_metacast("NmPlaySound::IPlaySoundDilg"), static_cast<IPlaySoundDilg*>(&dilg));
}

TEST_F(PlaySound, DialoguePassesRepeatTheRangeAndEndOnce)
{
    // Three passes without a pause: about three range lengths, with two seeks back to the begin.
    const int kBegin = 1000, kEnd = 1300;
    auto dilg = OpenDilg(3, 0);
    m_Reports.Start();
    ASSERT_EQ(dilg->Play(kBegin, kEnd), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    const qint64 took = m_Reports.m_Ends[0];
    EXPECT_EQ(s_Shared->Count("SetPosition 1.000"), 3) << "the begin of Play and two seeks back";
    EXPECT_EQ(s_Shared->Count("Play"), 1);
    // Each pass runs the whole range on the clock; each end is seen by a 50 ms poll (the first
    // poll of a new pass comes after 20 ms) plus the 5 ms given to the seek.
    EXPECT_GE(took, 3 * (kEnd - kBegin));
    EXPECT_LE(took, 3 * (kEnd - kBegin) + 3 * (50 + 5) + 2 * 20 + kSlackMs);
    EXPECT_EQ(DilgOf(dilg.get())->GetState(), TPlaySoundDilg::kState_Playing)
        << "after the last pass the engine plays on until the frame decides";
    ASSERT_EQ(m_Reports.m_Positions.size(), 1u) << "one position report per Play";
    EXPECT_GE(m_Reports.m_Positions[0].second, kBegin);
    Idle(300);
    EXPECT_EQ(m_Reports.m_Ends.size(), 1u);
    EXPECT_EQ(dilg->Stop(), 0);
}

TEST_F(PlaySound, TheEndOfARangeIsSeenWithinOnePoll)
{
    // The learning players poll every 50 ms: the end is reported at most one poll (plus what a
    // loaded machine adds) after the clock reached it.
    auto dilg = OpenDilg(1, 0);
    m_Reports.Start();
    ASSERT_EQ(dilg->Play(2000, 2400), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    const qint64 seenAt = m_Reports.m_Ends[0];
    EXPECT_GE(seenAt, 400);
    EXPECT_LE(seenAt, 400 + 50 + kSlackMs);

    m_Reports = SReports();
    auto time = OpenTime();
    m_Reports.Start();
    ASSERT_EQ(time->Play(3000, 3400), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    EXPECT_GE(m_Reports.m_Ends[0], 400);
    EXPECT_LE(m_Reports.m_Ends[0], 400 + 50 + kSlackMs);
    EXPECT_EQ(TimeOf(time.get())->GetState(), TPlaySoundAbsTime::kState_Paused);
    EXPECT_FALSE(TimeOf(time.get())->IsRangeActive());
    EXPECT_EQ(s_Shared->Count("Pause"), 1) << "the time player pauses the engine at the range end";
}

TEST_F(PlaySound, AnIntervalPausesAfterEveryPass)
{
    // Two passes of 200 ms with a pause of 1 s after each, the last one included.
    auto dilg = OpenDilg(2, 1);
    m_Reports.Start();
    ASSERT_EQ(dilg->Play(1000, 1200), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return DilgOf(dilg.get())->GetState() == TPlaySoundDilg::kState_Waiting; }));
    EXPECT_EQ(s_Shared->Count("Pause"), 1);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    // Qt's coarse timers may fire up to 5 % early: the pauses last at least 950 ms each.
    EXPECT_GE(m_Reports.m_Ends[0], 2 * (200 + 950));
    EXPECT_LE(m_Reports.m_Ends[0], 2 * (200 + 1000) + 2 * 50 + 20 + kSlackMs);
    EXPECT_EQ(s_Shared->Count("Pause"), 2);
    EXPECT_EQ(s_Shared->Count("Resume"), 2);
    EXPECT_EQ(s_Shared->Count("SetPosition 1.000"), 2);
    EXPECT_EQ(dilg->Stop(), 0);
}

TEST_F(PlaySound, PauseKeepsWaitingAndResumeCutsTheWaitShort)
{
    auto dilg = OpenDilg(2, 30);
    TPlaySoundDilg* player = DilgOf(dilg.get());
    m_Reports.Start();
    ASSERT_EQ(dilg->Play(1000, 1150), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetState() == TPlaySoundDilg::kState_Waiting; }));
    EXPECT_EQ(dilg->Pause(), 0);
    EXPECT_EQ(player->GetState(), TPlaySoundDilg::kState_Waiting);
    EXPECT_EQ(dilg->Resume(), 0);
    EXPECT_EQ(player->GetState(), TPlaySoundDilg::kState_Playing);
    EXPECT_EQ(s_Shared->Count("SetPosition 1.000"), 2) << "the pass was counted and the next one began";
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetState() == TPlaySoundDilg::kState_Waiting; }));
    EXPECT_TRUE(m_Reports.m_Ends.empty()) << "the second pass waits too before the end";
    EXPECT_EQ(dilg->Resume(), 0);
    ASSERT_EQ(m_Reports.m_Ends.size(), 1u);
    EXPECT_LT(m_Reports.m_Ends[0], 5000) << "no 30 s pause was waited out";
    EXPECT_EQ(dilg->Stop(), 0);
}

TEST_F(PlaySound, TimePlayerReportsMovesOfMoreThan200Ms)
{
    auto time = OpenTime();
    m_Reports.Start();
    ASSERT_EQ(time->Play(5000, 6000), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    ASSERT_GE(m_Reports.m_Positions.size(), 2u);
    EXPECT_GE(m_Reports.m_Positions.front().second, 5000);
    for (size_t i = 1; i < m_Reports.m_Positions.size(); ++i)
        EXPECT_GT(m_Reports.m_Positions[i].second - m_Reports.m_Positions[i - 1].second, 200);
    // A poll every 50 ms sees each move of 200 ms within a poll or two.
    EXPECT_LE(m_Reports.m_Positions.size(), size_t(1 + (1000 + kSlackMs) / 200));
    EXPECT_EQ(TPlaySoundAbsTime::LastReportedPosMs(), m_Reports.m_Positions.back().second);
    Idle(200);
    EXPECT_EQ(m_Reports.m_Ends.size(), 1u);
}

TEST_F(PlaySound, ModifyPlayerReportsEveryTickAndPausesAtTheEnd)
{
    auto modify = OpenModify();
    m_Reports.Start();
    ASSERT_EQ(modify->Play(1000, 1500), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    ASSERT_GE(m_Reports.m_Positions.size(), 3u);
    // The first tick 100 ms after Play (a coarse timer may fire up to 5 % early, and the
    // millisecond clocks round), then every 20 ms: positions only grow, and the last one is at or
    // past the end.
    EXPECT_GE(m_Reports.m_Positions.front().first, 90);
    for (size_t i = 1; i < m_Reports.m_Positions.size(); ++i)
        EXPECT_GE(m_Reports.m_Positions[i].second, m_Reports.m_Positions[i - 1].second);
    EXPECT_GE(m_Reports.m_Positions.back().second, 1500);
    EXPECT_LE(m_Reports.m_Positions.back().second, 1500 + 20 + kSlackMs);
    EXPECT_EQ(modify->GetState(), TPlaySoundModifyNew::kState_Paused);
    const size_t ticks = m_Reports.m_Positions.size();
    Idle(150);
    EXPECT_EQ(m_Reports.m_Positions.size(), ticks) << "no ticks once the range ended";

    // Play on the paused player resumes the engine and jumps to the new begin.
    m_Reports = SReports();
    m_Reports.Start();
    ASSERT_EQ(modify->Play(3000, 3200), 0);
    EXPECT_EQ(s_Shared->Count("Resume"), 1);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    ASSERT_FALSE(m_Reports.m_Positions.empty());
    EXPECT_GE(m_Reports.m_Positions.front().second, 3000);
    EXPECT_LT(m_Reports.m_Positions.front().second, 3200 + kSlackMs);
    EXPECT_EQ(s_Shared->Count("Play"), 1) << "the engine was never stopped";
}

// The modification frames move the range of a running play when the learner changes the times
// of the dialogue being played: the poll ends it at the new end.
TEST_F(PlaySound, ModifyPlayerRangeCanBeMovedWhilePlaying)
{
    auto modify = OpenModify();
    m_Reports.Start();
    ASSERT_EQ(modify->Play(1000, 9000), 0);
    Idle(50);
    modify->m_BeginMs = 1000;
    modify->m_EndMs = 1400;
    ASSERT_TRUE(WaitEnds(m_Reports, 1, 5000));
    EXPECT_LE(m_Reports.m_Ends[0], 400 + 100 + kSlackMs);
    ASSERT_FALSE(m_Reports.m_Positions.empty());
    EXPECT_GE(m_Reports.m_Positions.back().second, 1400);
    EXPECT_EQ(modify->GetState(), TPlaySoundModifyNew::kState_Paused);
}

TEST_F(PlaySound, ARangePastTheEndOfTheAudioEnds)
{
    // The audio lasts 2 s; each range reaches beyond it or runs to the end (-1). The engine
    // stops by itself there, short of the range end, and every player ends the range.
    const struct {
        const char* m_Name;
        int m_EndMs;
    } ends[] = {{"range end past the audio", 2600}, {"to the end of the audio", -1}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.m_Name);
        s_Shared->m_DurationSec = 2.0;
        {
            SCOPED_TRACE("modification player");
            m_Reports = SReports();
            auto modify = OpenModify();
            ASSERT_EQ(modify->Play(1700, e.m_EndMs), 0);
            ASSERT_TRUE(WaitEnds(m_Reports, 1, 5000));
            EXPECT_EQ(modify->GetState(), TPlaySoundModifyNew::kState_Stopped);
            EXPECT_FALSE(modify->IsRangeActive());
            Idle(100);
            EXPECT_EQ(m_Reports.m_Ends.size(), 1u);
        }
        {
            SCOPED_TRACE("time player");
            m_Reports = SReports();
            auto time = OpenTime();
            ASSERT_EQ(time->Play(1700, e.m_EndMs), 0);
            ASSERT_TRUE(WaitEnds(m_Reports, 1, 5000));
            EXPECT_EQ(TimeOf(time.get())->GetState(), TPlaySoundAbsTime::kState_Stopped);
            Idle(100);
            EXPECT_EQ(m_Reports.m_Ends.size(), 1u);
        }
    }
    // The dialogue player honours no -1; a real end past the audio ends each pass where the
    // audio ends, and the next pass starts over from the begin.
    s_Shared->Reset();
    s_Shared->m_DurationSec = 2.0;
    m_Reports = SReports();
    auto dilg = OpenDilg(2, 0);
    m_Reports.Start();
    ASSERT_EQ(dilg->Play(1700, 2600), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1, 5000));
    EXPECT_GE(m_Reports.m_Ends[0], 2 * 300);
    EXPECT_EQ(s_Shared->Count("SetPosition 1.700"), 2);
    Idle(100);
    EXPECT_EQ(m_Reports.m_Ends.size(), 1u);
}

TEST_F(PlaySound, SetPosChangesTheRangeOfARunningPlay)
{
    auto dilg = OpenDilg(1, 0);
    TPlaySoundDilg* player = DilgOf(dilg.get());
    const size_t calls = s_Shared->m_Calls.size();
    EXPECT_EQ(dilg->SetPos(1000, 1100), 0);
    EXPECT_EQ(s_Shared->m_Calls.size(), calls) << "stopped: nothing changes";
    EXPECT_FALSE(player->IsRangeActive());

    m_Reports.Start();
    ASSERT_EQ(dilg->Play(1000, 9000), 0);
    Idle(50);
    ASSERT_EQ(dilg->Pause(), 0);
    EXPECT_EQ(dilg->SetPos(1000, 1200), 0);
    Idle(400);
    EXPECT_TRUE(m_Reports.m_Ends.empty()) << "a paused player keeps its timers stopped";
    EXPECT_EQ(player->GetState(), TPlaySoundDilg::kState_Paused);
    ASSERT_EQ(dilg->Resume(), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1, 3000)) << "the new range end holds";
    EXPECT_LT(m_Reports.m_Ends[0], 400 + 1000);
    EXPECT_EQ(dilg->Stop(), 0);
}

TEST_F(PlaySound, SeekStopsAndTheNextPlayStartsThere)
{
    auto time = OpenTime();
    TPlaySoundAbsTime* player = TimeOf(time.get());
    ASSERT_EQ(time->Play(0, 5000), 0);
    Idle(60);
    ASSERT_EQ(time->Seek(4000, 4300), 0);
    EXPECT_EQ(player->GetState(), TPlaySoundAbsTime::kState_Stopped);
    EXPECT_EQ(s_Shared->Count("Stop"), 1);
    Idle(200);
    EXPECT_TRUE(m_Reports.m_Ends.empty());
    m_Reports.Start();
    ASSERT_EQ(time->Play(4000, 4300), 0);
    ASSERT_TRUE(WaitEnds(m_Reports, 1));
    EXPECT_GE(m_Reports.m_Ends[0], 300);
    EXPECT_EQ(s_Shared->Count("Play"), 2) << "a stopped engine is started again";
}

TEST_F(PlaySound, ResumeOnAStoppedPlayerLeavesItStopped)
{
    // A resume after a stop must not make the next Play skip starting the engine (which would
    // end the range at once, short of its end).
    const struct {
        const char* m_Name;
        std::function<void(SReports&)> m_Run;
    } players[] = {
        {"time player",
         [this](SReports& r) {
             auto time = OpenTime();
             ASSERT_EQ(time->Play(1000, 1200), 0);
             ASSERT_EQ(time->Stop(), 0);
             ASSERT_EQ(time->Resume(), 0);
             EXPECT_EQ(TimeOf(time.get())->GetState(), TPlaySoundAbsTime::kState_Stopped);
             r.Start();
             ASSERT_EQ(time->Play(2000, 2300), 0);
             ASSERT_TRUE(WaitEnds(r, 1));
         }},
        {"modification player",
         [this](SReports& r) {
             auto modify = OpenModify();
             ASSERT_EQ(modify->Play(1000, 1200), 0);
             ASSERT_EQ(modify->Stop(), 0);
             ASSERT_EQ(modify->Resume(), 0);
             EXPECT_EQ(modify->GetState(), TPlaySoundModifyNew::kState_Stopped);
             r.Start();
             ASSERT_EQ(modify->Play(2000, 2300), 0);
             ASSERT_TRUE(WaitEnds(r, 1));
         }},
    };
    for (const auto& p : players) {
        SCOPED_TRACE(p.m_Name);
        s_Shared->Reset();
        m_Reports = SReports();
        p.m_Run(m_Reports);
        EXPECT_EQ(s_Shared->Count("Play"), 2);
        ASSERT_EQ(m_Reports.m_Ends.size(), 1u);
        EXPECT_GE(m_Reports.m_Ends[0], 300) << "the range was played to its end";
    }
}

TEST_F(PlaySound, EngineErrorsAreShownAndLeaveThePlayerUsable)
{
    auto dilg = std::make_unique<TIPlaySoundDilg>();
    auto modify = std::make_unique<TPlaySoundModifyNew>();
    ASSERT_EQ(dilg->Initialize(), 0);
    ASSERT_EQ(modify->Initialize(), 0);
    dilg->SetSetting(&m_Setting);
    Watch(dilg.get(), m_Reports);

    s_Shared->m_OpenResult = kAudioDllErr_FileNotFound;
    int dilgOpen = 0, modifyOpen = 0;
    auto boxes = ParlaTest::WatchMsgBoxes([&] {
        dilgOpen = dilg->OpenFile("/audio/gone.ogg");
        modifyOpen = modify->OpenFile("/audio/gone.ogg");
    });
    EXPECT_EQ(dilgOpen, -1);
    EXPECT_EQ(modifyOpen, -1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].text.contains("gone.ogg")) << boxes[0].text.toStdString();
    EXPECT_EQ(dilg->Play(0, 100), -1) << "no file open";
    EXPECT_EQ(modify->Play(0, 100), -1);

    s_Shared->m_OpenResult = 0;
    s_Shared->m_PlayResult = kAudioDllErr_NoWaveDevice;
    ASSERT_EQ(dilg->OpenFile("/audio/a.ogg"), 0);
    ASSERT_EQ(modify->OpenFile("/audio/a.ogg"), 0);
    int dilgPlay = 0, modifyPlay = 0;
    boxes = ParlaTest::WatchMsgBoxes([&] {
        dilgPlay = dilg->Play(0, 100);
        modifyPlay = modify->Play(0, 100);
    });
    EXPECT_EQ(dilgPlay, -1);
    EXPECT_EQ(modifyPlay, -1);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(DilgOf(dilg.get())->GetState(), TPlaySoundDilg::kState_Stopped);
    EXPECT_EQ(modify->GetState(), TPlaySoundModifyNew::kState_Stopped);

    // While the box of a failed Play is up, its event loop may start playing again on the same
    // thread: the player's lock lets it in.
    int nested = -2;
    boxes = ParlaTest::WatchMsgBoxes([&] {
        QTimer::singleShot(0, [&] {
            s_Shared->m_PlayResult = 0;
            nested = dilg->Play(0, 100);
        });
        dilgPlay = dilg->Play(0, 100);
    });
    EXPECT_EQ(dilgPlay, -1);
    EXPECT_EQ(nested, 0);
    ASSERT_EQ(dilg->Stop(), 0);

    s_Shared->m_PlayResult = 0;
    m_Reports.Start();
    EXPECT_EQ(dilg->Play(0, 100), 0);
    EXPECT_TRUE(WaitEnds(m_Reports, 1));
    EXPECT_EQ(modify->Play(0, 100), 0);
    EXPECT_EQ(dilg->Uninitialize(), 0);
    EXPECT_EQ(modify->Uninitialize(), 0);
    EXPECT_EQ(dilg->Uninitialize(), -1);
    EXPECT_EQ(modify->Uninitialize(), -1);
}

TEST_F(PlaySound, WithoutAnAudioEngineEveryCallIsAHarmlessNoOp)
{
    NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
    {
        TIPlaySoundDilg dilg;
        TIPlaySoundTime time;
        TPlaySoundModifyNew modify;
        for (IPlaySoundLrnBase* p : std::initializer_list<IPlaySoundLrnBase*>{&dilg, &time}) {
            EXPECT_EQ(p->Initialize(), -1);
            EXPECT_EQ(p->SetSetting(&m_Setting), 0);
            EXPECT_EQ(p->SetSoundVolume(100), 0);
            EXPECT_EQ(p->GetSoundVolume(), -1);
            EXPECT_EQ(p->OpenFile("/audio/a.ogg"), -1);
            EXPECT_EQ(p->Play(0, 100), -1);
            EXPECT_EQ(p->Seek(0, 100), -1);
            EXPECT_EQ(p->SetPos(0, 100), -1);
            EXPECT_EQ(p->Pause(), -1);
            EXPECT_EQ(p->Resume(), -1);
            EXPECT_EQ(p->Stop(), -1);
            EXPECT_EQ(p->CloseFile(), -1);
            EXPECT_EQ(p->Uninitialize(), -1);
        }
        EXPECT_EQ(modify.Initialize(), -1);
        EXPECT_EQ(modify.GetSoundVolume(), -1);
        EXPECT_EQ(modify.OpenFile("/audio/a.ogg"), -1);
        EXPECT_EQ(modify.Play(0, 100), -1);
        EXPECT_EQ(modify.Pause(), -1);
        EXPECT_EQ(modify.Resume(), -1);
        EXPECT_EQ(modify.Stop(), -1);
        EXPECT_EQ(modify.CloseFile(), -1);
        EXPECT_EQ(modify.Uninitialize(), -1);
    }
    LoadFakeEngine();
}

TEST_F(PlaySound, DestroyingAnOpenPlayerGivesTheEngineBack)
{
    {
        auto dilg = OpenDilg(1, 0);
        auto time = OpenTime();
        auto modify = OpenModify();
        ASSERT_EQ(dilg->Play(0, 5000), 0);
        ASSERT_EQ(modify->Play(0, 5000), 0);
        EXPECT_EQ(s_Shared->m_Live, 3);
        EXPECT_EQ(dilg->GetSoundVolume(), 255);
        EXPECT_EQ(dilg->SetSoundVolume(40), 0);
        EXPECT_EQ(dilg->GetSoundVolume(), 40);
    }
    EXPECT_EQ(s_Shared->m_Live, 0);
    EXPECT_EQ(s_Shared->Count("CloseFile"), 3);
    EXPECT_EQ(s_Shared->Count("Uninit"), 3);
}

} // namespace
