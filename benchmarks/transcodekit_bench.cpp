// Speed of the conversion engine where the user waits on the converting page: one audio stream
// converted to Ogg Vorbis with the "Average" and "Best" presets, against the ffmpeg command line
// doing the same conversion (same input, rate, channels and Vorbis quality, so outputs of one
// size) in the same run. The generated
// input stays in the build folder, beside this benchmark.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "foundation/dll/FFmpegCallback.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "support/AudioFixtures.h"
#include "support/Tools.h"

using namespace ParlaTest;
using NmDll::NmFFmpeg::CFfmpegAudioWrapper;
using NmDll::NmFFmpeg::CFFmpegCallback;

namespace {

const QString kCache = PARLA_BENCH_CACHE_DIR;

// A movie-like input: 5 minutes of video with stereo 48 kHz AAC of speech-like noise, made once.
QString MovieOf(int a_Seconds)
{
    const QString path = kCache + QString("movie_%1s.mkv").arg(a_Seconds);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(kCache);
    const QString tmp = kCache + "tmp.mkv";
    const QString noise = QString("anoisesrc=c=pink:r=48000:a=0.5:d=%1:s=").arg(a_Seconds);
    if (MakeWithFfmpeg(tmp, {"-f",
                             "lavfi",
                             "-i",
                             QString("testsrc=size=160x120:rate=5:duration=%1").arg(a_Seconds),
                             "-f",
                             "lavfi",
                             "-i",
                             noise + "1",
                             "-f",
                             "lavfi",
                             "-i",
                             noise + "2",
                             "-filter_complex",
                             "[1][2]amerge=inputs=2,tremolo=f=3:d=0.6[a]",
                             "-map",
                             "0:v",
                             "-map",
                             "[a]",
                             "-c:v",
                             "mpeg4",
                             "-c:a",
                             "aac",
                             "-b:a",
                             "160k"}))
        QFile::rename(tmp, path);
    QFile::remove(tmp);
    return path;
}

double SecondsOf(const std::function<bool()>& a_Work, bool* a_Ok)
{
    const auto start = std::chrono::steady_clock::now();
    *a_Ok = a_Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct SPreset {
    int m_Rate; // 0: not set
    int m_Channels;
    double m_Quality;
};

bool EngineConvert(IConvertJob* a_Job, const SPreset& a_Preset, const std::string& a_In, const std::string& a_Out)
{
    if (a_Preset.m_Rate)
        a_Job->SetSampleRate(a_Preset.m_Rate);
    a_Job->SetChannels(a_Preset.m_Channels);
    a_Job->SetQuality(a_Preset.m_Quality);
    a_Job->Reset();
    if (a_Job->OpenInput(a_In.c_str()) || a_Job->SetOutput(a_Out.c_str()) || a_Job->SelectStream(0) || a_Job->Start())
        return false;
    // The page polls every 50 ms; a finer poll keeps the measurement from rounding up.
    while (!a_Job->IsFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return a_Job->GetResult() == 0;
}

bool CommandLineConvert(const SPreset& a_Preset, const QString& a_In, const QString& a_Out)
{
    QStringList args = {"-v", "error", "-y", "-i", a_In, "-map", "0:a:0", "-vn"};
    if (a_Preset.m_Rate)
        args << "-ar" << QString::number(a_Preset.m_Rate);
    // -q:a drops a negative quality (the "Average" preset's -1) and encodes at the default: the
    // encoder's own option takes every value, in the engine's units (ten times the Vorbis
    // quality, times FFmpeg's lambda of 118 per step).
    const int lambda = int(std::lround(a_Preset.m_Quality * 10.0 * 118));
    args << "-ac" << QString::number(a_Preset.m_Channels) << "-c:a"
         << "libvorbis"
         << "-flags:a"
         << "+qscale"
         << "-global_quality:a" << QString::number(lambda) << a_Out;
    return RunTool("ffmpeg", args, 600000).exitCode == 0;
}

// The engine's conversion and the command line's, in pairs within each iteration (their order
// alternating) so that both see the same machine. The time is the engine's; "cli_ms" is the
// command line's and "vs_cli" the engine's speed as a share of it (1.0 = as fast).
void BM_Convert(benchmark::State& a_State, SPreset a_Preset)
{
    const QString in = MovieOf(300);
    if (!QFile::exists(in)) {
        a_State.SkipWithError("the input could not be generated");
        return;
    }
    const QString enginePath = QString(PARLA_PROGRAM_DIR) + "TranscodeKit.so";
    CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(enginePath.utf16()));
    IConvertJob* job = CFfmpegAudioWrapper::CreateConverter();
    if (!job) {
        a_State.SkipWithError("no conversion engine");
        return;
    }
    CFFmpegCallback callback;
    job->SetCallback(&callback);
    const QString engineOut = kCache + "engine.ogg", cliOut = kCache + "cli.ogg";
    double engine = 0, cli = 0;
    int64_t round = 0;
    for (auto _ : a_State) {
        bool engineOk = false, cliOk = false;
        const double engineBefore = engine;
        const auto runEngine = [&] {
            engine += SecondsOf([&] { return EngineConvert(job, a_Preset, Utf8(in), Utf8(engineOut)); }, &engineOk);
        };
        const auto runCli = [&] { cli += SecondsOf([&] { return CommandLineConvert(a_Preset, in, cliOut); }, &cliOk); };
        if (round++ % 2 == 0) {
            runEngine();
            runCli();
        } else {
            runCli();
            runEngine();
        }
        a_State.SetIterationTime(engine - engineBefore);
        if (!engineOk || !cliOk) {
            a_State.SkipWithError("a conversion failed");
            break;
        }
        while (SCallbackInfo* info = callback.PopInfo())
            delete info;
    }
    if (engine > 0) {
        a_State.counters["cli_ms"] = 1000 * cli / double(a_State.iterations());
        a_State.counters["vs_cli"] = cli / engine;
        // Both encode at one quality only when their outputs are of one size.
        const double sizeRatio =
            double(QFileInfo(engineOut).size()) / double(std::max<qint64>(1, QFileInfo(cliOut).size()));
        a_State.counters["size_vs_cli"] = sizeRatio;
        if (std::abs(sizeRatio - 1.0) > 0.01)
            a_State.SkipWithError("the two outputs differ in size by more than 1%: not the same quality");
    }
    job->Release(1);
    CFfmpegAudioWrapper::UnloadDll();
}
BENCHMARK_CAPTURE(BM_Convert, Average, SPreset{22050, 2, -0.1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_Convert, Best, SPreset{0, 2, 1.0})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

} // namespace

BENCHMARK_MAIN();
