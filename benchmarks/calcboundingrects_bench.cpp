// Fitting the text rows of a 2000-dialogue script to their lines, as the script columns do
// once per row: the line measurement alone on laid-out rows, and whole fitted rows (layout,
// shape and narrowed bounding rectangle) against plain text items that are only laid out.
#include "foundation/widgets/CalcBoundingRects.h"
#include "foundation/widgets/GraphicsTextItem.h"
#include "foundation/widgets/GraphicsTextItemCorrectBoundRect.h"
#include "support/QtBenchMain.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsTextItem>
#include <QStringList>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

const int kItems = 2000;
const double kColumnWidth = 380; // a script column

QFont ScriptFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    return f;
}

// Dialogue lines of 2 to 30 words, now and then two lines of a subtitle, always the same.
QStringList ScriptTexts()
{
    static const char* const words[] = {
        "I",    "told",     "you",    "we",    "should", "have",      "left",   "before",    "the",
        "rain", "started",  "Martin", "where", "is",     "everybody", "no",     "one",       "knows",
        "what", "happened", "last",   "night", "at",     "station",   "listen", "carefully", "this",
        "time", "please",   "okay",   "let's", "go",     "home",      "now",    "never",     "again"};
    const int wordCount = static_cast<int>(sizeof(words) / sizeof(words[0]));
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    QStringList texts;
    for (int i = 0; i < kItems; ++i) {
        const int n = 2 + next(29);
        QString text;
        for (int w = 0; w < n; ++w) {
            if (w > 0)
                text += (w == n / 2 && next(4) == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
            text += QLatin1String(words[next(wordCount)]);
        }
        texts.append(text + QLatin1Char('.'));
    }
    return texts;
}

void SetPerItem(benchmark::State& state)
{
    state.counters["per_item"] =
        benchmark::Counter(kItems, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The measurement alone, on rows already laid out.
void BM_MeasureLines(benchmark::State& state)
{
    const QStringList texts = ScriptTexts();
    std::vector<std::unique_ptr<QGraphicsTextItem>> items;
    for (const QString& t : texts) {
        auto item = std::make_unique<QGraphicsTextItem>();
        item->setFont(ScriptFont());
        item->setPlainText(t);
        item->setTextWidth(kColumnWidth);
        item->boundingRect();
        items.push_back(std::move(item));
    }
    UIBase::NmGraphics::CCalcBoundingRects calc;
    int64_t lines = 0;
    for (auto _ : state) {
        for (const auto& item : items) {
            const QRectF r = item->boundingRect();
            calc.Calculate(item->document()->documentLayout(), r.x(), r.y(), r.width(), r.height(), 8);
            lines += calc.GetLineCount();
        }
    }
    benchmark::DoNotOptimize(lines);
    SetPerItem(state);
}
BENCHMARK(BM_MeasureLines)->Unit(benchmark::kMillisecond);

// Reference: plain text rows, created and laid out.
void BM_PlainRows(benchmark::State& state)
{
    const QStringList texts = ScriptTexts();
    for (auto _ : state) {
        for (const QString& t : texts) {
            QGraphicsTextItem item;
            item.setFont(ScriptFont());
            item.setPlainText(t);
            item.setTextWidth(kColumnWidth);
            benchmark::DoNotOptimize(item.boundingRect());
        }
    }
    SetPerItem(state);
}
BENCHMARK(BM_PlainRows)->Unit(benchmark::kMillisecond);

// Fitted rows as the script columns make them: created, laid out, shape and bounding
// rectangle measured.
void BM_FittedRows(benchmark::State& state)
{
    const QStringList texts = ScriptTexts();
    for (auto _ : state) {
        for (const QString& t : texts) {
            UIBase::WGraphicsTextItemCorrectBoundRect item;
            item.setFont(ScriptFont());
            item.setPlainText(t);
            item.setTextWidth(kColumnWidth);
            benchmark::DoNotOptimize(item.boundingRect());
            benchmark::DoNotOptimize(item.shape());
        }
    }
    SetPerItem(state);
}
BENCHMARK(BM_FittedRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
