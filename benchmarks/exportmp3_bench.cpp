// Speed of the MP3 export where the user waits: a whole 3-minute material exported through the
// audio engine and LAME, against the ffmpeg and lame command lines encoding the same audio with
// LAME at the same settings (128 kb/s, joint stereo, no bit reservoir), the three run in turns
// within each iteration; and the GUI's event-loop latency while the export runs.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "foundation/dll/AudioDllWrapper.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/exportmp3/ExptMp3SnglMtrlV2.h"
#include "study/exportmp3/LameDll.h"
#include "support/MsgBoxWatcher.h"
#include "support/ProcessTiming.h"
#include "support/Tools.h"

using namespace NmSoundExportMp3;

namespace {

const QString kCache = QStringLiteral(PARLA_BENCH_CACHE_DIR);
const int kSeconds = 180;

// The audio (Ogg for the material and ffmpeg, WAV for lame, which reads no Ogg) and a material
// with one dialogue over all of it, made once.
QString MaterialBase()
{
    const QString base = kCache + "noise";
    if (QFile::exists(base + ".mf2") && QFile::exists(base + ".wav"))
        return base;
    QDir().mkpath(kCache);
    const QString wav = kCache + "tmp.wav";
    ParlaTest::RunTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", QString::number(kSeconds),
                               "pinknoise", "tremolo", "3", "60", "vol", "0.5"});
    ParlaTest::RunTool("ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", "3", base + ".ogg"});
    QFile::remove(wav);
    // lame encodes what the export decodes: the Ogg's own PCM.
    ParlaTest::RunTool("ffmpeg", {"-v", "error", "-y", "-i", base + ".ogg", "-c:a", "pcm_s16le", base + ".wav"});
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    create->CreateMtrl(base, base8.constData(), 1, 1, "ogg", "mha", kDilgKind_Txt);
    create->GetMtrlInfoCreateFixed()->setDilgBeginMs(0, 0);
    create->GetMtrlInfoCreateFixed()->setDilgEndMs(0, kSeconds * 1000);
    create->GetMtrlInfoCreateFixed()->setPrgpTimeRange(0, 0, kSeconds * 1000);
    create->SaveToMtrlFile();
    return base;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Each iteration runs the export, the ffmpeg and the lame command line once, in a rotating
// order; its time is the export's. "vs_ffmpeg_*", "vs_lame_*": the export's wall time over the
// command line's in the same iteration (below 1: faster); "cpu_vs_*": the same for CPU time;
// "max_gui_gap_ms": the longest wait of a 10 ms GUI timer while the export ran.
void BM_ExportThreeMinutes(benchmark::State& aState)
{
    ParlaTest::EnsureGuiApp();
    if (!ParlaTest::HaveTool("lame") || !ParlaTest::HaveTool("ffmpeg")) {
        aState.SkipWithError("the lame and ffmpeg command lines are needed");
        return;
    }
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

    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    const QString lame = QStandardPaths::findExecutable("lame");
    const QStringList ffmpegArgs = {ffmpeg, "-v",          "error", "-nostdin",           "-y",
                                    "-i",   base + ".ogg", "-c:a",  "libmp3lame",         "-b:a",
                                    "128k", "-reservoir",  "0",     kCache + "ffmpeg.mp3"};
    const QStringList lameArgs = {lame, "--quiet",     "--nores",          "-b", "128", "-m",
                                  "j",  base + ".wav", kCache + "lame.mp3"};

    SExptMp3Setting setting;
    setting.mMarkType = kDilgMark_Ls;
    CExptMp3SnglMtrlV2 engine;
    engine.Initialize(&setting);
    const QByteArray out = QFile::encodeName(kCache + "export.mp3");
    qint64 maxGap = 0;
    double exportSum = 0;
    auto runExport = [&](ParlaTest::SProcessTime* aTime) {
        engine.Prepare(info.get());
        QElapsedTimer gap;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] { maxGap = std::max(maxGap, gap.restart()); });
        const double cpu0 = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        engine.Start(out.constData());
        gap.start();
        tick.start();
        (void)QTest::qWaitFor([&] { return !engine.IsRunning(); }, 600000);
        aTime->wallSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        aTime->cpuSec = CpuSeconds() - cpu0;
        tick.stop();
        aTime->ok = engine.GetRunResult() == kExptMp3Result_Ok;
    };

    std::vector<double> vsFfmpeg, vsLame, cpuVsFfmpeg, cpuVsLame;
    int turn = 0;
    for (auto _ : aState) {
        ParlaTest::SProcessTime e, f, l;
        for (int step = 0; step < 3; ++step) {
            switch ((turn + step) % 3) {
            case 0:
                runExport(&e);
                break;
            case 1:
                f = ParlaTest::TimeProcess(ffmpegArgs);
                break;
            default:
                l = ParlaTest::TimeProcess(lameArgs);
                break;
            }
        }
        ++turn;
        if (!e.ok || !f.ok || !l.ok) {
            aState.SkipWithError(!e.ok ? "the export failed" : "a command line failed");
            break;
        }
        aState.SetIterationTime(e.wallSec);
        exportSum += e.wallSec;
        vsFfmpeg.push_back(e.wallSec / f.wallSec);
        vsLame.push_back(e.wallSec / l.wallSec);
        cpuVsFfmpeg.push_back(e.cpuSec / f.cpuSec);
        cpuVsLame.push_back(e.cpuSec / l.cpuSec);
    }
    engine.Release();
    FreeLameDll();
    NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
    const ParlaTest::SSpread f = ParlaTest::Spread(vsFfmpeg);
    const ParlaTest::SSpread l = ParlaTest::Spread(vsLame);
    aState.counters["vs_ffmpeg_min"] = f.min;
    aState.counters["vs_ffmpeg_median"] = f.median;
    aState.counters["vs_ffmpeg_max"] = f.max;
    aState.counters["vs_lame_min"] = l.min;
    aState.counters["vs_lame_median"] = l.median;
    aState.counters["vs_lame_max"] = l.max;
    aState.counters["cpu_vs_ffmpeg_median"] = ParlaTest::Spread(cpuVsFfmpeg).median;
    aState.counters["cpu_vs_lame_median"] = ParlaTest::Spread(cpuVsLame).median;
    if (!vsFfmpeg.empty())
        aState.counters["x_realtime"] = kSeconds / (exportSum / double(vsFfmpeg.size()));
    aState.counters["max_gui_gap_ms"] = double(maxGap);
}

} // namespace

BENCHMARK(BM_ExportThreeMinutes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

BENCHMARK_MAIN();
