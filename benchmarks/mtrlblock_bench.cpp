// Loading and writing the text dialogue block of a material with a few thousand dialogues,
// which the learner waits for when a material opens and when edits are saved. Reference:
// the same bytes read or written with plain fread/fwrite, the least the block can cost.
#include "mtrlinfo/blocks/DilgInfoTxtV2.h"
#include "support/MtrlBytesWriter.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDilgCount = 5000;

const QByteArray& BlockBytes()
{
    static const QByteArray bytes = [] {
        std::vector<ParlaTest::STxtDilgFixture> dilgs(kDilgCount);
        for (int i = 0; i < kDilgCount; ++i) {
            dilgs[i].indx = static_cast<int16_t>(i);
            dilgs[i].beginMs = 2000 * i;
            dilgs[i].endMs = 2000 * i + 1500;
            dilgs[i].txt[0] = QStringLiteral("Line %1 of the target language, of typical length.").arg(i);
            dilgs[i].txt[1] = QStringLiteral("Zeile %1 in der Muttersprache, \u00fcblich lang.").arg(i);
        }
        return ParlaTest::TxtDilgBlockBytes(dilgs);
    }();
    return bytes;
}

void BM_LoadTxtBlock(benchmark::State& state)
{
    FILE* f = ParlaTest::TmpStreamWith(BlockBytes());
    for (auto _ : state) {
        NmMtrlInfoV2::CDilgInfoTxtV2 block;
        if (block.LoadFromFileStream(f, 0, BlockBytes().size()) != 0)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(block.getDilgCount());
    }
    state.SetBytesProcessed(state.iterations() * BlockBytes().size());
    fclose(f);
}
BENCHMARK(BM_LoadTxtBlock)->Unit(benchmark::kMillisecond);

void BM_RawReadSameBytes(benchmark::State& state)
{
    FILE* f = ParlaTest::TmpStreamWith(BlockBytes());
    std::vector<char> buf(BlockBytes().size());
    for (auto _ : state) {
        fseek(f, 0, SEEK_SET);
        benchmark::DoNotOptimize(fread(buf.data(), 1, buf.size(), f));
    }
    state.SetBytesProcessed(state.iterations() * BlockBytes().size());
    fclose(f);
}
BENCHMARK(BM_RawReadSameBytes)->Unit(benchmark::kMillisecond);

// An edit followed by a save: the image is rebuilt from the records and written in place.
void BM_EditAndSaveTxtBlock(benchmark::State& state)
{
    FILE* src = ParlaTest::TmpStreamWith(BlockBytes());
    NmMtrlInfoV2::CDilgInfoTxtV2 block;
    block.LoadFromFileStream(src, 0, BlockBytes().size());
    fclose(src);
    FILE* out = tmpfile();
    int ms = 0;
    for (auto _ : state) {
        block.setDilgBeginMs(kDilgCount / 2, ++ms);
        if (block.SaveToFileStream(out, 0, INT_MAX, false) != 0)
            state.SkipWithError("save failed");
        fflush(out);
    }
    state.SetBytesProcessed(state.iterations() * BlockBytes().size());
    fclose(out);
}
BENCHMARK(BM_EditAndSaveTxtBlock)->Unit(benchmark::kMillisecond);

void BM_RawWriteSameBytes(benchmark::State& state)
{
    FILE* out = tmpfile();
    for (auto _ : state) {
        fseek(out, 0, SEEK_SET);
        fwrite(BlockBytes().constData(), 1, BlockBytes().size(), out);
        fflush(out);
    }
    state.SetBytesProcessed(state.iterations() * BlockBytes().size());
    fclose(out);
}
BENCHMARK(BM_RawWriteSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
