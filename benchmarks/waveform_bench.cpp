// The waveform editors where the user waits, on a 2-hour Ogg (8 kHz mono, generated once and kept
// in the build folder). Targets: the first picture of the dialogue editor opened at 1:50:00
// under 300 ms; a full redraw at 10 ms per pixel over 1920 px under 50 ms; a redraw after a
// scroll by one screen under 20 ms; a ruler drag at least 30 redraws a second; a whole drag
// step (material write, signals, thumbnail, editor) under 10 ms on a 5000-dialogue material.
#include "foundation/dll/AudioDllWrapper.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/waveform/AudioDrawWaveform.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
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

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 200;
constexpr int kTwoHoursMs = 7200000;

bool EngineReady()
{
    static const bool ready = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") == 0;
    return ready;
}

// A 2-hour speech-like signal: a tone whose loudness swells every few seconds.
QString TwoHourOgg()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    QDir().mkpath(PARLA_BENCH_CACHE_DIR);
    const QString ogg = QStringLiteral(PARLA_BENCH_CACHE_DIR "twohours.ogg");
    if (!QFile::exists(ogg))
        ParlaTest::MakeWithSox(
            ogg, {"-n", "-r", "8000", "-c", "1", "OUT", "synth", "7200", "sine", "300", "tremolo", "0.3", "80"});
    path = QFile::exists(ogg) ? ogg : QString();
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
    return aDilgCount == 5000 ? dense : speech;
}

bool Ready(benchmark::State& aState, int aDilgCount = 2400)
{
    if (!EngineReady() || !Material(aDilgCount).Info()) {
        aState.SkipWithError("no audio engine or no 2-hour material");
        return false;
    }
    return true;
}

void BM_FirstPictureAt1h50(benchmark::State& aState)
{
    if (!Ready(aState))
        return;
    for (auto _ : aState) {
        NmDisplayAudio::NmDilg::FDrawAudioModiDilg editor;
        editor.resize(kWidth, kHeight);
        editor.SetMtrl(Material(2400).Info(), Material(2400).Info()->GetMtrlInfoModify(),
                       Material(2400).Info()->GetMtrlInfoFixed());
        QResizeEvent resize(QSize(kWidth, kHeight), QSize());
        QCoreApplication::sendEvent(&editor, &resize);
        editor.OpenMtrl();
        editor.SetMsPerPixel(10);
        editor.SetActvPos({NmGlblDef::NmModiDilg::kActvModiDilgPos_None, 2199, 6600000, 6600000});
        benchmark::DoNotOptimize(editor.Picture().constBits());
    }
}
BENCHMARK(BM_FirstPictureAt1h50)->Unit(benchmark::kMillisecond)->Iterations(10);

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

// One drag step of a dialogue's end edge in the composite on 5000 dialogues: the material write,
// the signals, the thumbnail's refresh and the editor's redraw.
void BM_DragStep(benchmark::State& aState)
{
    if (!Ready(aState, 5000))
        return;
    NmMtrlInfo::IMtrlInfo* info = Material(5000).Info();
    NmDisplayAudio::NmDilg::WDisplayAudioModiDilg display;
    display.resize(kWidth + 40, kHeight + 32);
    display.SetMtrl(info);
    display.show();
    display.OpenMtrl();
    const int dilg = 700; // 2100.2 s .. 2102.4 s
    display.SetActvPos({NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, dilg,
                        info->GetMtrlInfoFixed()->getDilgBeginMs(dilg), info->GetMtrlInfoFixed()->getDilgEndMs(dilg)});
    auto* editor = display.Editor();
    const int endX = (info->GetMtrlInfoFixed()->getDilgEndMs(dilg) - editor->BeginMs()) / editor->MsPerPixel();
    Mouse(editor, QEvent::MouseButtonPress, endX);
    int step = 0;
    for (auto _ : aState)
        Mouse(editor, QEvent::MouseMove, endX + (++step % 2 ? 3 : -3));
    Mouse(editor, QEvent::MouseButtonRelease, endX);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
