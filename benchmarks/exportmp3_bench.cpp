// Speed of the MP3 export where the user waits: a whole 3-minute material exported through the
// audio engine and LAME, against the ffmpeg command line encoding the same audio with LAME at
// the same bit rate, and the GUI's event-loop latency while the export runs.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>

#include "foundation/dll/AudioDllWrapper.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/exportmp3/ExptMp3SnglMtrlV2.h"
#include "study/exportmp3/LameDll.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"

using namespace NmSoundExportMp3;

namespace {

const QString kCache = "/tmp/parla_exportmp3_bench/";
const int kSeconds = 180;

// The audio and a material with one dialogue over all of it, made once.
QString MaterialBase()
{
    const QString base = kCache + "noise";
    if (QFile::exists(base + ".mf2"))
        return base;
    QDir().mkpath(kCache);
    const QString wav = kCache + "tmp.wav";
    ParlaTest::RunTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", QString::number(kSeconds),
                               "pinknoise", "tremolo", "3", "60", "vol", "0.5"});
    ParlaTest::RunTool("ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", "3", base + ".ogg"});
    QFile::remove(wav);
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    create->CreateMtrl(base, base8.constData(), 1, 1, "ogg", "mha", kDilgKind_Txt);
    create->GetMtrlInfoCreateFixed()->setDilgBeginMs(0, 0);
    create->GetMtrlInfoCreateFixed()->setDilgEndMs(0, kSeconds * 1000);
    create->GetMtrlInfoCreateFixed()->setPrgpTimeRange(0, 0, kSeconds * 1000);
    create->SaveToMtrlFile();
    return base;
}

double CommandLineSeconds(const QString& aOgg)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ParlaTest::RunTool("ffmpeg",
                           {"-v", "error", "-nostdin", "-threads", "1", "-y", "-i", aOgg, "-c:a", "libmp3lame", "-b:a",
                            "128k", kCache + "ffmpeg.mp3"},
                           600000);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// "vs_ffmpeg": the export's speed as a share of the command line's (1.0 = as fast);
// "max_gui_gap_ms": the longest wait of a 10 ms GUI timer while the export ran.
void BM_ExportThreeMinutes(benchmark::State& aState)
{
    ParlaTest::EnsureGuiApp();
    if (NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so") != 0) {
        aState.SkipWithError("no audio engine");
        return;
    }
    std::string err;
    if (LoadLameDll(kLameLibName, &err) != 0) {
        aState.SkipWithError(err.c_str());
        return;
    }
    const QString base = MaterialBase();
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    const QByteArray base8 = QFile::encodeName(base);
    info->LoadFromMtrlFile(base, base8.constData());
    static const double s_CommandLine = CommandLineSeconds(base + ".ogg");

    SExptMp3Setting setting;
    setting.mMarkType = kDilgMark_Ls;
    CExptMp3SnglMtrlV2 engine;
    engine.Initialize(&setting);
    const QByteArray out = QFile::encodeName(kCache + "export.mp3");
    double seconds = 0;
    qint64 maxGap = 0;
    for (auto _ : aState) {
        engine.Prepare(info.get());
        QElapsedTimer gap;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] { maxGap = std::max(maxGap, gap.restart()); });
        const auto start = std::chrono::steady_clock::now();
        engine.Start(out.constData());
        gap.start();
        tick.start();
        (void)QTest::qWaitFor([&] { return !engine.IsRunning(); }, 600000);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        tick.stop();
        if (engine.GetRunResult() != kExptMp3Result_Ok)
            aState.SkipWithError("the export failed");
    }
    engine.Release();
    FreeLameDll();
    NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
    aState.counters["ffmpeg_s"] = s_CommandLine;
    aState.counters["vs_ffmpeg"] = s_CommandLine / (seconds / double(aState.iterations()));
    aState.counters["x_realtime"] = kSeconds / (seconds / double(aState.iterations()));
    aState.counters["max_gui_gap_ms"] = double(maxGap);
}

} // namespace

BENCHMARK(BM_ExportThreeMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
