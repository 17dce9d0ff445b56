// Where the learner waits longest in the update wizard: a folder tree of 100 old materials of 2000
// dialogues each (with history and a 24 MiB audio file, about 100 minutes of speech-quality
// Ogg Vorbis) converted into a library folder on the same disk by the converting page.
// Reference: copying the same audio files alone, as the page copies them. Both run in each
// iteration, in alternating order, so that the disk's and the page cache's state is shared
// fairly; "ratio" is the conversion's total time over the copy's.
#include "mtrlmake/update/UpdateConvertPage.h"
#include "mtrlmake/update/UpdateMtrlListing.h"
#include "shell/library/MtrlMgr.h"
#include "support/BenchMaterial.h"
#include "support/MtrlV1Samples.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWizard>

#include <chrono>
#include <memory>

namespace {

using NmMtrlMake::NmUpdate::CUpdateMtrlListing;
using NmMtrlMake::NmUpdate::kUpdState_AllDone;
using NmMtrlMake::NmUpdate::TUpdateConvertPage;

constexpr int kMtrlCount = 100;
constexpr int kMtrlsPerFolder = 10;
constexpr int kDilgCount = 2000;
constexpr qint64 kAudioBytes = qint64(24) << 20;

QString RelPath(int aIndx)
{
    return QStringLiteral("Course %1/Lesson %2").arg(aIndx / kMtrlsPerFolder).arg(aIndx, 3, 10, QLatin1Char('0'));
}

// The old folder tree, written once per process outside any timing.
struct SOldFolder {
    QTemporaryDir dir{ParlaTest::BenchDiskDir() + QStringLiteral("/v1folder-XXXXXX")};
    QString old;
    bool ok = false;

    SOldFolder()
    {
        old = dir.filePath(QStringLiteral("old"));
        std::vector<ParlaTest::SMtfTxtDilg> dilgs(kDilgCount);
        for (int i = 0; i < kDilgCount; ++i) {
            dilgs[i].indx = int16_t(i);
            dilgs[i].beginMs = i * 3000 + 200;
            dilgs[i].endMs = i * 3000 + 2400;
            dilgs[i].orig = QStringLiteral("Line %1 of the target language, of typical length.").arg(i);
            dilgs[i].tran = QStringLiteral("Zeile %1 in der Muttersprache, \u00fcblich lang.").arg(i);
        }
        const QByteArray mtf = ParlaTest::MtfTxtBytes(dilgs);
        const QByteArray mha = ParlaTest::MhaBytes(ParlaTest::SampleMha(kDilgCount));
        QByteArray audio(int(kAudioBytes), Qt::Uninitialized);
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32*>(audio.data()), audio.size() / int(sizeof(quint32)));
        ok = true;
        for (int m = 0; m < kMtrlCount && ok; ++m) {
            const QString base = old + QLatin1Char('/') + RelPath(m);
            QDir().mkpath(QFileInfo(base).path());
            ok = ParlaTest::WriteAll(base + QStringLiteral(".mtf"), mtf) &&
                 ParlaTest::WriteAll(base + QStringLiteral(".mha"), mha) &&
                 ParlaTest::WriteAll(base + QStringLiteral(".ogg"), audio);
        }
    }
};

SOldFolder& OldFolder()
{
    static SOldFolder folder;
    return folder;
}

// What the output page hands the converting page.
class TFieldsPage : public QWizardPage {
public:
    explicit TFieldsPage(const QString& aLibDir)
    {
        auto* out2Lib = new QCheckBox(this);
        out2Lib->setChecked(true);
        registerField(QStringLiteral("bOut2Lib"), out2Lib);
        registerField(QStringLiteral("strSelLibDir"), new QLineEdit(aLibDir, this));
    }
};

