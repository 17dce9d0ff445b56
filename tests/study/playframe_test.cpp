// The play-button bars and the learning play frames, offscreen: the real controllers and
// players over a stand-in engine that records every call, on small materials written through
// the creation interfaces. Modal boxes are answered by the shared message-box watcher.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>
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
#include "study/playframe/PlayMtrlListen.h"
#include "support/FakeClockPlayer.h"
#include "support/MsgBoxWatcher.h"
#include "support/RecordingMtrlInfo.h"

using namespace NmPlayMtrl;
using NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg;
using ParlaTest::SFakeClockShared;

namespace {

struct SMtrlShape {
    std::vector<std::pair<int, int>> dilgs;   // begin, end
    std::vector<std::pair<int, int>> prgps;   // begin, end
    int durationMs = 0;
};

// Six dialogues in two paragraphs; the gaps after dialogues 0 and 1 are 300 and 600 ms.
SMtrlShape SixDilgs()
{
    SMtrlShape s;
    s.dilgs = {{0, 300}, {600, 900}, {1500, 1800}, {3000, 3300}, {4000, 4300}, {5000, 5300}};
    s.prgps = {{0, 2500}, {2500, 6000}};
    s.durationMs = 6000;
    return s;
}

class CTestMtrl {
public:
    explicit CTestMtrl(const SMtrlShape& aShape)
    {
        const QString base = m_Dir.filePath(QStringLiteral("mtrl"));
        const QByteArray base8 = QFile::encodeName(base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        EXPECT_EQ(0, create->CreateMtrl(base, base8.constData(), int(aShape.prgps.size()), int(aShape.dilgs.size()),
                                        QStringLiteral("ogg"), "mha", kDilgKind_Txt));
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < int(aShape.dilgs.size()); ++i) {
            fixed->setDilgBeginMs(i, aShape.dilgs[i].first);
            fixed->setDilgEndMs(i, aShape.dilgs[i].second);
            fixed->setDilgOrigTxt(i, QStringLiteral("line %1").arg(i));
        }
        for (int p = 0; p < int(aShape.prgps.size()); ++p)
            EXPECT_EQ(0, fixed->setPrgpTimeRange(p, aShape.prgps[p].first, aShape.prgps[p].second));
        EXPECT_EQ(0, create->SaveToMtrlFile());
        m_Real.reset(NmMtrlInfo::CreateMtrlInfo());
        EXPECT_EQ(0, m_Real->LoadFromMtrlFile(base, base8.constData()));
        m_Real->GetMtrlInfoFixed()->setMtrlDurationMs(aShape.durationMs);
        m_Info = std::make_unique<ParlaTest::CRecordingMtrlInfo>(m_Real.get());
    }

