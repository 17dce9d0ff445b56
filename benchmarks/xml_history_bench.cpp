// Opening and saving a history of 5000 and 32,000 dialogues through the program's history
// object, paired with pugixml's own parse of the same file and its own print, write, fsync and
// rename of the same document; the two alternate, one pair per iteration, and the ratios are
// reported as min/median/max. Also the memory an open 5000-dialogue material adds (peak and
// kept resident set) against the size of its two files.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"
#include "support/BenchMaterial.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <pugixml.hpp>

namespace {

QTemporaryDir& Dir()
{
    static QTemporaryDir dir(ParlaTest::BenchDir() + QStringLiteral("/xmlhistbench-XXXXXX"));
    return dir;
}

// A history studied for a while: times in two modes, every dialogue marked, a few comments.
QByteArray StudiedHistory(int aDilgCount)
{
    ParlaTest::SHistFixture hist;
    hist.modes[1] = {1700000000, 1700090000, 36000, 1234567};
    hist.modes[2] = {1700000100, 1700080000, 1800, 42};
    hist.dlgs.resize(size_t(aDilgCount));
    for (int i = 0; i < aDilgCount; ++i) {
        hist.dlgs[size_t(i)].marks[1] = i % 6;
        if (i % 50 == 0)
            hist.dlgs[size_t(i)].cmnt = "look up tant pis, \xc3\xa0 la fois";
    }
    return ParlaTest::HistXmlBytes(hist);
}

QByteArray HistoryFile(int aDilgCount)
{
    const QString path = Dir().filePath(QStringLiteral("hist%1.mha").arg(aDilgCount));
    ParlaTest::WriteAll(path, StudiedHistory(aDilgCount));
    return QFile::encodeName(path);
}

double Seconds(std::chrono::steady_clock::time_point aStart)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
}

// The program's time per iteration and its ratios to the reference's time of the same pair.
struct SPairs {
    std::vector<double> m_Ratios;
    std::vector<double> m_Own;
    std::vector<double> m_Reference;

    void Report(benchmark::State& aState)
    {
        if (m_Ratios.empty())
            return;
        std::sort(m_Ratios.begin(), m_Ratios.end());
        std::sort(m_Own.begin(), m_Own.end());
        std::sort(m_Reference.begin(), m_Reference.end());
        const size_t mid = m_Ratios.size() / 2;
        aState.counters["ratio_min"] = m_Ratios.front();
        aState.counters["ratio_med"] = m_Ratios[mid];
        aState.counters["ratio_max"] = m_Ratios.back();
        aState.counters["own_ms_med"] = m_Own[mid] * 1e3;
        aState.counters["pugixml_ms_med"] = m_Reference[mid] * 1e3;
    }
};

// Times aOwn and aReference once each, the one first that did not go first last time.
template <class TOwn, class TReference>
void TimePair(benchmark::State& aState, SPairs& aPairs, TOwn&& aOwn, TReference&& aReference)
{
    const bool ownFirst = aPairs.m_Own.size() % 2 == 0;
    double own = 0;
    double reference = 0;
    for (int turn = 0; turn < 2; ++turn) {
        const auto start = std::chrono::steady_clock::now();
        if ((turn == 0) == ownFirst) {
            aOwn();
            own = Seconds(start);
        } else {
            aReference();
            reference = Seconds(start);
        }
    }
    aState.SetIterationTime(own);
    aPairs.m_Own.push_back(own);
    aPairs.m_Reference.push_back(reference);
    aPairs.m_Ratios.push_back(own / reference);
}

void BM_HistoryOpen_VsPugixmlParse(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray path = HistoryFile(count);
    NmMtrlInfoV2::CMtrlInfoHistV2 hist;
    SPairs pairs;
    for (auto _ : state) {
        TimePair(
            state, pairs,
            [&] {
                if (hist.LoadFromMtrlHistFile(path.constData(), count) != 0 ||
                    hist.getDilgMark(2, count - 1) != (count - 1) % 6)
                    state.SkipWithError("load failed");
            },
            [&] {
                pugi::xml_document doc;
                if (!doc.load_file(path.constData()))
                    state.SkipWithError("pugixml load failed");
            });
    }
    pairs.Report(state);
}
BENCHMARK(BM_HistoryOpen_VsPugixmlParse)->Arg(5000)->Arg(32000)->Unit(benchmark::kMillisecond)->UseManualTime();

