// Where the learner waits on undo and redo: one step of 2000 commands on a 2000-dialogue
// material, as an automatic paragraphing (all paragraphs merged, then one split after every
// dialogue) or a batch time shift (both times of every dialogue moved) leaves it. Only the
// undo, or only the redo, is timed; the other one brings the material back for the next round.
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"
#include "mtrlinfo/object/MtrlInfoV2.h"
#include "support/HistXmlWriter.h"
#include "support/BenchMaterial.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

} // namespace

BENCHMARK_MAIN();
