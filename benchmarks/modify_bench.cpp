// Where the learner waits in the modification mode.
// Undo and redo: one step of 2000 commands on a 2000-dialogue material, as an automatic
// paragraphing (all paragraphs merged, then one split after every dialogue) or a batch time
// shift (both times of every dialogue moved) leaves it. Only the undo, or only the redo, is
// timed; the other one brings the material back for the next round.
// A drag step on the "Dialogue" page, from the mouse's move to the new pixels, on a 2-hour
// material of 5000 dialogues in 125 paragraphs and one of 32,767 in about 1,500 (22 dialogues a
// paragraph, as automatic paragraphing makes them): under 2 ms of CPU, and the larger material
// within 1.5 times the smaller one.
#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/Setting.h"
#include "modify/frame/LrnModeModiDilg.h"
#include "modify/frame/ModeModiContainer.h"
#include "modify/playdilg/PlayMtrlModiDilg.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"
#include "mtrlinfo/object/MtrlInfoV2.h"
#include "support/HistXmlWriter.h"
#include "support/BenchMaterial.h"
#include "support/MsgBoxWatcher.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr int kDilgCount = 2000;
constexpr int kDilgSpacingMs = 3000;

enum EnGroup { kGroup_Paragraphing, kGroup_TimeShift };

struct SEditedMaterial {
    QTemporaryDir dir{ParlaTest::BenchDir() + QStringLiteral("/modifybench-XXXXXX")};
    NmMtrlInfoV2::CIMtrlInfoV2 info;
    std::unique_ptr<NmMtrlInfoV2::CMtrlInfoModifyV2> modify;
    bool ok = false;

    explicit SEditedMaterial(EnGroup aGroup)
    {
        const ParlaTest::SMf2Fixture fx = ParlaTest::TypicalTextMaterial(kDilgCount, 20);
        ParlaTest::SHistFixture hist;
        hist.dlgs.resize(kDilgCount);
        const QString base = dir.filePath(QStringLiteral("bench"));
        if (!ParlaTest::WriteAll(base + ".mf2", ParlaTest::Mf2FileBytes(fx)) ||
            !ParlaTest::WriteAll(base + ".mha", ParlaTest::HistXmlBytes(hist)) ||
            info.LoadFromMtrlFile(base, QFile::encodeName(base).constData()) != 0)
            return;
        modify = std::make_unique<NmMtrlInfoV2::CMtrlInfoModifyV2>(info.GetFixedPart(), info.GetHistPart());
        modify->BeginCommand();
        if (aGroup == kGroup_Paragraphing) {
            modify->MergePrgp(0, 19);
            for (int i = 0; i + 1 < kDilgCount; ++i)
                modify->InsertPrgp(i * kDilgSpacingMs + 2700);
        } else {
            for (int i = 0; i < kDilgCount; ++i) {
                modify->setDilgBeginMs(i, i * kDilgSpacingMs + 450);
                modify->setDilgEndMs(i, i * kDilgSpacingMs + 2650);
            }
        }
        modify->EndCommand();
        const SShape edited = Shape();
        if (modify->GetUndoStepCount() != 1 || edited.prgps != (aGroup == kGroup_Paragraphing ? kDilgCount : 20) ||
            edited.begin0 != (aGroup == kGroup_Paragraphing ? 200 : 450))
            return;
        // One round by hand: the material goes back and forth as a whole.
        bool more = false;
        int ms = 0;
        modify->Undo(&more, &ms);
        const SShape undone = Shape();
        modify->Redo(&more, &ms);
        ok = undone.prgps == 20 && undone.begin0 == 200 && undone.end1999 == 1999 * kDilgSpacingMs + 2400 &&
             Shape() == edited;
    }

    struct SShape {
        int prgps, begin0, end1999;
        bool operator==(const SShape& o) const
        {
            return prgps == o.prgps && begin0 == o.begin0 && end1999 == o.end1999;
        }
    };
    SShape Shape()
    {
        NmMtrlInfoV2::CMtrlInfoFixedV2* fixed = info.GetFixedPart();
        return {fixed->GetPrgpBlock()->getPrgpCount(), fixed->GetDilgMgr()->getDilgBeginMs(0),
                fixed->GetDilgMgr()->getDilgEndMs(kDilgCount - 1)};
    }
};

// aUndo: time the undo, else the redo.
void UndoRedoGroup(benchmark::State& state, EnGroup aGroup, bool aUndo)
{
    SEditedMaterial m(aGroup);
    if (!m.ok) {
        state.SkipWithError("material not edited as planned");
        return;
    }
    bool more = false;
    int ms = 0;
    if (!aUndo)
        m.modify->Undo(&more, &ms);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int timed = aUndo ? m.modify->Undo(&more, &ms) : m.modify->Redo(&more, &ms);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        const int back = aUndo ? m.modify->Redo(&more, &ms) : m.modify->Undo(&more, &ms);
        if (timed != 0 || back != 0) {
            state.SkipWithError("undo or redo failed");
            return;
        }
    }
    if (!aUndo)
        m.modify->Redo(&more, &ms);
    if (m.modify->GetUndoStepCount() != 1)
        state.SkipWithError("undo list changed");
}

