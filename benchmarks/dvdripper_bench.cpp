// Ripping speed of the DVD ripper where the user waits on the ripping page: a title of 10 cells
// (about 35 MB) ripped from a DVD-Video folder on local disk to ".vob"/".idx"/".sub", against a
// plain copy of the same VOB file in the same 1 MiB pieces as the reference. The disc is made once
// and stays in the build folder, beside this benchmark.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engines/api/EngineErrorCodes.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/DvdVideoFixture.h"

using NmDll::NmDVDRipper::IDVDSubRipper;
using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;

namespace {

const QString kCache = PARLA_BENCH_CACHE_DIR;

class CWaitCallback : public IDVDSubRipper::IDVDSubRipperCallback {
public:
    int OnLog(int, int, const char*) override { return 0; }
    int OnProgress(double) override { return 0; }
    int OnValue(int a_Value) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Value = a_Value;
        m_Done.notify_all();
        return 0;
    }
    int Wait()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Done.wait(lock, [this] { return m_Value != -1; });
        const int value = m_Value;
        m_Value = -1;
        return value;
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Done;
    int m_Value = -1;
};

// The disc's folder, made once; empty when the authoring tools are missing.
QString Disc()
{
    const QString disc = kCache + "folder/LESSON01";
    if (QFile::exists(disc + "/VIDEO_TS/VIDEO_TS.IFO"))
        return kCache + "folder";
    QDir(kCache).removeRecursively();
    QDir().mkpath(kCache);
    const std::string error = ParlaTest::MakeDvdVideo(kCache, 10, false);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {};
    }
    return kCache + "folder";
}

void SetBytes(benchmark::State& a_State, qint64 a_Bytes)
{
    a_State.SetBytesProcessed(a_State.iterations() * a_Bytes);
    a_State.counters["MB/s"] = benchmark::Counter(double(a_Bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RipFolder(benchmark::State& a_State)
{
    const QString root = Disc();
    if (root.isEmpty()) {
        a_State.SkipWithError("cannot make the disc");
        return;
    }
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(root).constData(), 1);
    CVobSubLoaderDllWrapper::SetDllPath(
        reinterpret_cast<const char16_t*>(QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so").utf16()));
    IDVDSubRipper* ripper = CVobSubLoaderDllWrapper::CreateDVDRipper();
    CWaitCallback callback;
    QTemporaryDir out(kCache + "out-XXXXXX");
    const QByteArray base = QFile::encodeName(out.filePath("rip"));
    if (!ripper || ripper->SearchDVD() != 0 || ripper->OpenIFO() != 0 || ripper->Select(0, 0, 0) != 0) {
        a_State.SkipWithError("the ripper cannot open the disc");
        return;
    }
    ripper->SetCallback(&callback);
    ripper->SetOutput(base.constData());
    for (auto _ : a_State) {
        ripper->StartRip();
        if (callback.Wait() != 0) {
            a_State.SkipWithError("the rip failed");
            break;
        }
    }
    SetBytes(a_State, QFileInfo(out.filePath("rip.vob")).size());
    ripper->Release(1);
    CVobSubLoaderDllWrapper::UnloadDll();
}
BENCHMARK(BM_RipFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the title's VOB copied in 1 MiB pieces, as fast as the disk reads and writes.
void BM_CopyVob(benchmark::State& a_State)
{
    const QString root = Disc();
    if (root.isEmpty()) {
        a_State.SkipWithError("cannot make the disc");
        return;
    }
    const QByteArray in = QFile::encodeName(root + "/LESSON01/VIDEO_TS/VTS_01_1.VOB");
    QTemporaryDir out(kCache + "out-XXXXXX");
    const QByteArray outPath = QFile::encodeName(out.filePath("copy.vob"));
    std::vector<char> buffer(1 << 20);
    qint64 bytes = 0;
    for (auto _ : a_State) {
        std::FILE* src = std::fopen(in.constData(), "rb");
        std::FILE* dst = std::fopen(outPath.constData(), "wb");
        bytes = 0;
        size_t n = 0;
        while (src && dst && (n = std::fread(buffer.data(), 1, buffer.size(), src)) > 0)
            bytes += qint64(std::fwrite(buffer.data(), 1, n, dst));
        if (src)
            std::fclose(src);
        if (dst)
            std::fclose(dst);
    }
    SetBytes(a_State, bytes);
}
BENCHMARK(BM_CopyVob)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
