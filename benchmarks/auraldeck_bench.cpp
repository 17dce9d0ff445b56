// Speed of the audio engine's decoder where the user waits: decoding a whole material (MP3
// export, waveform) against the ffmpeg command line, the duration check when a material opens,
// and a seek followed by a read (every waveform redraw). The generated files are kept in
// /tmp/parla_auraldeck_bench between runs.
#include <benchmark/benchmark.h>

#include <QDir>

#include <chrono>
#include <random>
#include <thread>

#include "support/AudioFixtures.h"
#include "support/AuralDeckLib.h"
#include "support/Tools.h"

using namespace ParlaTest;
using NmDll::NmAudioDll::IAudioProvider;

namespace {

const QString kCache = "/tmp/parla_auraldeck_bench/";

// A stereo 44.1 kHz Ogg Vorbis file of a_Seconds of speech-like noise, made once.
QString OggOf(int a_Seconds)
{
    const QString path = kCache + QString("noise_%1s.ogg").arg(a_Seconds);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(kCache);
    const QString wav = kCache + "tmp.wav";
    const QString tmp = kCache + "tmp.ogg";
    if (MakeWithSox(wav, {"-n", "-r", "44100", "-c", "2", "-b", "16", "OUT", "synth", QString::number(a_Seconds),
                          "pinknoise", "tremolo", "3", "60", "vol", "0.5"}) &&
        MakeWithFfmpeg(tmp, {"-i", wav, "-c:a", "libvorbis", "-q:a", "3"}))
        QFile::rename(tmp, path);
    QFile::remove(wav);
    return path;
}

CAuralDeckLib& Lib()
{
    static CAuralDeckLib s_Lib;
    return s_Lib;
}

IAudioProvider* OpenProvider(const QString& a_Path, benchmark::State& a_State)
{
    if (!Lib().Intf()) {
        a_State.SkipWithError(Lib().Error().c_str());
        return nullptr;
    }
    IAudioProvider* provider = Lib().Intf()->CreateAudioProvider();
    provider->Init();
    if (provider->OpenFile(Utf8(a_Path).c_str()) != 0) {
        a_State.SkipWithError("cannot open the generated file");
        provider->Release(1);
        return nullptr;
    }
    return provider;
}

// Seconds the ffmpeg command line takes to decode the file to nothing, best of three.
double CommandLineSeconds(const QString& a_Path)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        RunTool("ffmpeg", {"-v", "error", "-nostdin", "-threads", "1", "-i", a_Path, "-f", "s16le", "-y", "/dev/null"},
                600000);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A 10-minute Ogg Vorbis file decoded through IAudioProvider from start to end. The counter
// "vs_ffmpeg" is the engine's speed as a share of the command line's (1.0 = as fast).
void BM_DecodeTenMinutes(benchmark::State& a_State)
{
    const QString path = OggOf(600);
    IAudioProvider* provider = OpenProvider(path, a_State);
    if (!provider)
        return;
    static const double s_CommandLine = CommandLineSeconds(path);
    std::vector<char> buf(65536);
    double engine = 0;
    int64_t bytes = 0;
    for (auto _ : a_State) {
        const auto start = std::chrono::steady_clock::now();
        provider->SetPosition(0);
        int n;
        while ((n = provider->Read(buf.data(), int(buf.size()))) > 0)
            bytes += n;
        engine += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    a_State.SetBytesProcessed(bytes);
    a_State.counters["ffmpeg_s"] = s_CommandLine;
    a_State.counters["vs_ffmpeg"] = s_CommandLine / (engine / double(a_State.iterations()));
    provider->Release(1);
}
BENCHMARK(BM_DecodeTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// What the main window does to check a material's duration: open, GetDuration, close.
void BM_DurationOfTwoHours(benchmark::State& a_State)
{
    const QString path = OggOf(7200);
    IAudioProvider* provider = OpenProvider(path, a_State);
    if (!provider)
        return;
    provider->CloseFile();
    const std::string file = Utf8(path);
    double seconds = 0;
    for (auto _ : a_State) {
        provider->OpenFile(file.c_str());
        seconds = provider->GetDuration();
        provider->CloseFile();
    }
    a_State.counters["duration_s"] = seconds;
    provider->Release(1);
}
BENCHMARK(BM_DurationOfTwoHours)->Unit(benchmark::kMillisecond)->UseRealTime();

// A seek to a random place of the 10-minute file followed by the read of one waveform column.
void BM_SeekAndRead(benchmark::State& a_State)
{
    IAudioProvider* provider = OpenProvider(OggOf(600), a_State);
    if (!provider)
        return;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> where(0.0, 595.0);
    std::vector<char> buf(4 * 4410);  // 100 ms of stereo 44.1 kHz
    for (auto _ : a_State) {
        provider->SetPosition(where(random));
        benchmark::DoNotOptimize(provider->Read(buf.data(), int(buf.size())));
    }
    provider->Release(1);
}
BENCHMARK(BM_SeekAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The player on SDL's dummy device (which takes audio in real time): from Play, or from a seek
// while playing, until GetPosition moves on from the new place, that is until the first new
// frames are heard. Includes the device's own buffer (1024 frames, 23 ms at 44.1 kHz).
void PlayerLatency(benchmark::State& a_State, bool a_SeekWhilePlaying)
{
    if (!Lib().Intf()) {
        a_State.SkipWithError(Lib().Error().c_str());
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const SAudioDllIntf* intf = Lib().Intf();
    intf->Initialize();
    IAudioPlayer* player = intf->CreatePlayer();
    player->Init();
    if (player->OpenFile(Utf8(OggOf(600)).c_str()) != 0) {
        a_State.SkipWithError("cannot open the generated file");
    } else {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> where(10.0, 590.0);
        if (a_SeekWhilePlaying)
            player->Play();
        for (auto _ : a_State) {
            const double target = where(random);
            player->SetPosition(target);
            if (!a_SeekWhilePlaying)
                player->Play();
            while (player->GetPosition() <= target)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            a_State.PauseTiming();
            if (!a_SeekWhilePlaying)
                player->Stop();
            a_State.ResumeTiming();
        }
    }
    player->Uninit();
    player->Release(1);
    intf->Uninitialize();
}
void BM_PlayerStart(benchmark::State& a_State) { PlayerLatency(a_State, false); }
void BM_PlayerSeekWhilePlaying(benchmark::State& a_State) { PlayerLatency(a_State, true); }
BENCHMARK(BM_PlayerStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_PlayerSeekWhilePlaying)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace

BENCHMARK_MAIN();
