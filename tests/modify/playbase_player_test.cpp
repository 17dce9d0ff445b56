// The modification player over the stand-in engine whose position runs on the real clock, alone
// and beside the learning players: its ticks, the end of its range and a range moved while it
// plays, ranges past the end of the audio, engine errors, no engine at all, and the engine
// players given back. Timing bounds leave room for a loaded machine, as in
// tests/study/playsound_test.cpp, whose fixture these cases share.
#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <memory>

#include "foundation/dll/AudioDllWrapper.h"
#include "modify/playbase/PlaySoundModifyNew.h"
#include "study/playsound/PlaySoundAbsTime.h"
#include "study/playsound/PlaySoundDilg.h"
#include "study/playsound/TIPlaySoundDilg.h"
#include "study/playsound/TIPlaySoundTime.h"
#include "support/MsgBoxWatcher.h"
#include "support/PlaySoundFixture.h"

using namespace NmPlaySound;
using ParlaTest::DilgOf;
using ParlaTest::Idle;
using ParlaTest::kSlackMs;
using ParlaTest::SReports;
using ParlaTest::TimeOf;
using ParlaTest::WaitEnds;
using ParlaTest::Watch;

namespace {

void WatchModify(TPlaySoundModifyNew* a_Player, SReports& a_Reports)
{
    QObject::connect(a_Player, &TPlaySoundModifyNew::sigPosChanged, [&a_Reports](int p) { a_Reports.Pos(p); });
    QObject::connect(a_Player, &TPlaySoundModifyNew::sigPlayEnded, [&a_Reports] { a_Reports.End(); });
}

class PlaySound : public ParlaTest::CPlaySoundFixture {
public:
    static void SetUpTestSuite() { SetUpSuite(PARLA_FAKE_CLOCK_ENGINE); }

protected:
    std::unique_ptr<TPlaySoundModifyNew> OpenModify()
    {
        auto modify = std::make_unique<TPlaySoundModifyNew>();
        EXPECT_EQ(modify->Initialize(), 0);
        EXPECT_EQ(modify->OpenFile("/audio/a.ogg"), 0);
        WatchModify(modify.get(), m_Reports);
        return modify;
    }
};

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
