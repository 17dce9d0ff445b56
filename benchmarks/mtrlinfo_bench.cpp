// Where the learner waits on the material object: opening a 5000-dialogue text material with
// its history, saving it after one difficulty mark changed or one text edited (on tmpfs and
// on the build folder's disk, which pays the syncs), and the history alone at 1000, 5000 and
// 32000 dialogues. References: the same two files read, and the history's bytes written,
// synced and renamed, with plain read/write.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"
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

// A folder for the saves on tmpfs or on the build folder's disk.
QTemporaryDir& SaveDir(bool aOnDisk)
{
    static QTemporaryDir onShm(ParlaTest::BenchDirOn(false) + QStringLiteral("/mtrlinfosave-XXXXXX"));
    static QTemporaryDir onDisk(ParlaTest::BenchDirOn(true) + QStringLiteral("/mtrlinfosave-XXXXXX"));
    return aOnDisk ? onDisk : onShm;
}

std::unique_ptr<NmMtrlInfo::IMtrlInfo> LoadedCopy(benchmark::State& state, bool aOnDisk)
{
    const QString base = SaveDir(aOnDisk).filePath(QStringLiteral("save"));
    ParlaTest::WriteAll(base + ".mf2", Material().fixedBytes);
    ParlaTest::WriteAll(base + ".mha", Material().histBytes);
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    if (info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) != 0)
        state.SkipWithError("load failed");
    return info;
}

// One mark changed, then the material saved: the material file has no change, the history
// is written whole beside the old one, synced and renamed.
void BM_SaveAfterOneMark(benchmark::State& state, bool aOnDisk)
{
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info = LoadedCopy(state, aOnDisk);
    int n = 0;
    for (auto _ : state) {
        info->GetMtrlInfoHist()->setDilgMark(2, n % kDilgCount, n % 6);
        ++n;
        if (info->UpdateToMtrlFile() != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK_CAPTURE(BM_SaveAfterOneMark, tmpfs, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAfterOneMark, disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// One text edited and one mark changed, then the material saved: both files are written and
// synced beside the old ones before either is renamed.
void BM_SaveAfterOneEdit(benchmark::State& state, bool aOnDisk)
{
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info = LoadedCopy(state, aOnDisk);
    int n = 0;
    for (auto _ : state) {
        info->GetMtrlInfoModify()->setDilgOrigTxt(n % kDilgCount, QStringLiteral("Edited line %1").arg(n));
        info->GetMtrlInfoHist()->setDilgMark(2, n % kDilgCount, n % 6);
        ++n;
        if (info->UpdateToMtrlFile() != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK_CAPTURE(BM_SaveAfterOneEdit, tmpfs, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAfterOneEdit, disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the history's bytes written, synced and renamed.
void BM_RawWriteAndRenameHistory(benchmark::State& state, bool aOnDisk)
{
    const QByteArray temp = QFile::encodeName(SaveDir(aOnDisk).filePath(QStringLiteral(".raw.tmp")));
    const QByteArray path = QFile::encodeName(SaveDir(aOnDisk).filePath(QStringLiteral("raw.mha")));
    const QByteArray& bytes = Material().histBytes;
    for (auto _ : state) {
        const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(out, bytes.constData(), size_t(bytes.size())));
        ::fsync(out);
        ::close(out);
        ::rename(temp.constData(), path.constData());
    }
}
BENCHMARK_CAPTURE(BM_RawWriteAndRenameHistory, tmpfs, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RawWriteAndRenameHistory, disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The history alone at the sizes materials have: a short film, a feature film, and the
// most dialogues a material holds. Arguments: dialogues, 1 for the build folder's disk.
QByteArray StudiedHistory(int aDilgCount)
{
    ParlaTest::SHistFixture hist;
    hist.modes[1] = {1700000000, 1700090000, 36000, 1234567};
    hist.dlgs.resize(size_t(aDilgCount));
    for (int i = 0; i < aDilgCount; ++i)
        hist.dlgs[size_t(i)].marks[1] = i % 6;
    return ParlaTest::HistXmlBytes(hist);
}

QByteArray HistoryFile(int aDilgCount, bool aOnDisk)
{
    const QString path = SaveDir(aOnDisk).filePath(QStringLiteral("hist%1.mha").arg(aDilgCount));
    ParlaTest::WriteAll(path, StudiedHistory(aDilgCount));
    return QFile::encodeName(path);
}

void BM_HistoryOpen(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray path = HistoryFile(count, state.range(1) != 0);
    NmMtrlInfoV2::CMtrlInfoHistV2 hist;
    for (auto _ : state) {
        if (hist.LoadFromMtrlHistFile(path.constData(), count) != 0 ||
            hist.getDilgMark(2, count - 1) != (count - 1) % 6)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_HistoryOpen)->ArgsProduct({{1000, 5000, 32000}, {0}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistorySave(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray path = HistoryFile(count, state.range(1) != 0);
    NmMtrlInfoV2::CMtrlInfoHistV2 hist;
    if (hist.LoadFromMtrlHistFile(path.constData(), count) != 0)
        state.SkipWithError("load failed");
    int n = 0;
    for (auto _ : state) {
        hist.setDilgMark(2, n % count, n % 6);
        ++n;
        if (hist.UpdateToMtrlHistFile() != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_HistorySave)->ArgsProduct({{1000, 5000, 32000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
