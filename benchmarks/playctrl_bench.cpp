// One step of the playback controllers on a 10,000-dialogue material of 100 paragraphs: the
// play frame asks for one at every end of play and every key press, so a step has to stay far
// below what the learner notices (target: under 1 ms, also for the steps that look at every
// dialogue's difficulty mark).
#include "foundation/setting/SettingParts.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playctrl/PlayCtrlDilg.h"
#include "study/playctrl/PlayCtrlTime.h"
#include "support/BenchMaterial.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace NmPlayCtrl;
using NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg;
using NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlTime;

constexpr int kDilgCount = 10000;
constexpr int kPrgpCount = 100;
constexpr int kLevels = 6;

// Difficulty marks 0..5 in turn, loaded from the history beside the material.
struct SMaterial {
    QTemporaryDir dir{ParlaTest::BenchDir() + QStringLiteral("/playctrlbench-XXXXXX")};
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info{NmMtrlInfo::CreateMtrlInfo()};

    SMaterial()
    {
        const QString base = dir.filePath(QStringLiteral("bench"));
        ParlaTest::WriteAll(base + ".mf2",
                            ParlaTest::Mf2FileBytes(ParlaTest::TypicalTextMaterial(kDilgCount, kPrgpCount)));
        ParlaTest::SHistFixture hist;
        hist.dlgs.resize(kDilgCount);
        for (int i = 0; i < kDilgCount; ++i)
            hist.dlgs[i].marks[1] = i % kLevels;
        ParlaTest::WriteAll(base + ".mha", ParlaTest::HistXmlBytes(hist));
        loaded = info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) == 0 &&
                 info->GetMtrlInfoFixed()->getDilgCount() == kDilgCount &&
                 info->GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, 5) == 5;
    }
    bool loaded = false;
};

SMaterial& Material()
{
    static SMaterial material;
    return material;
}

struct SDilgRig {
    CSettingPlayCtrlDilg setting{NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults};
    CPlayCtrlDilg ctrl{kDilgMark_Ls};

    SDilgRig(benchmark::State& aState, bool aPrgpMode, NmSetting::EnCmpRltn aRltn, int aNum)
    {
        if (!Material().loaded)
            aState.SkipWithError("material not loaded");
        setting.SetPrgpMode(aPrgpMode);
        setting.SetPrgpRepeatTimes(1);
        setting.SetCmpRltn(aRltn);
        setting.SetCmpNum(aNum);
        ctrl.iSetMtrl(Material().info.get());
        ctrl.iSetSetting(&setting);
        ctrl.iOpenMtrl();
    }
};

// Playing on through the material, one dialogue in six in scope; at the end back to the start.
void BM_DilgPlayEnded(benchmark::State& state)
{
    SDilgRig rig(state, false, NmSetting::kCmpRltn_GE, kLevels - 1);
    SNxtOperDilg out = {0, -1, -1, -1};
    rig.ctrl.iSeekToMtrlBegin(&out);
    for (auto _ : state) {
        rig.ctrl.iPlayEnded(&out);
        if (out.mNxtOper == SNxtOperDilg::kNxtOper_MtrlEnded)
            rig.ctrl.iSeekToMtrlBegin(&out);
    }
}
BENCHMARK(BM_DilgPlayEnded)->Unit(benchmark::kMicrosecond);

// The longest step: no dialogue in scope, so the search reads every mark of the material.
void BM_DilgSeekToMtrlBeginEmptyScope(benchmark::State& state)
{
    SDilgRig rig(state, false, NmSetting::kCmpRltn_GT, kLevels);
    SNxtOperDilg out = {0, -1, -1, -1};
    for (auto _ : state) {
        rig.ctrl.iSeekToMtrlBegin(&out);
        if (out.mNxtOper != SNxtOperDilg::kNxtOper_NoDilg)
            state.SkipWithError("a dialogue in an empty scope");
    }
}
BENCHMARK(BM_DilgSeekToMtrlBeginEmptyScope)->Unit(benchmark::kMicrosecond);

// What the frame asks after every change of the scope: the number of dialogues in it.
void BM_DilgScopeCount(benchmark::State& state)
{
    SDilgRig rig(state, false, NmSetting::kCmpRltn_EQ, 3);
    for (auto _ : state) {
        // Marks 3, 9, 15, ... up to 9999.
        if (rig.ctrl.iGetScopeDilgCount() != (kDilgCount - 3 + kLevels - 1) / kLevels)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_DilgScopeCount)->Unit(benchmark::kMicrosecond);

// Paragraph steps forward through the whole material and back to its start.
void BM_DilgFwdPrgp(benchmark::State& state)
{
    SDilgRig rig(state, true, NmSetting::kCmpRltn_GE, 0);
    SNxtOperDilg out = {0, -1, -1, -1};
    rig.ctrl.iSeekToMtrlBegin(&out);
    for (auto _ : state) {
        if (rig.ctrl.iGetCurPrgpIndx() >= kPrgpCount - 1)
            rig.ctrl.iSeekToMtrlBegin(&out);
        else
            rig.ctrl.iFwdPrgp(&out);
    }
}
BENCHMARK(BM_DilgFwdPrgp)->Unit(benchmark::kMicrosecond);

struct STimeRig {
    CSettingPlayCtrlTime setting;
    CPlayCtrlTime ctrl;

    STimeRig(benchmark::State& aState, bool aPrgpMode)
    {
        if (!Material().loaded)
            aState.SkipWithError("material not loaded");
        setting.SetPrgpMode(aPrgpMode);
        ctrl.iSetMtrl(Material().info.get());
        ctrl.iSetSetting(&setting);
        ctrl.iOpenMtrl();
    }
};

// The player's position report every 50 ms while the material plays on.
void BM_TimeSetCurPos(benchmark::State& state)
{
    STimeRig rig(state, false);
    const int duration = Material().info->GetMtrlInfoFixed()->getMtrlDurationMs();
    int ms = 0;
    for (auto _ : state) {
        rig.ctrl.iSetCurPosMs(ms);
        ms = ms + 50 < duration ? ms + 50 : 0;
    }
}
BENCHMARK(BM_TimeSetCurPos)->Unit(benchmark::kMicrosecond);

// A click anywhere in the thumbnail strip: paragraph and dialogue looked up afresh.
void BM_TimeSeekToMs(benchmark::State& state)
{
    STimeRig rig(state, true);
    const int duration = Material().info->GetMtrlInfoFixed()->getMtrlDurationMs();
    SNxtOperTime out = {0, -1, -1};
    int ms = 0;
    for (auto _ : state) {
        rig.ctrl.iSeekToMs(ms, &out);
        ms = (ms + 7919 * 13) % duration;
    }
}
BENCHMARK(BM_TimeSeekToMs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
