// The learning thumbnail strips at 1920 columns on a 5000-dialogue material of 50 paragraphs
// (targets: a rebuild under 10 ms, a recompose under 2 ms, a hover move under 0.5 ms without
// any allocation). A hover move is what every mouse move over the strip costs.
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "study/thumbnail/ThumbnailLrnTime.h"
#include "support/BenchMaterial.h"
#include "support/ThreadAllocations.h"
#include "support/ThumbMtrl.h"
#include "support/QtBenchMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace NmPlay::NmThumbnail;

constexpr int kDilgCount = 5000;
constexpr int kPrgpCount = 50;
constexpr int kWidth = 1920;
constexpr int kHeight = 40;

ParlaTest::CLoadedMtrl& Material()
{
    static ParlaTest::CLoadedMtrl mtrl(ParlaTest::TypicalTextMaterial(kDilgCount, kPrgpCount), kDilgCount * 3000);
    return mtrl;
}

template <typename W>
std::unique_ptr<W> OpenedStrip(benchmark::State& aState)
{
    if (!Material().Loaded()) {
        aState.SkipWithError("material not loaded");
        return nullptr;
    }
    std::unique_ptr<W> strip(new W);
    strip->resize(kWidth, kHeight);
    strip->SetMtrl(Material().Info());
    if (strip->MtrlOpened() != 0)
        aState.SkipWithError("strip not opened");
    strip->SetCurPos(100);
    return strip;
}

template <typename W>
void BM_Redraw(benchmark::State& aState)
{
    auto strip = OpenedStrip<W>(aState);
    if (!strip)
        return;
    const int level = int(aState.range(0));
    for (auto _ : aState)
        benchmark::DoNotOptimize(strip->Redraw(level));
}

// Mouse moves to and fro over a dialogue-rich stretch, each drawing the hover line elsewhere.
template <typename W>
void BM_HoverMove(benchmark::State& aState)
{
    auto strip = OpenedStrip<W>(aState);
    if (!strip)
        return;
    int x = 0;
    long allocations = 0;
    for (auto _ : aState) {
        const QPointF pos(x + 0.5, kHeight / 2);
        QMouseEvent event(QEvent::MouseMove, pos, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        const long before = ParlaTest::t_Allocations;
        QApplication::sendEvent(strip.get(), &event);
        allocations += ParlaTest::t_Allocations - before;
        x = (x + 7) % kWidth;
    }
    aState.counters["allocs/move"] = benchmark::Counter(double(allocations) / double(aState.iterations()));
}

// What delivering a mouse move costs a plain widget, for comparison.
void BM_MoveToPlainWidget(benchmark::State& aState)
{
    QWidget widget;
    widget.resize(kWidth, kHeight);
    widget.setMouseTracking(true);
    long allocations = 0;
    for (auto _ : aState) {
        QMouseEvent event(QEvent::MouseMove, QPointF(5.5, 5.5), QPointF(5.5, 5.5), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        const long before = ParlaTest::t_Allocations;
        QApplication::sendEvent(&widget, &event);
        allocations += ParlaTest::t_Allocations - before;
    }
    aState.counters["allocs/move"] = benchmark::Counter(double(allocations) / double(aState.iterations()));
}

BENCHMARK(BM_MoveToPlainWidget)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Redraw, WThumbnailLrnDilg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Redraw, WThumbnailLrnTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HoverMove, WThumbnailLrnDilg)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_HoverMove, WThumbnailLrnTime)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
