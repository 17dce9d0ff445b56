// The waveform editors where the user waits, on a 2-hour Ogg (8 kHz mono, generated once and kept
// in the build folder). Targets: the first picture of the dialogue editor anywhere in the file
// within 3 times the bare open, seek and decode of what it shows; a full redraw at 10 ms per
// pixel over 1920 px under 50 ms; a redraw after a scroll by one screen under 20 ms; a ruler drag
// at least 30 redraws a second; a drag step of the composite alone (material write, signals,
// thumbnail, editor) under 1 ms on a 5000-dialogue material and at most 1.5 times that on 32,767
// dialogues (the step on the whole page is modify_bench's BM_DragStep).
#include "benchmarks/BareDecode.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/waveform/AudioDrawWaveform.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 200;
using ParlaTest::kTwoHoursMs;

bool EngineReady()
{
    static const bool ready = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") == 0;
    return ready;
}

QString TwoHourOgg()
{
    static const QString path = ParlaTest::TwoHourOgg(QStringLiteral(PARLA_BENCH_CACHE_DIR));
    return path;
}

// Three minutes at the rate of a film's sound (44.1 kHz stereo): the decode per redraw grows
// with the rate, the 2-hour file's low rate only keeps its generation quick.
QString CdRateOgg()
{
    QDir().mkpath(PARLA_BENCH_CACHE_DIR);
    const QString ogg = QStringLiteral(PARLA_BENCH_CACHE_DIR "cdrate.ogg");
    if (!QFile::exists(ogg))
        ParlaTest::MakeWithSox(
            ogg, {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "180", "sine", "300", "tremolo", "0.3", "80"});
    return QFile::exists(ogg) ? ogg : QString();
}

// A material of the typical shape whose audio is the 2-hour Ogg.
class CTwoHourMtrl {
public:
    explicit CTwoHourMtrl(int aDilgCount) : m_pInfo(NmMtrlInfo::CreateMtrlInfo())
    {
        const QString base = m_Dir.filePath(QStringLiteral("long"));
        ParlaTest::SMf2Fixture fx = ParlaTest::TypicalTextMaterial(aDilgCount, 50);
        ParlaTest::SHistFixture hist;
        hist.dlgs.resize(fx.dilgs.size());
        if (TwoHourOgg().isEmpty() || !QFile::link(TwoHourOgg(), base + ".ogg") ||
            !ParlaTest::WriteAll(base + ".mf2", ParlaTest::Mf2FileBytes(fx)) ||
            !ParlaTest::WriteAll(base + ".mha", ParlaTest::HistXmlBytes(hist)))
            return;
        m_bLoaded = m_pInfo->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) == 0;
        if (m_bLoaded)
            m_pInfo->GetMtrlInfoFixed()->setMtrlDurationMs(kTwoHoursMs);
    }
    NmMtrlInfo::IMtrlInfo* Info() { return m_bLoaded ? m_pInfo.get() : nullptr; }

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_pInfo;
    bool m_bLoaded = false;
};

CTwoHourMtrl& Material(int aDilgCount)
{
    static CTwoHourMtrl speech(2400);
    static CTwoHourMtrl dense(5000);
    static CTwoHourMtrl largest(32767);
    return aDilgCount == 32767 ? largest : aDilgCount == 5000 ? dense : speech;
}

bool Ready(benchmark::State& aState, int aDilgCount = 2400)
{
    if (!EngineReady() || !Material(aDilgCount).Info()) {
        aState.SkipWithError("no audio engine or no 2-hour material");
        return false;
    }
    return true;
}

double SecondsSince(std::chrono::steady_clock::time_point aStart)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
}

