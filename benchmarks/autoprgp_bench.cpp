// Automatic paragraphing of the largest material (32,767 dialogues), where the learner waits
// between "Start" and the new paragraphs; the budget is 50 ms. The calculation alone on a fake
// material, then the whole wait on the "Paragraphing" page over the real material object: from
// the click on "Start" to the page drawn again (play frame, paragraph list, waveform, thumbnail,
// script pane), and the undo that brings the old paragraphs back.
#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/Setting.h"
#include "modify/frame/LrnModeModiPrgp.h"
#include "modify/frame/ModeModiContainer.h"
#include "modify/prgp/AutoPrgpCalc.h"
#include "modify/prgp/PlayMtrlModiPrgp.h"
#include "modify/prgp/PlayMtrlModiPrgpAutoPrgp.h"
#include "modify/prgp/PlayMtrlModiPrgpBttns.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/FakeMtrlFixed.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

namespace {

// Dialogues of 1.2 to 3.1 s with gaps of 0.1 to 1.6 s that vary, as in a film.
ParlaTest::CFakeMtrlFixed& LargeMaterial()
{
    static ParlaTest::CFakeMtrlFixed fixed;
    if (fixed.mDilgs.empty()) {
        int t = 500;
        for (int i = 0; i < 32767; ++i) {
            const int length = 1200 + int(int64_t(i) * 7919 % 1900);
            const int gap = 100 + int(int64_t(i) * 104729 % 1500);
            fixed.mDilgs.push_back({t, t + length});
            t += length + gap;
        }
        fixed.mDurationMs = t;
        fixed.mPrgps.push_back({0, t});
    }
    return fixed;
}

void BM_AutoPrgp32767(benchmark::State& aState)
{
    ParlaTest::CFakeMtrlFixed& fixed = LargeMaterial();
    const int n = int(aState.range(0));
    size_t count = 0;
    for (auto _ : aState) {
        std::vector<int> times = NmPlayMtrlModi::NmChpt::CalcAutoPrgpDlmtTimes(&fixed, n);
        count = times.size();
        benchmark::DoNotOptimize(times.data());
    }
    aState.counters["delimiters"] = double(count);
}
BENCHMARK(BM_AutoPrgp32767)->Arg(10)->Arg(22)->Arg(65)->Unit(benchmark::kMillisecond);

constexpr int kPageDilgCount = 32767;
constexpr int kPagePrgpCount = 20;

using Clock = std::chrono::steady_clock;

// The real material object on disk: 32,767 dialogues of the typical shape in 20 paragraphs,
// over a minute of noise (the page opens the audio; the paragraphing never reads it).
class CPageMtrl {
public:
    CPageMtrl() : m_pInfo(NmMtrlInfo::CreateMtrlInfo())
    {
        if (NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") != 0)
            return;
        const QString base = m_Dir.filePath(QStringLiteral("large"));
        ParlaTest::SHistFixture hist;
        hist.dlgs.resize(kPageDilgCount);
        if (!ParlaTest::MakeWithSox(base + QStringLiteral(".ogg"), {"-n", "-r", "8000", "-c", "1", "OUT", "synth", "60",
                                                                    "whitenoise", "vol", "0.3"}) ||
            !ParlaTest::WriteAll(base + ".mf2", ParlaTest::Mf2FileBytes(
                                                    ParlaTest::TypicalTextMaterial(kPageDilgCount, kPagePrgpCount))) ||
            !ParlaTest::WriteAll(base + ".mha", ParlaTest::HistXmlBytes(hist)))
            return;
        m_bLoaded = m_pInfo->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) == 0;
    }
    NmMtrlInfo::IMtrlInfo* Info() { return m_bLoaded ? m_pInfo.get() : nullptr; }

private:
    QTemporaryDir m_Dir{ParlaTest::BenchDir() + QStringLiteral("/autoprgpbench-XXXXXX")};
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_pInfo;
    bool m_bLoaded = false;
};

// Arg: the combo's index (0: 10 dialogues a paragraph, the most delimiters; 2: the default).
// The time is from "Start" to the page drawn again; "undo_ms" is the undo of it on the material
// object.
void BM_AutoPrgpOnPage(benchmark::State& aState)
{
    static CPageMtrl mtrl;
    NmMtrlInfo::IMtrlInfo* info = mtrl.Info();
    if (!info) {
        aState.SkipWithError("no audio engine or no material");
        return;
    }
    g_HotKeyTable.Init();
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    NmLrnMode::TModeModiContainer modes;
    modes.resize(1280, 800);
    modes.SetMtrl(info);
    modes.SetSetting(setting.get());
    modes.show();
    modes.Activate();
    modes.TabBar()->setCurrentIndex(1);
    auto* page = qobject_cast<NmLrnMode::NmModify::TLrnModeModiPrgp*>(modes.PageEntry(1).mPage);
    if (!page || !page->isVisible()) {
        aState.SkipWithError("the paragraphing page did not open");
        return;
    }
    QApplication::processEvents();
    const int combo = int(aState.range(0));
    Clock::time_point start;
    bool closing = false;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // "Paragraph information exists", and when the page closes, the save question.
            box->button(closing ? QMessageBox::Cancel : QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgpAutoPrgp*>(modal)) {
            dialog->ComboDilgCount()->setCurrentIndex(combo);
            start = Clock::now();
            dialog->mBttnStart_clicked();
        }
    });
    NmMtrlInfo::IMtrlInfoModify* modify = info->GetMtrlInfoModify();
    double undo = 0;
    int prgps = 0;
    for (auto _ : aState) {
        answer.start();
        page->PlayFrame()->PrgpBttns()->Bttn(NmPlayMtrlModi::NmChpt::kModiPrgpBttn_AutoPrgp)->click();
        answer.stop();
        QApplication::processEvents();
        aState.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        prgps = info->GetMtrlInfoFixed()->getPrgpCount();
        bool more = false;
        int ms = 0;
        const Clock::time_point undoStart = Clock::now();
        const int undone = modify->Undo(&more, &ms);
        undo += std::chrono::duration<double>(Clock::now() - undoStart).count();
        if (undone != 0 || info->GetMtrlInfoFixed()->getPrgpCount() != kPagePrgpCount || prgps <= kPagePrgpCount) {
            aState.SkipWithError("paragraphing not applied and undone as one step");
            break;
        }
    }
    modify->ClearUndoRedoList();
    closing = true;
    answer.start();
    modes.DeActivate();
    answer.stop();
    aState.counters["paragraphs"] = double(prgps);
    aState.counters["undo_ms"] = 1000 * undo / double(std::max<int64_t>(aState.iterations(), 1));
}
BENCHMARK(BM_AutoPrgpOnPage)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