// The converting page in a wizard, on the listing of the whole old folder.
struct SConvertHost {
    CUpdateMtrlListing listing;
    QWizard wizard;
    TUpdateConvertPage* page;
    std::unique_ptr<NmMtrlMgr::CMtrlMgr> mgr;
    QString libDir;

    explicit SConvertHost(const QString& aLibDir) : libDir(aLibDir)
    {
        int added = 0;
        listing.AddMtrlDir(OldFolder().old, &added);
        page = new TUpdateConvertPage(&listing);
        wizard.addPage(new TFieldsPage(aLibDir));
        wizard.addPage(page);
        wizard.restart();
        wizard.next();
    }

    // An empty library folder and a fresh library manager over it.
    void Reset()
    {
        QDir(libDir).removeRecursively();
        QDir().mkpath(libDir);
        mgr = std::make_unique<NmMtrlMgr::CMtrlMgr>();
        mgr->SetMtrlExt(QStringLiteral("mf2"));
        mgr->AddLib(libDir);
        page->SetMtrlMgr(mgr.get());
    }
};

bool CopyAudioAlone(const QString& aDstRoot)
{
    for (int m = 0; m < kMtrlCount; ++m) {
        const QString dst = aDstRoot + QLatin1Char('/') + RelPath(m) + QStringLiteral(".ogg");
        QDir().mkpath(QFileInfo(dst).path());
        if (!QFile::copy(OldFolder().old + QLatin1Char('/') + RelPath(m) + QStringLiteral(".ogg"), dst))
            return false;
    }
    return true;
}

double Seconds(std::chrono::steady_clock::time_point aStart)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
}

// The page's steps back to back: the work of the run without the 50 ms pauses between steps.
void BM_UpdateFolderAgainstCopyingItsAudio(benchmark::State& state)
{
    if (!OldFolder().ok) {
        state.SkipWithError("fixture");
        return;
    }
    SConvertHost host(OldFolder().dir.filePath(QStringLiteral("lib")));
    const QString copyDir = OldFolder().dir.filePath(QStringLiteral("copy"));
    if (host.listing.Count() != kMtrlCount) {
        state.SkipWithError("listing");
        return;
    }
    double convertTotal = 0;
    double copyTotal = 0;
    int64_t round = 0;
    for (auto _ : state) {
        host.Reset();
        QDir(copyDir).removeRecursively();
        double convert = 0;
        double copy = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            if ((pass == 0) == (round % 2 == 0)) {
                host.page->mBttnStart_clicked();
                while (host.page->State() != kUpdState_AllDone)
                    host.page->mTimerCtrl_Tick();
                convert = Seconds(start);
                if (!host.page->FailedMtrls().isEmpty())
                    state.SkipWithError("a conversion failed");
            } else {
                if (!CopyAudioAlone(copyDir))
                    state.SkipWithError("copy failed");
                copy = Seconds(start);
            }
        }
        ++round;
        convertTotal += convert;
        copyTotal += copy;
        state.SetIterationTime(convert);
    }
    state.counters["copy_s"] = benchmark::Counter(copyTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = copyTotal > 0 ? convertTotal / copyTotal : 0;
    host.Reset();
    QDir(copyDir).removeRecursively();
}
BENCHMARK(BM_UpdateFolderAgainstCopyingItsAudio)->UseManualTime()->Iterations(6)->Unit(benchmark::kSecond);

// The run as the learner sees it: Start clicked, the page's timer pacing one step per tick.
void BM_UpdateFolderAsPaced(benchmark::State& state)
{
    if (!OldFolder().ok) {
        state.SkipWithError("fixture");
        return;
    }
    SConvertHost host(OldFolder().dir.filePath(QStringLiteral("lib")));
    for (auto _ : state) {
        state.PauseTiming();
        host.Reset();
        state.ResumeTiming();
        host.page->mBttnStart_clicked();
        while (host.page->State() != kUpdState_AllDone)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    host.Reset();
}
BENCHMARK(BM_UpdateFolderAsPaced)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
