// Speed of making a text material where the user waits on the converting page: 2000 English
// cues with 2100 German cues around them (some split, times off by up to 300 ms), read through
// the text-subtitle engine, aligned, merged and written as ".mf2".
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/sub2mtrl/TxtSubToMtrl.h"
#include "support/Tools.h"

using NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper;

namespace {

// Formats milliseconds as an SRT timestamp "hh:mm:ss,mmm". For example, 3723004 ms gives hour 1,
// minute 62 % 60 = 2, second 3723 % 60 = 3 and 4 ms, which is "01:02:03,004".
QString Clock(int aMs)
{
    return QString("%1:%2:%3,%4")
        .arg(aMs / 3600000, 2, 10, QChar('0'))
        .arg(aMs / 60000 % 60, 2, 10, QChar('0'))
        .arg(aMs / 1000 % 60, 2, 10, QChar('0'))
        .arg(aMs % 1000, 3, 10, QChar('0'));
}

QByteArray Srt(int aCues, int aShiftMs, bool aSplitEvery20th, const QString& aWords)
{
    QString text;
    int n = 0;
    for (int i = 0; i < aCues; ++i) {
        // Cues start every 2500 ms, pushed later by up to six sevenths of aShiftMs. With a shift
        // of 300, cue 6 starts at 15000 + 1800/7 = 15257.
        const int begin = i * 2500 + (i % 7) * aShiftMs / 7;
        // Every 20th cue becomes two 1000 ms halves tagged "a" and "b". The counter n keeps the
        // numbering consecutive, so 2000 cues become 2100.
        if (aSplitEvery20th && i % 20 == 0) {
            text += QString("%1\n%2 --> %3\n%4 %5a\n\n").arg(++n).arg(Clock(begin), Clock(begin + 1000), aWords).arg(i);
            text += QString("%1\n%2 --> %3\n%4 %5b\n\n")
                        .arg(++n)
                        .arg(Clock(begin + 1000), Clock(begin + 2000), aWords)
                        .arg(i);
        } else {
            // A whole cue lasts 2000 ms, which leaves a 500 ms gap before the next one at most.
            text += QString("%1\n%2 --> %3\n%4 %5\n\n").arg(++n).arg(Clock(begin), Clock(begin + 2000), aWords).arg(i);
        }
    }
    return text.toUtf8();
}

void MakeTxtMtrl(benchmark::State& aState)
{
    QTemporaryDir dir;
    const QString program = QString::fromUtf8(PARLA_PROGRAM_DIR "CaptionFeed.so");
    // The library path is set before InitializeSubLoader loads the engine.
    CTxtSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(program.utf16()));
    const QString en = dir.path() + "/film.en.srt";
    const QString de = dir.path() + "/film.de.srt";
    ParlaTest::WriteAll(en, Srt(2000, 0, false, "Where were you going, my friend?"));
    ParlaTest::WriteAll(de, Srt(2000, 300, true, QString::fromUtf8("Wohin gingst du, mein Freund? Schöne Grüße.")));
    NmMtrlMake::CTxtSubToMtrl conv;
    if (conv.InitializeSubLoader() != 0) {
        aState.SkipWithError("CaptionFeed.so not available");
        return;
    }
    conv.SetOutDir(dir.path() + "/");
    conv.SetAudioExt("ogg");
    QString error;
    for (auto _ : aState) {
        // The output is removed so that each iteration writes the file from scratch.
        QFile::remove(dir.path() + "/Film.mf2");
        if (conv.MakeMtrl2Sub(en, de, "Film", &error) != 0) {
            aState.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    aState.counters["dialogues"] = static_cast<double>(conv.Dilgs().size());
    // The sub loader is released before the library is unloaded.
    conv.ReleaseSubLoader();
    CTxtSubLoaderDllWrapper::UnloadDll();
}

} // namespace

BENCHMARK(MakeTxtMtrl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
