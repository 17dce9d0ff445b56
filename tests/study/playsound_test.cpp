// The learning players over a stand-in engine whose position runs on the real clock: passes,
// pauses between them, position reports and the end of a range, timed against the clock. Timing
// bounds leave room for a loaded machine: a poll may come late, but never early, and the
// stand-in's own position tells how late the end was seen. The cases that play the modification
// player beside them are in tests/modify/playbase_player_test.cpp.
#include <gtest/gtest.h>

#include <QTest>

#include "study/playsound/PlaySoundAbsTime.h"
#include "study/playsound/PlaySoundDilg.h"
#include "study/playsound/TIPlaySoundDilg.h"
#include "study/playsound/TIPlaySoundTime.h"
#include "support/PlaySoundFixture.h"

using namespace NmPlaySound;
using ParlaTest::DilgOf;
using ParlaTest::Idle;
using ParlaTest::kSlackMs;
using ParlaTest::SReports;
using ParlaTest::TimeOf;
using ParlaTest::WaitEnds;

namespace {

class PlaySound : public ParlaTest::CPlaySoundFixture {
public:
    static void SetUpTestSuite() { SetUpSuite(PARLA_FAKE_CLOCK_ENGINE); }
};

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

} // namespace