BENCHMARK_CAPTURE(UndoRedoGroup, paragraphing_undo, kGroup_Paragraphing, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedoGroup, paragraphing_redo, kGroup_Paragraphing, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedoGroup, time_shift_undo, kGroup_TimeShift, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoRedoGroup, time_shift_redo, kGroup_TimeShift, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The CPU seconds of the whole process: the paint and whatever a step leaves to other threads
// count too.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The modification mode as the main window shows it on 1280x720, on the "Dialogue" page, with a
// material of aDilgCount dialogues in aPrgpCount paragraphs over the 2-hour audio; the end edge
// of the dialogue at 35 minutes is held with the mouse.
class CDragPage {
public:
    CDragPage(int aDilgCount, int aPrgpCount) : m_pInfo(NmMtrlInfo::CreateMtrlInfo())
    {
        const QString ogg = ParlaTest::TwoHourOgg(QStringLiteral(PARLA_BENCH_CACHE_DIR));
        const QString base = m_Dir.filePath(QStringLiteral("drag"));
        ParlaTest::SHistFixture hist;
        hist.dlgs.resize(size_t(aDilgCount));
        if (ogg.isEmpty() || !QFile::link(ogg, base + ".ogg") ||
            !ParlaTest::WriteAll(base + ".mf2", ParlaTest::Mf2FileBytes(ParlaTest::SpreadTextMaterial(
                                                    aDilgCount, aPrgpCount, ParlaTest::kTwoHoursMs))) ||
            !ParlaTest::WriteAll(base + ".mha", ParlaTest::HistXmlBytes(hist)) ||
            m_pInfo->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) != 0)
            return;
        m_Modes.resize(1280, 640);
        m_Modes.SetMtrl(m_pInfo.get());
        m_Modes.SetSetting(m_pSetting.get());
        m_Modes.show();
        m_Modes.Activate();
        m_Modes.TabBar()->setCurrentIndex(0);
        auto* page = qobject_cast<NmLrnMode::NmModify::TLrnModeModiDilg*>(m_Modes.PageEntry(0).mPage);
        if (!page || !page->isVisible())
            return;
        m_Dilg = aDilgCount * 35 / 120;
        page->mDrawDilg_sigDilgItemClicked(m_Dilg);
        QApplication::processEvents();
        m_pEditor = page->PlayFrame()->AudioDisplay()->Editor();
        NmMtrlInfo::IMtrlInfoFixed* fixed = m_pInfo->GetMtrlInfoFixed();
        m_EndX = (fixed->getDilgEndMs(m_Dilg) - m_pEditor->BeginMs()) / m_pEditor->MsPerPixel();
        Mouse(QEvent::MouseButtonPress, m_EndX);
        const int before = fixed->getDilgEndMs(m_Dilg);
        Step();
        m_bReady = fixed->getDilgEndMs(m_Dilg) != before && fixed->getPrgpCount() == aPrgpCount;
    }
    ~CDragPage()
    {
        if (m_pEditor)
            Mouse(QEvent::MouseButtonRelease, m_EndX);
        // The drag is dropped: the material on disk stays as it was.
        ParlaTest::WatchMsgBoxes([this] { m_Modes.DeActivate(); },
                                 [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("Discard"); });
    }
    bool Ready() const { return m_bReady; }
    // One step by a pixel to and fro, the new pixels painted; its CPU and wall seconds.
    std::pair<double, double> Step()
    {
        const double cpu = CpuSeconds();
        const double wall = WallSeconds();
        Mouse(QEvent::MouseMove, m_EndX + (++m_Step % 2 ? 1 : 0));
        QApplication::processEvents();
        return {CpuSeconds() - cpu, WallSeconds() - wall};
    }

private:
    void Mouse(QEvent::Type aType, int aX)
    {
        const QPointF pos(aX + 0.5, 30);
        QMouseEvent e(aType, pos, pos, aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_pEditor, &e);
    }

    QTemporaryDir m_Dir{ParlaTest::BenchDir() + QStringLiteral("/dragbench-XXXXXX")};
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_pInfo;
    std::unique_ptr<NmSetting::ISetting> m_pSetting{NmSetting::CreateSetting()};
    NmLrnMode::TModeModiContainer m_Modes;
    NmDisplayAudio::NmDilg::FDrawAudioModiDilg* m_pEditor = nullptr;
    int m_Dilg = 0;
    int m_EndX = 0;
    int m_Step = 0;
    bool m_bReady = false;
};

// The time is the CPU of a step on 5000 dialogues; "cpu_ms_32767" the same on 32,767 dialogues,
// taken in turns with it, and "growth" their ratio; "wall_ms" and "wall_ms_32767" the wall times.
void BM_DragStep(benchmark::State& aState)
{
    if (NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") != 0) {
        aState.SkipWithError("no audio engine");
        return;
    }
    g_HotKeyTable.Init();
    CDragPage small(5000, 125);
    CDragPage large(32767, 1489);
    if (!small.Ready() || !large.Ready()) {
        aState.SkipWithError("no page holding a dialogue's edge");
        return;
    }
    std::pair<double, double> smallSum, largeSum;
    int64_t round = 0;
    for (auto _ : aState) {
        std::pair<double, double> s, l;
        if (round++ % 2 == 0) {
            s = small.Step();
            l = large.Step();
        } else {
            l = large.Step();
            s = small.Step();
        }
        smallSum.first += s.first;
        smallSum.second += s.second;
        largeSum.first += l.first;
        largeSum.second += l.second;
        aState.SetIterationTime(s.first);
    }
    const double n = double(std::max<int64_t>(aState.iterations(), 1));
    aState.counters["cpu_ms_32767"] = 1000 * largeSum.first / n;
    aState.counters["wall_ms"] = 1000 * smallSum.second / n;
    aState.counters["wall_ms_32767"] = 1000 * largeSum.second / n;
    if (smallSum.first > 0)
        aState.counters["growth"] = largeSum.first / smallSum.first;
}
BENCHMARK(BM_DragStep)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
