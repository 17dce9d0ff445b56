// Opening a feature film's VobSub pair where the user waits (the language page of the VobSub
// wizard and the converting page): 16,000 sub-pictures in two language streams, against reading
// the same two files into memory as the reference.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/SubPictureWriter.h"
#include "support/Tools.h"
#include "support/VobSubPairWriter.h"

using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;

namespace {

const char16_t* U16(const QString& a_Text) { return reinterpret_cast<const char16_t*>(a_Text.utf16()); }

constexpr int kEntries = 16000;

// The pair, written once per process: a 600x60 picture of thin strokes per entry, as a line of
// text is (about 1.5 KB a packet), alternating streams.
const QString& PairBase()
{
    static QTemporaryDir dir;
    static QString base;
    if (!base.isEmpty())
        return base;
    ParlaTest::SVobSubPair pair;
    pair.streams = {{"en", "", 0, ""}, {"de", "", 1, ""}};
    ParlaTest::SSubPicture pic;
    pic.x1 = 60, pic.y1 = 480, pic.width = 600, pic.height = 60;
    pic.codes.resize(size_t(pic.width * pic.height));
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            pic.codes[size_t(y * pic.width + x)] = uint8_t(y % 12 < 4 && x % 24 < 3 ? 1 + y % 2 : 0);
    const QByteArray packet = ParlaTest::BuildSubPicture(pic);
    for (int i = 0; i < kEntries; ++i)
        pair.entries.push_back({i % 2, 1000LL + 2500LL * (i / 2) + 300 * (i % 2), packet});
    QByteArray idx, sub;
    ParlaTest::WriteVobSubPair(pair, &idx, &sub);
    const QString path = dir.path() + "/film";
    if (ParlaTest::WriteAll(path + ".idx", idx) && ParlaTest::WriteAll(path + ".sub", sub))
        base = path;
    return base;
}

void BM_OpenIdx16000Entries(benchmark::State& a_State)
{
    const QString base = PairBase();
    CVobSubLoaderDllWrapper::SetDllPath(U16(QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so")));
    IVobSubLoader* loader = CVobSubLoaderDllWrapper::CreateVobSubLoader();
    if (base.isEmpty() || !loader) {
        a_State.SkipWithError("no pair or no DiscCaption engine");
        return;
    }
    for (auto _ : a_State) {
        if (loader->Open(U16(base)) != 0 || loader->SelectLang(1) != 0 || loader->GetItemCount() != kEntries / 2) {
            a_State.SkipWithError("open failed");
            break;
        }
    }
    a_State.counters["entries"] = kEntries;
    loader->Release(1);
    CVobSubLoaderDllWrapper::UnloadDll();
}
BENCHMARK(BM_OpenIdx16000Entries)->Unit(benchmark::kMillisecond);

// The reference: the bytes of both files read whole.
void BM_ReferenceReadBothFiles(benchmark::State& a_State)
{
    const QString base = PairBase();
    for (auto _ : a_State) {
        const qint64 bytes = ParlaTest::ReadAll(base + ".idx").size() + ParlaTest::ReadAll(base + ".sub").size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReferenceReadBothFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