    ParlaTest::CRecordingMtrlInfo* Info() { return m_Info.get(); }

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Real;
    std::unique_ptr<ParlaTest::CRecordingMtrlInfo> m_Info;
};

// ---------------------------------------------------------------------------------------------
// The bars

class PlayBttn : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        g_HotKeyTable.Init();
    }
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
        FPlayBttnDilg dilg(nullptr);
        FPlayBttnTime time(nullptr);
        for (FPlayBttnBase* bar : {static_cast<FPlayBttnBase*>(&dilg), static_cast<FPlayBttnBase*>(&time)}) {
            const bool isDilg = bar == &dilg;
            bar->SetPlayState(kPlayState_NoMtrl);
            if (r.fromOn) {
                bar->SetPlayState(kPlayState_Stopped);
                bar->SetPlayState(kPlayState_Playing);
            }
            bar->SetPlayState(r.state);
            SCOPED_TRACE(testing::Message() << "state " << r.state << (r.fromOn ? " from on" : " from off")
                                            << (isDilg ? " dialogue bar" : " time bar"));
            EXPECT_EQ(On(*bar, kPlayBttn_Play), r.play);
            EXPECT_EQ(On(*bar, kPlayBttn_Pause), r.pause);
            EXPECT_EQ(On(*bar, kPlayBttn_Stop), r.stop);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_DilgMtrlBegin : kPlayBttn_TimeMtrlBegin), r.begin);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_DilgMtrlEnd : kPlayBttn_TimeMtrlEnd), r.begin);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_BwdDilg : kPlayBttn_Bwd5S), r.steps);
            EXPECT_EQ(On(*bar, isDilg ? kPlayBttn_FwdDilg : kPlayBttn_Fwd5S), r.steps);
        }
    }
}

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
    const SRow rows[] = {
        {true, 3, 0, kPlayState_Stopped, true, false, true},
        {true, 3, 1, kPlayState_Stopped, true, true, true},
        {true, 3, 2, kPlayState_Playing, true, true, false},
        {true, 3, -1, kPlayState_Stopped, true, false, true},
        {false, 3, 1, kPlayState_Stopped, false, false, false},
        {true, 1, 0, kPlayState_Stopped, false, false, false},
        {true, 3, 1, kPlayState_NoMtrl, false, false, false},
        {true, 3, 1, kPlayState_OpenFailed, true, true, true},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.prgpMode << " count " << r.count << " cur " << r.cur
                                        << " state " << r.state);
        CSettingPlayCtrlDilg setting(NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults);
        setting.SetPrgpMode(r.prgpMode);
        FPlayBttnDilg bar(nullptr);
        bar.SetSetting(&setting);
        bar.SetPrgpCount(r.count);
        bar.SetPlayState(r.state);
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
    QSignalSpy dilgSpy(&dilg, &FPlayBttnBase::sigBttnClick);
    QSignalSpy timeSpy(&time, &FPlayBttnBase::sigBttnClick);
    dilg.Bttn(kPlayBttn_FwdDilg)->click();
    dilg.Bttn(kPlayBttn_DilgMtrlBegin)->click();
    time.Bttn(kPlayBttn_Bwd5S)->click();
    time.Bttn(kPlayBttn_Play)->click();
    ASSERT_EQ(dilgSpy.count(), 2);
    EXPECT_EQ(dilgSpy[0][0].value<EnPlayBttn>(), kPlayBttn_FwdDilg);
    EXPECT_EQ(dilgSpy[1][0].value<EnPlayBttn>(), kPlayBttn_DilgMtrlBegin);
    ASSERT_EQ(timeSpy.count(), 2);
    EXPECT_EQ(timeSpy[0][0].value<EnPlayBttn>(), kPlayBttn_Bwd5S);
    EXPECT_EQ(timeSpy[1][0].value<EnPlayBttn>(), kPlayBttn_Play);

    EXPECT_EQ(dilg.Bttn(kPlayBttn_Play)->toolTip(),
              QStringLiteral("Start learning.  Hotkey: ") + g_HotKeyTable.GetKeyName(kHotKey_Play));
    EXPECT_EQ(time.Bttn(kPlayBttn_Fwd5S)->toolTip(),
              QStringLiteral("Seek forward 5S.  Hotkey: ") + g_HotKeyTable.GetKeyName(kHotKey_Forward));
    const QString pauseKeys =
        g_HotKeyTable.GetKeyName(kHotKey_Pause) + QLatin1Char(' ') + g_HotKeyTable.GetKeyName(kHotKey_PauseSpace);
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Pause)->toolTip(), QStringLiteral("Pause learning.  Hotkey: ") + pauseKeys);
    dilg.SetPlayState(kPlayState_Playing);
    dilg.SetPlayState(kPlayState_Paused);
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Pause)->toolTip(), QStringLiteral("Resume learning.  Hotkey: ") + pauseKeys);
    EXPECT_TRUE(dilg.Bttn(kPlayBttn_Pause)->isEnabled()) << "pausing changes no enabling";

    // The test program folder has no pictures: every button shows its text only.
    EXPECT_EQ(dilg.Bttn(kPlayBttn_Play)->text(), QStringLiteral("Pl"));
    EXPECT_EQ(dilg.Bttn(kPlayBttn_BwdDilg)->text(), QStringLiteral("B"));
    EXPECT_EQ(time.Bttn(kPlayBttn_Fwd5S)->text(), QStringLiteral("F"));
}

} // namespace
