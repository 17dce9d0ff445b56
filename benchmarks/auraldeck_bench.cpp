// Speed of the audio engine's decoder where the user waits: decoding a whole material (MP3
// export, waveform) against the same decode written straight on FFmpeg's libraries
// (benchmarks/BareDecode.h), the duration check when a material opens, and a seek followed by a
// read (every waveform redraw). The generated files are kept between runs in the build folder,
// beside this benchmark.
#include <benchmark/benchmark.h>

#include <QDir>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/BareDecode.h"
#include "support/AudioFixtures.h"
#include "support/AuralDeckLib.h"
#include "support/Tools.h"

using namespace ParlaTest;
using NmDll::NmAudioDll::IAudioProvider;

namespace {

const QString kCache = PARLA_BENCH_CACHE_DIR;

// A stereo 44.1 kHz Ogg Vorbis file of a_Seconds of speech-like noise, made once. One ffmpeg run
// without an intermediate WAV: two hours of it would be 1.3 GB and take sox past its time limit.
QString OggOf(int a_Seconds)
{
    const QString path = kCache + QString("noise_%1s.ogg").arg(a_Seconds);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(kCache);
    const QString tmp = kCache + "tmp.ogg";
    const QString noise = QString("anoisesrc=c=pink:r=44100:a=0.5:d=%1:s=").arg(a_Seconds);
    if (MakeWithFfmpeg(tmp, {"-f", "lavfi", "-i", noise + "1", "-f", "lavfi", "-i", noise + "2", "-filter_complex",
                             "[0][1]amerge=inputs=2,tremolo=f=3:d=0.6", "-c:a", "libvorbis", "-q:a", "3"}))
        QFile::rename(tmp, path);
    QFile::remove(tmp);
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

// The engine's whole decode of a file through IAudioProvider: open, read to the end, close.
int64_t EngineDecode(IAudioProvider* a_Provider, const std::string& a_Path, std::vector<char>& a_Buf)
{
    if (a_Provider->OpenFile(a_Path.c_str()) != 0)
        return -1;
    int64_t bytes = 0;
    int n;
    while ((n = a_Provider->Read(a_Buf.data(), int(a_Buf.size()))) > 0)
        bytes += n;
    a_Provider->CloseFile();
    return bytes;
}

double SecondsOf(const std::function<void()>& a_Work)
{
    const auto start = std::chrono::steady_clock::now();
    a_Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 10-minute Ogg Vorbis file decoded whole by the engine and by the bare reference loop, both
// in this process, in pairs within each iteration (their order alternating), so that both see
// the same machine. The time is the engine's; "bare_ms" is the reference's and "vs_bare" the
// engine's speed as a share of it (1.0 = as fast, below 1 = slower).
void BM_DecodeTenMinutes(benchmark::State& a_State)
{
    const QString path = OggOf(600);
    IAudioProvider* provider = OpenProvider(path, a_State);
    if (!provider)
        return;
    provider->CloseFile();
    av_log_set_level(AV_LOG_ERROR); // both sides: warnings would time the terminal
    const std::string file = Utf8(path);
    std::vector<char> buf(65536);
    double engine = 0, bare = 0;
    int64_t bytes = 0;
    int64_t round = 0;
    for (auto _ : a_State) {
        int64_t engineBytes = 0, bareBytes = 0;
        const auto runEngine = [&] { engine += SecondsOf([&] { engineBytes = EngineDecode(provider, file, buf); }); };
        const auto runBare = [&] { bare += SecondsOf([&] { bareBytes = ParlaBench::BareDecode(file); }); };
        const double engineBefore = engine;
        if (round++ % 2 == 0) {
            runEngine();
            runBare();
        } else {
            runBare();
            runEngine();
        }
        a_State.SetIterationTime(engine - engineBefore);
        if (engineBytes <= 0 || engineBytes != bareBytes) {
            a_State.SkipWithError("the engine and the reference decoded different amounts of audio");
            break;
        }
        bytes += engineBytes;
    }
    a_State.SetBytesProcessed(bytes);
    if (engine > 0) {
        a_State.counters["bare_ms"] = 1000 * bare / double(a_State.iterations());
        a_State.counters["vs_bare"] = bare / engine;
    }
    provider->Release(1);
}
BENCHMARK(BM_DecodeTenMinutes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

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
    std::vector<char> buf(4 * 4410); // 100 ms of stereo 44.1 kHz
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
