// Where the learner waits on the material file: opening a 5000-dialogue text material,
// saving it after one edit (on tmpfs and on the build folder's disk, which pays the sync),
// and the time-to-dialogue lookup that runs many times a second while a material plays.
// References: the same file read, or copied, synced and renamed, with plain read/write.
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "support/BenchMaterial.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDilgCount = 5000;
constexpr int kDilgSpacingMs = 3000;

struct SMaterial {
    QTemporaryDir dir{ParlaTest::BenchDir() + QStringLiteral("/mtrlbench-XXXXXX")};
    QString path;
    QByteArray bytes;

    SMaterial()
    {
        const ParlaTest::SMf2Fixture fx = ParlaTest::TypicalTextMaterial(kDilgCount, 100);
        bytes = ParlaTest::Mf2FileBytes(fx);
        path = dir.filePath(QStringLiteral("bench.mf2"));
        ParlaTest::WriteAll(path, bytes);
    }
};

SMaterial& Material()
{
    static SMaterial material;
    return material;
}

// The fixed part as the lookups see it, over a loaded material.
class CFixedView : public NmMtrlInfo::IMtrlInfoFixed {
public:
    explicit CFixedView(NmMtrlInfoV2::CMtrlInfoFixedV2* aFixed) : m_pFixed(aFixed) {}
    int getDilgMgrType() override { return m_pFixed->GetDilgMgr()->getDilgMgrType(); }
    EnDilgKind getDilgKind() override { return m_pFixed->GetDilgMgr()->getDilgKind(); }
    int getDilgCount() override { return m_pFixed->GetDilgMgr()->getDilgCount(); }
    int getMtrlDurationMs() override { return m_pFixed->GetHdr()->GetDurationMs(); }
    int setMtrlDurationMs(int aMs) override { return m_pFixed->SetMtrlDurationMs(aMs); }
    int getPrgpCount() override { return m_pFixed->GetPrgpBlock()->getPrgpCount(); }
    int getPrgpDilgRange(int p, int* f, int* l) override { return m_pFixed->GetPrgpDilgRange(p, *f, *l); }
    int getPrgpTimeRange(int p, int* b, int* e) override
    {
        return m_pFixed->GetPrgpBlock()->getPrgpTimeRange(p, *b, *e);
    }
    bool HasDilgOrig() override { return true; }
    bool HasDilgTran() override { return true; }
    bool HasDilgExtTxt() override { return false; }
    bool HasDilgExtData() override { return false; }
    int getDilgBeginMs(int i) override { return m_pFixed->GetDilgMgr()->getDilgBeginMs(i); }
    int getDilgEndMs(int i) override { return m_pFixed->GetDilgMgr()->getDilgEndMs(i); }
    QString getDilgOrigTxt(int i) override { return m_pFixed->GetDilgMgr()->getDilgOrigTxt(i); }
    QString getDilgTranTxt(int i) override { return m_pFixed->GetDilgMgr()->getDilgTranTxt(i); }
    int getDilgOrigBitmap(int, int, const uint32_t**, int*, int*) override { return -1; }
    int getDilgTranBitmap(int, int, const uint32_t**, int*, int*) override { return -1; }
    int getDilgOrigBitmapColor(int, int, const uint32_t*, const uint32_t**, int*, int*) override { return -1; }
    int getDilgTranBitmapColor(int, int, const uint32_t*, const uint32_t**, int*, int*) override { return -1; }

private:
    NmMtrlInfoV2::CMtrlInfoFixedV2* m_pFixed;
};

void BM_OpenTextMaterial(benchmark::State& state)
{
    const QString path = Material().path;
    for (auto _ : state) {
        NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
        if (fixed.LoadFromFixedFile(path) != 0)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(fixed.GetDilgMgr()->getDilgCount());
    }
    state.SetBytesProcessed(state.iterations() * Material().bytes.size());
}
BENCHMARK(BM_OpenTextMaterial)->Unit(benchmark::kMillisecond);