// pugixml's print of aDoc written to a temporary file beside aPath, synced and renamed over it.
bool PugixmlSave(const pugi::xml_document& aDoc, const std::string& aPath)
{
    struct CStringWriter : pugi::xml_writer {
        std::string m_Text;
        void write(const void* aData, size_t aSize) override { m_Text.append(static_cast<const char*>(aData), aSize); }
    } writer;
    aDoc.save(writer, "    ");
    const std::string temp = aPath + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok =
        ::write(fd, writer.m_Text.data(), writer.m_Text.size()) == ssize_t(writer.m_Text.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok && std::rename(temp.c_str(), aPath.c_str()) == 0;
}

void BM_HistorySave_VsPugixmlPrintWriteSyncRename(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray path = HistoryFile(count);
    NmMtrlInfoV2::CMtrlInfoHistV2 hist;
    if (hist.LoadFromMtrlHistFile(path.constData(), count) != 0)
        state.SkipWithError("load failed");
    pugi::xml_document reference;
    if (!reference.load_file(path.constData()))
        state.SkipWithError("pugixml load failed");
    const std::string referencePath = path.toStdString() + ".pugixml";
    SPairs pairs;
    int n = 0;
    for (auto _ : state) {
        TimePair(
            state, pairs,
            [&] {
                hist.setDilgMark(2, n % count, n % 6);
                ++n;
                if (hist.UpdateToMtrlHistFile() != 0)
                    state.SkipWithError("save failed");
            },
            [&] {
                if (!PugixmlSave(reference, referencePath))
                    state.SkipWithError("pugixml save failed");
            });
    }
    pairs.Report(state);
}
BENCHMARK(BM_HistorySave_VsPugixmlPrintWriteSyncRename)
    ->Arg(5000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const char* aName)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    char line[256];
    long long kb = -1;
    const size_t nameLength = std::strlen(aName);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, aName, nameLength) == 0 && line[nameLength] == ':') {
            kb = std::atoll(line + nameLength + 1);
            break;
        }
    }
    std::fclose(status);
    return kb * 1024;
}

// Sets the peak resident set back to the current one; false where the kernel refuses.
bool ResetPeak()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return ok;
}

// Opens a 5000-dialogue text material with its history and reports what the resident set grew
// by at its peak during the open, right after it, and once the heap gave back its free memory,
// against the size of the two files. Every iteration opens a new material object after the
// heap was given back to the system.
void BM_OpenMaterialMemory(benchmark::State& state)
{
    constexpr int kDilgCount = 5000;
    const QString base = Dir().filePath(QStringLiteral("memory"));
    const QByteArray fixedBytes = ParlaTest::Mf2FileBytes(ParlaTest::TypicalTextMaterial(kDilgCount, 100));
    ParlaTest::SHistFixture hist;
    hist.modes[1] = {1700000000, 1700090000, 36000, 1234567};
    hist.dlgs.resize(kDilgCount);
    for (int i = 0; i < kDilgCount; ++i)
        hist.dlgs[size_t(i)].marks[1] = i % 6;
    const QByteArray histBytes = ParlaTest::HistXmlBytes(hist);
    ParlaTest::WriteAll(base + ".mf2", fixedBytes);
    ParlaTest::WriteAll(base + ".mha", histBytes);
    const QByteArray base8 = QFile::encodeName(base);
    const double fileBytes = double(fixedBytes.size() + histBytes.size());

    std::vector<double> peaks;
    std::vector<double> after; // right after the open
    std::vector<double> kept;  // once the heap gave back what it no longer uses
    for (auto _ : state) {
        malloc_trim(0);
        const long long before = StatusBytes("VmRSS");
        if (!ResetPeak()) {
            state.SkipWithError("the peak resident set cannot be reset");
            break;
        }
        std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
        if (info->LoadFromMtrlFile(base, base8.constData()) != 0 || info->GetMtrlInfoHist()->getDilgMark(2, 5) != 5)
            state.SkipWithError("load failed");
        peaks.push_back(double(StatusBytes("VmHWM") - before) / fileBytes);
        after.push_back(double(StatusBytes("VmRSS") - before) / fileBytes);
        malloc_trim(0);
        kept.push_back(double(StatusBytes("VmRSS") - before) / fileBytes);
    }
    if (peaks.empty())
        return;
    std::sort(peaks.begin(), peaks.end());
    std::sort(after.begin(), after.end());
    std::sort(kept.begin(), kept.end());
    state.counters["files_MB"] = fileBytes / 1e6;
    state.counters["peak_x_files_min"] = peaks.front();
    state.counters["peak_x_files_med"] = peaks[peaks.size() / 2];
    state.counters["peak_x_files_max"] = peaks.back();
    state.counters["after_x_files_med"] = after[after.size() / 2];
    state.counters["kept_x_files_med"] = kept[kept.size() / 2];
}
BENCHMARK(BM_OpenMaterialMemory)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
