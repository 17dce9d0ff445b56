// Where the learner waits on the library: the explorer scans the "materials" folder tree at
// start-up and after every library change. A library of 5000 materials in 200 folders is
// scanned into the manager, and then copied into the explorer's model. Reference: the same tree
// only walked with QDirIterator.
#include "mtrlmgr/ListAllTreeModel.h"
#include "mtrlmgr/MtrlMgr.h"
#include "mtrlmgr/MtrlMgrUtils.h"
#include "support/BenchMaterial.h"
#include "support/LibraryTreeWriter.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each top folder holds 25 materials of its own plus 19 season folders, so 10 × 20 folders × 25 =
// 5000 materials, the total BM_LoadLibrary checks.
constexpr int kTopFolders = 10;
constexpr int kSubFolders = 19;     // per top folder: 10 + 190 = 200 folders
constexpr int kMtrlsPerFolder = 25; // 5000 materials

// The tree lives in a temporary folder that is removed with the object, and it is written once, in
// the constructor.
struct SLibrary {
    QTemporaryDir dir{ParlaTest::BenchDir() + QStringLiteral("/mtrlmgrbench-XXXXXX")};
    QString lib;

    SLibrary()
    {
        lib = dir.filePath(QStringLiteral("materials"));
        QStringList entries;
        for (int t = 0; t < kTopFolders; ++t) {
            const QString top = QStringLiteral("Series %1/").arg(t);
            // The list starts with the top folder itself, so materials sit at both levels of the
            // tree.
            QStringList folders{top};
            for (int s = 0; s < kSubFolders; ++s)
                folders << top + QStringLiteral("Season.%1/").arg(s);
            for (const QString& folder : folders) {
                for (int m = 0; m < kMtrlsPerFolder; ++m)
                    entries << folder + QStringLiteral("Episode %1.mf2").arg(m);
            }
        }
        ParlaTest::WriteLibraryTree(lib, entries);
    }
};

// The static is built on the first call, before any timed loop, so writing the tree is never
// measured and all three benchmarks scan the same files.
SLibrary& Library()
{
    static SLibrary library;
    return library;
}

void BM_LoadLibrary(benchmark::State& state)
{
    const QString lib = Library().lib;
    for (auto _ : state) {
        // A fresh manager each iteration, so each scan starts empty; building and destroying it
        // are timed too.
        NmMtrlMgr::CMtrlMgr mgr;
        // The extension is set before AddLib and matches the ".mf2" entries written above; the
        // check then expects all 5000 to be counted.
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        if (mgr.AddLib(lib) != 0 || NmMtrlMgr::CMtrlMgrUtils::GetMgrTotalMtrlCount(&mgr) != 5000)
            state.SkipWithError("library not loaded whole");
    }
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_LoadLibraryIntoExplorerModel(benchmark::State& state)
{
    const QString lib = Library().lib;
    for (auto _ : state) {
        NmMtrlMgr::CMtrlMgr mgr;
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        mgr.AddLib(lib);
        NmMtrlMgr::UiListTree::TListAllTreeModel model;
        model.SetMtrlMgr(&mgr);
        model.Reload();
        // The last material written (t = 9, s = 18, m = 24), named without its extension; the
        // check expects its open path to have 4 entries.
        model.SetCurMtrl(lib + QStringLiteral("/Series 9/Season.18/Episode 24"));
        if (model.OpenPath().size() != 4)
            state.SkipWithError("open material not found");
    }
}
BENCHMARK(BM_LoadLibraryIntoExplorerModel)->Unit(benchmark::kMillisecond);

void BM_RawWalkSameTree(benchmark::State& state)
{
    const QString lib = Library().lib;
    for (auto _ : state) {
        int files = 0;
        // Folders are counted along with files, and nothing is opened or parsed, which gives the
        // floor the manager's scan is compared with.
        QDirIterator it(lib, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++files;
        }
        // Keeps the count alive so the walk is not optimized away.
        benchmark::DoNotOptimize(files);
    }
}
BENCHMARK(BM_RawWalkSameTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
