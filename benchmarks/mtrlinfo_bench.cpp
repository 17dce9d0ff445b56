// Where the learner waits on the material object: opening a 5000-dialogue text material with
// its history, and saving it after one difficulty mark changed. References: the same two
// files read, and the history's bytes written and renamed, with plain read/write.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "support/HistXmlWriter.h"
#include "support/BenchMaterial.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDilgCount = 5000;

struct SMaterial {
    QTemporaryDir dir{ParlaTest::BenchDir() + QStringLiteral("/mtrlinfobench-XXXXXX")};
    QString base;
    QByteArray fixedBytes;
    QByteArray histBytes;

    SMaterial()
    {
        const ParlaTest::SMf2Fixture fx = ParlaTest::TypicalTextMaterial(kDilgCount, 100);
        fixedBytes = ParlaTest::Mf2FileBytes(fx);

        // A history studied for a while: every dialogue marked.
        ParlaTest::SHistFixture hist;
        hist.modes[1] = {1700000000, 1700090000, 36000, 1234567};
        hist.dlgs.resize(kDilgCount);
        for (int i = 0; i < kDilgCount; ++i)
            hist.dlgs[i].marks[1] = i % 6;
        histBytes = ParlaTest::HistXmlBytes(hist);

        base = dir.filePath(QStringLiteral("bench"));
        ParlaTest::WriteAll(base + ".mf2", fixedBytes);
        ParlaTest::WriteAll(base + ".mha", histBytes);
    }
};

SMaterial& Material()
{
    static SMaterial material;
    return material;
}

void BM_OpenMaterialWithHistory(benchmark::State& state)
{
    const QString base = Material().base;
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    for (auto _ : state) {
        if (info->LoadFromMtrlFile(base, base8.constData()) != 0 || info->GetMtrlInfoHist()->getDilgMark(2, 5) != 5)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_OpenMaterialWithHistory)->Unit(benchmark::kMillisecond);

void BM_RawReadBothFiles(benchmark::State& state)
{
    const QByteArray paths[2] = {QFile::encodeName(Material().base + ".mf2"),
                                 QFile::encodeName(Material().base + ".mha")};
    std::vector<char> buf(size_t(Material().fixedBytes.size() + Material().histBytes.size()));
    for (auto _ : state) {
        for (const QByteArray& path : paths) {
            FILE* f = std::fopen(path.constData(), "rb");
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
            std::fclose(f);
        }
    }
}
BENCHMARK(BM_RawReadBothFiles)->Unit(benchmark::kMillisecond);

// One mark changed, then the material saved: the material file has no change, the history
// is written whole beside the old one and renamed.
void BM_SaveAfterOneMark(benchmark::State& state)
{
    const QString base = Material().dir.filePath(QStringLiteral("save"));
    ParlaTest::WriteAll(base + ".mf2", Material().fixedBytes);
    ParlaTest::WriteAll(base + ".mha", Material().histBytes);
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    if (info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) != 0)
        state.SkipWithError("load failed");
    int n = 0;
    for (auto _ : state) {
        info->GetMtrlInfoHist()->setDilgMark(2, n % kDilgCount, n % 6);
        ++n;
        if (info->UpdateToMtrlFile() != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveAfterOneMark)->Unit(benchmark::kMillisecond);

void BM_RawWriteAndRenameHistory(benchmark::State& state)
{
    const QByteArray temp = QFile::encodeName(Material().dir.filePath(QStringLiteral(".raw.tmp")));
    const QByteArray path = QFile::encodeName(Material().dir.filePath(QStringLiteral("raw.mha")));
    const QByteArray& bytes = Material().histBytes;
    for (auto _ : state) {
        const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(out, bytes.constData(), size_t(bytes.size())));
        ::fsync(out);
        ::close(out);
        ::rename(temp.constData(), path.constData());
    }
}
BENCHMARK(BM_RawWriteAndRenameHistory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
