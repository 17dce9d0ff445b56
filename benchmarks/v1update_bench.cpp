// Where the learner waits in the update wizard: converting one version-1 material (3000
// dialogues, text with a history, or VobSub with two pictures each) into a version-2 one, and
// reading it alone. Reference: the same bytes copied into a new file with plain read, write
// and sync, the floor of any conversion that writes its result safely.
#include "mtrlinfo/v1/MtrlInfoFixedGetV1.h"
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"
#include "support/BenchMaterial.h"
#include "support/MtrlV1Samples.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each sample material has this many dialogues; the VobSub one carries two pictures per dialogue,
// so 6000 packets in all.
constexpr int kDilgCount = 3000;

// Holds the source files in a temporary folder together with their byte images, whose sizes set
// the bytes-per-second figures reported by the benchmarks.
struct SMaterials {
    QTemporaryDir dir{ParlaTest::BenchDir() + QStringLiteral("/v1bench-XXXXXX")};
    // txt and vobSub are base paths without an extension: the conversion receives them bare, while
    // the copy references add ".mtf".
    QString txt, vobSub;
    QByteArray txtBytes, vobSubBytes, mhaBytes;

    SMaterials()
    {
        txtBytes = ParlaTest::MtfTxtBytes(ParlaTest::TypicalV1TextDilgs(kDilgCount));
        mhaBytes = ParlaTest::MhaBytes(ParlaTest::SampleMha(kDilgCount));

        ParlaTest::SMtfVobSub vs = ParlaTest::SampleMtfVobSub();
        // The sample's own pictures are dropped so that the picture index stored in each dialogue
        // equals its position in the streams filled below.
        vs.orig.clear();
        vs.tran.clear();
        vs.dilgs.resize(kDilgCount);
        for (int i = 0; i < kDilgCount; ++i) {
            int ctrl = 0;
            ParlaTest::SMtfGlyph g;
            // Original pictures are 360 x 36 and translations 300 x 36. The third argument takes
            // 0..4 for originals and 5..9 for translations, so neighbouring packets differ, and
            // ctrl receives the offset stored beside each packet.
            g.packet = ParlaTest::SamplePacket(360, 36, i % 5, &ctrl);
            g.ctrlOffset = int16_t(ctrl);
            vs.orig.push_back(g);
            g.packet = ParlaTest::SamplePacket(300, 36, 5 + i % 5, &ctrl);
            g.ctrlOffset = int16_t(ctrl);
            vs.tran.push_back(g);
            // Dialogue i spans i*3000+200 to i*3000+2400, so dialogue 2 runs from 6200 to 8400,
            // and it points at picture i in both streams.
            vs.dilgs[i] = {i * 3000 + 200, i * 3000 + 2400, i, i, QString(), QString()};
        }
        vobSubBytes = ParlaTest::MtfVobSubBytes(vs);

        txt = dir.filePath(QStringLiteral("txt"));
        vobSub = dir.filePath(QStringLiteral("vobsub"));
        ParlaTest::WriteAll(txt + QStringLiteral(".mtf"), txtBytes);
        // The history sits beside the text material's .mtf under the same base name; the VobSub
        // material has none.
        ParlaTest::WriteAll(txt + QStringLiteral(".mha"), mhaBytes);
        ParlaTest::WriteAll(vobSub + QStringLiteral(".mtf"), vobSubBytes);
    }
};

// The function-local static writes the files on first use, outside every timed loop, and all
// benchmarks share them.
SMaterials& Materials()
{
    static SMaterials m;
    return m;
}

void Convert(benchmark::State& state, const QString& aSrc, qint64 aBytes)
{
    // dstHist is the same base path in the file system's encoding; UpdateMtrl is given both forms.
    const QString dst = Materials().dir.filePath(QStringLiteral("out"));
    const QByteArray dstHist = QFile::encodeName(dst);
    for (auto _ : state) {
        // Removing the previous iteration's outputs is kept out of the timing, so each timed
        // conversion creates new .mf2 and .mha files.
        state.PauseTiming();
        QFile::remove(dst + QStringLiteral(".mf2"));
        QFile::remove(dst + QStringLiteral(".mha"));
        state.ResumeTiming();
        QString err;
        if (NmMtrlInfo::CMtrlUpdateV1ToV2::UpdateMtrl(aSrc, nullptr, dst, dstHist.constData(), err) != 0)
            state.SkipWithError("conversion failed");
    }
    // Throughput counts source bytes; for the text material that is the .mtf plus its .mha.
    state.SetBytesProcessed(state.iterations() * aBytes);
}

void BM_UpdateTextMaterialWithHistory(benchmark::State& state)
{
    Convert(state, Materials().txt, Materials().txtBytes.size() + Materials().mhaBytes.size());
}
BENCHMARK(BM_UpdateTextMaterialWithHistory)->Unit(benchmark::kMillisecond);

void BM_UpdateVobSubMaterial(benchmark::State& state)
{
    Convert(state, Materials().vobSub, Materials().vobSubBytes.size());
}
BENCHMARK(BM_UpdateVobSubMaterial)->Unit(benchmark::kMillisecond);

void BM_ReadVobSubMaterial(benchmark::State& state)
{
    const QString path = Materials().vobSub + QStringLiteral(".mtf");
    for (auto _ : state) {
        // A fresh reader each iteration makes every pass load the whole file.
        NmMtrlInfoV1::CMtrlInfoFixedGet reader;
        if (reader.LoadFromFixedFile(path) != 0)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(reader.getDilgCount());
    }
    state.SetBytesProcessed(state.iterations() * Materials().vobSubBytes.size());
}
BENCHMARK(BM_ReadVobSubMaterial)->Unit(benchmark::kMillisecond);

// The reference: read the source, write it to a new file, sync, rename.
void CopyFile(benchmark::State& state, const QString& aSrc, qint64 aBytes)
{
    const QByteArray src = QFile::encodeName(aSrc);
    const QByteArray tmp = QFile::encodeName(Materials().dir.filePath(QStringLiteral("copy.tmp")));
    const QByteArray dst = QFile::encodeName(Materials().dir.filePath(QStringLiteral("copy.bin")));
    // The buffer holds the whole file, so one read and one write move it; a short read counts as a
    // failure.
    std::vector<char> buf(static_cast<size_t>(aBytes));
    for (auto _ : state) {
        const int in = ::open(src.constData(), O_RDONLY);
        const ssize_t got = ::read(in, buf.data(), buf.size());
        ::close(in);
        // If either open fails, read or write returns -1, which the size checks turn into a failed
        // iteration.
        const int out = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = got == ssize_t(buf.size()) && ::write(out, buf.data(), buf.size()) == ssize_t(buf.size()) &&
                        ::fsync(out) == 0;
        ::close(out);
        // The rename replaces copy.bin each time, so only the last copy remains.
        if (!ok || ::rename(tmp.constData(), dst.constData()) != 0)
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * aBytes);
}

void BM_CopyTextMaterialFile(benchmark::State& state)
{
    // Only the .mtf is copied, whereas the text conversion's byte count also includes the history.
    CopyFile(state, Materials().txt + QStringLiteral(".mtf"), Materials().txtBytes.size());
}
BENCHMARK(BM_CopyTextMaterialFile)->Unit(benchmark::kMillisecond);

void BM_CopyVobSubMaterialFile(benchmark::State& state)
{
    CopyFile(state, Materials().vobSub + QStringLiteral(".mtf"), Materials().vobSubBytes.size());
}
BENCHMARK(BM_CopyVobSubMaterialFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