void BM_RawReadSameFile(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Material().path);
    std::vector<char> buf(size_t(Material().bytes.size()));
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * Material().bytes.size());
}
BENCHMARK(BM_RawReadSameFile)->Unit(benchmark::kMillisecond);

// While a material plays: the position moves 20 ms per call and the last answer is the hint.
void BM_CalcDilgPosByMs_Hint(benchmark::State& state)
{
    NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
    fixed.LoadFromFixedFile(Material().path);
    CFixedView view(&fixed);
    SDilgPos pos = {kDilgPos_Unset, 0, 0};
    int ms = 0;
    const int end = kDilgCount * kDilgSpacingMs;
    for (auto _ : state) {
        CalcDilgPosByMs(ms, &view, &pos, pos.mDilgIndx);
        benchmark::DoNotOptimize(pos);
        ms += 20;
        if (ms >= end)
            ms = 0;
    }
}
BENCHMARK(BM_CalcDilgPosByMs_Hint);

// A seek anywhere: no hint, the whole material searched.
void BM_CalcDilgPosByMs_NoHint(benchmark::State& state)
{
    NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
    fixed.LoadFromFixedFile(Material().path);
    CFixedView view(&fixed);
    std::mt19937 rng(5);
    std::vector<int> times(4096);
    for (int& t : times)
        t = std::uniform_int_distribution<int>(0, kDilgCount * kDilgSpacingMs)(rng);
    size_t k = 0;
    SDilgPos pos;
    for (auto _ : state) {
        CalcDilgPosByMs(times[k++ & 4095], &view, &pos, -1);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_CalcDilgPosByMs_NoHint);

// A folder for the saves on tmpfs or on the build folder's disk, with the material in it.
struct SSaveDir {
    explicit SSaveDir(bool aOnDisk) : dir(ParlaTest::BenchDirOn(aOnDisk) + QStringLiteral("/mtrlsave-XXXXXX")) {}
    QTemporaryDir dir;
};

SSaveDir& SaveDir(bool aOnDisk)
{
    static SSaveDir onShm(false);
    static SSaveDir onDisk(true);
    return aOnDisk ? onDisk : onShm;
}

// One text edited, then saved: the whole file is rebuilt beside the old one, synced and
// renamed. On tmpfs the sync costs nothing; on the disk it is what the user waits for.
void BM_SaveAfterOneEdit(benchmark::State& state, bool aOnDisk)
{
    const QString path = SaveDir(aOnDisk).dir.filePath(QStringLiteral("save.mf2"));
    ParlaTest::WriteAll(path, Material().bytes);
    NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
    fixed.LoadFromFixedFile(path);
    int n = 0;
    for (auto _ : state) {
        fixed.GetDilgMgr()->setDilgOrigTxt(n % kDilgCount, QStringLiteral("Edited line %1").arg(n));
        ++n;
        if (fixed.UpdateToMtrlFixedFile() != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK_CAPTURE(BM_SaveAfterOneEdit, tmpfs, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAfterOneEdit, disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the same bytes read, written to a new file, synced and renamed over the old one.
void BM_RawCopySameFile(benchmark::State& state, bool aOnDisk)
{
    const QByteArray from = QFile::encodeName(Material().path);
    const QByteArray temp = QFile::encodeName(SaveDir(aOnDisk).dir.filePath(QStringLiteral(".copy.tmp")));
    const QByteArray to = QFile::encodeName(SaveDir(aOnDisk).dir.filePath(QStringLiteral("copy.mf2")));
    std::vector<char> buf(size_t(Material().bytes.size()));
    for (auto _ : state) {
        const int in = ::open(from.constData(), O_RDONLY);
        const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::read(in, buf.data(), buf.size()));
        benchmark::DoNotOptimize(::write(out, buf.data(), buf.size()));
        ::fsync(out);
        ::close(in);
        ::close(out);
        ::rename(temp.constData(), to.constData());
    }
}
BENCHMARK_CAPTURE(BM_RawCopySameFile, tmpfs, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RawCopySameFile, disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