// The dialogue editor's first picture at a position of the 2-hour file (arg: minutes), from its
// construction to the picture, against the bare open, seek and decode of the 19.2 s it shows,
// in pairs within each iteration (their order alternating). "bare_ms" is the floor, "vs_bare"
// the editor's time as a multiple of it.
void BM_FirstPicture(benchmark::State& aState)
{
    if (!Ready(aState))
        return;
    av_log_set_level(AV_LOG_ERROR);
    const int beginMs = int(aState.range(0)) * 60000;
    const std::string file = ParlaTest::Utf8(TwoHourOgg());
    NmMtrlInfo::IMtrlInfo* info = Material(2400).Info();
    double editor = 0, bare = 0;
    int64_t round = 0;
    for (auto _ : aState) {
        auto runEditor = [&] {
            const auto start = std::chrono::steady_clock::now();
            NmDisplayAudio::NmDilg::FDrawAudioModiDilg draw;
            draw.resize(kWidth, kHeight);
            draw.SetMtrl(info, info->GetMtrlInfoModify(), info->GetMtrlInfoFixed());
            QResizeEvent resize(QSize(kWidth, kHeight), QSize());
            QCoreApplication::sendEvent(&draw, &resize);
            draw.OpenMtrl();
            draw.SetMsPerPixel(10);
            draw.SetActvPos({NmGlblDef::NmModiDilg::kActvModiDilgPos_None, 0, beginMs + 5000, beginMs + 5000});
            benchmark::DoNotOptimize(draw.Picture().constBits());
            const double took = SecondsSince(start);
            editor += took;
            aState.SetIterationTime(took);
        };
        auto runBare = [&] {
            const auto start = std::chrono::steady_clock::now();
            const int64_t bytes = ParlaBench::BareDecode(file, beginMs, 10 * kWidth);
            bare += SecondsSince(start);
            if (bytes <= 0)
                aState.SkipWithError("the bare decode read nothing");
        };
        if (round++ % 2 == 0) {
            runEditor();
            runBare();
        } else {
            runBare();
            runEditor();
        }
    }
    if (editor > 0 && bare > 0) {
        aState.counters["bare_ms"] = 1000 * bare / double(aState.iterations());
        aState.counters["vs_bare"] = editor / bare;
    }
}
BENCHMARK(BM_FirstPicture)->Arg(0)->Arg(60)->Arg(110)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The peaks alone over one open decoder: a full redraw and a redraw after one screen, on the
// 2-hour file (arg 1: 0) and on the 44.1 kHz stereo file (arg 1: 1).
void BM_Peaks(benchmark::State& aState)
{
    if (!Ready(aState))
        return;
    const bool cdRate = aState.range(1) != 0;
    const QString path = cdRate ? CdRateOgg() : TwoHourOgg();
    NmDisplayAudio::NmComm::CAudioDrawWaveform wave;
    wave.SetColumnCount(kWidth);
    wave.OpenAudio(ParlaTest::Utf8(path).c_str());
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    const bool scroll = aState.range(0) != 0;
    const int first = cdRate ? 10000 : 3600000;
    int begin = first;
    for (auto _ : aState) {
        if (scroll)
            begin = begin + 10 * kWidth > first + 100000 ? first : begin + 10 * kWidth;
        wave.CalcWaveform(begin, 10, kHeight);
        for (uint32_t colour : {0xFF000000u, 0xFF101010u, 0xFF202020u})
            wave.DrawWaveImage(pixels.data(), kHeight, colour, 0xFF00FF00u);
    }
    // A flat picture would mean nothing was decoded.
    if (wave.BottomRow(kWidth / 2) - wave.TopRow(kWidth / 2) < 10)
        aState.SkipWithError("the waveform came out flat");
    aState.SetLabel(std::string(cdRate ? "44.1 kHz stereo, " : "8 kHz mono, ") +
                    (scroll ? "after a scroll by one screen" : "full redraw, same window"));
}
BENCHMARK(BM_Peaks)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The editor's full redraw (peaks, areas, grid, edges, delimiters, picture).
void BM_EditorRedrawAll(benchmark::State& aState)
{
    if (!Ready(aState))
        return;
    NmDisplayAudio::NmDilg::FDrawAudioModiDilg editor;
    editor.resize(kWidth, kHeight);
    NmMtrlInfo::IMtrlInfo* info = Material(2400).Info();
    editor.SetMtrl(info, info->GetMtrlInfoModify(), info->GetMtrlInfoFixed());
    QResizeEvent resize(QSize(kWidth, kHeight), QSize());
    QCoreApplication::sendEvent(&editor, &resize);
    editor.OpenMtrl();
    editor.SetMsPerPixel(10);
    int begin = 3600000;
    const bool scroll = aState.range(0) != 0;
    editor.ScrollTo(begin);
    for (auto _ : aState) {
        if (scroll) {
            begin += 10 * kWidth;
            editor.ScrollTo(begin);
        } else {
            editor.DrawImages(0);
        }
    }
    aState.SetLabel(scroll ? "scroll by one screen" : "full redraw, same window");
}
BENCHMARK(BM_EditorRedrawAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Mouse(QWidget* aWidget, QEvent::Type aType, int aX)
{
    const QPointF pos(aX + 0.5, 30);
    QMouseEvent e(aType, pos, pos, aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aWidget, &e);
}

// Dragging the ruler of the composite by 10 px a step, at 10 ms per pixel: each step scrolls and
// redraws the editor in full. Items per second are redraws per second.
void BM_RulerDrag(benchmark::State& aState)
{
    if (!Ready(aState))
        return;
    NmDisplayAudio::NmDilg::WDisplayAudioModiDilg display;
    display.resize(kWidth + 40, kHeight + 32);
    display.SetMtrl(Material(2400).Info());
    display.show();
    display.OpenMtrl();
    display.SetActvPos({NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, 1200, 3600200, 3602400});
    auto* ruler = display.Ruler();
    Mouse(ruler, QEvent::MouseButtonPress, 1000);
    int x = 1000;
    for (auto _ : aState) {
        x = x > 100 ? x - 10 : 1000;
        if (x == 1000) {
            Mouse(ruler, QEvent::MouseButtonRelease, x);
            Mouse(ruler, QEvent::MouseButtonPress, x);
        } else {
            Mouse(ruler, QEvent::MouseMove, x);
        }
    }
    Mouse(ruler, QEvent::MouseButtonRelease, x);
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_RulerDrag)->Unit(benchmark::kMillisecond);

// A composite showing the material, a drag of dialogue 700's end edge (2100.2 s .. 2102.4 s) begun.
class CDragDisplay {
public:
    explicit CDragDisplay(NmMtrlInfo::IMtrlInfo* aInfo) : m_pInfo(aInfo)
    {
        m_Display.resize(kWidth + 40, kHeight + 32);
        m_Display.SetMtrl(aInfo);
        m_Display.show();
        m_Display.OpenMtrl();
        NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
        m_Display.SetActvPos({NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, kDilg, fixed->getDilgBeginMs(kDilg),
                              fixed->getDilgEndMs(kDilg)});
        auto* editor = m_Display.Editor();
        m_EndX = (fixed->getDilgEndMs(kDilg) - editor->BeginMs()) / editor->MsPerPixel();
        Mouse(editor, QEvent::MouseButtonPress, m_EndX);
    }
    ~CDragDisplay()
    {
        Mouse(m_Display.Editor(), QEvent::MouseButtonRelease, m_EndX);
        m_pInfo->GetMtrlInfoModify()->ClearUndoRedoList();
    }
    // One step to and fro by 3 px; its seconds.
    double Step()
    {
        const auto start = std::chrono::steady_clock::now();
        Mouse(m_Display.Editor(), QEvent::MouseMove, m_EndX + (++m_Step % 2 ? 3 : -3));
        return SecondsSince(start);
    }

private:
    static constexpr int kDilg = 700;
    NmMtrlInfo::IMtrlInfo* m_pInfo;
    NmDisplayAudio::NmDilg::WDisplayAudioModiDilg m_Display;
    int m_EndX = 0;
    int m_Step = 0;
};

// One drag step of a dialogue's end edge in the composite: the material write, the signals, the
// thumbnail's refresh and the editor's redraw. The time is the step on 5000 dialogues; "ms_32767"
// is the same step on 32,767 dialogues, taken in pairs with it, and "growth" their ratio.
void BM_DragStepComposite(benchmark::State& aState)
{
    if (!Ready(aState, 5000) || !Ready(aState, 32767))
        return;
    CDragDisplay small(Material(5000).Info());
    CDragDisplay large(Material(32767).Info());
    double smallSum = 0, largeSum = 0;
    int64_t round = 0;
    for (auto _ : aState) {
        double took = 0;
        if (round++ % 2 == 0) {
            took = small.Step();
            largeSum += large.Step();
        } else {
            largeSum += large.Step();
            took = small.Step();
        }
        smallSum += took;
        aState.SetIterationTime(took);
    }
    if (smallSum > 0) {
        aState.counters["ms_32767"] = 1000 * largeSum / double(aState.iterations());
        aState.counters["growth"] = largeSum / smallSum;
    }
}
BENCHMARK(BM_DragStepComposite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
