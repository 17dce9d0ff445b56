// Where the learner waits longest in the update wizard: a folder tree of 100 old materials of 2000
// dialogues each (with history and a 24 MiB audio file, about 100 minutes of speech-quality
// Ogg Vorbis) converted into a library folder on the same disk by the converting page.
// References: copying the same audio files alone, as the page copies them (QFile::copy, which
// syncs each new file's data before giving it its name), and as cp copies them (no sync).
// "ratio" is the conversion's time over the synced copy's, "ratio_nosync" over the plain
// copy's, each as min/median/max of the iterations.
#include "mtrlmake/update/UpdateConvertPage.h"
#include "mtrlmake/update/UpdateMtrlListing.h"
#include "mtrlmgr/MtrlMgr.h"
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

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using NmMtrlMake::NmUpdate::CUpdateMtrlListing;
using NmMtrlMake::NmUpdate::kUpdState_AllDone;
using NmMtrlMake::NmUpdate::kUpdState_CopyAudio;
using NmMtrlMake::NmUpdate::kUpdState_StartMtrl;
using NmMtrlMake::NmUpdate::kUpdState_UpdateMtrl;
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
        const QByteArray mtf = ParlaTest::MtfTxtBytes(ParlaTest::TypicalV1TextDilgs(kDilgCount));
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

// The audio of old material aIndx copied to the same place under aDstRoot, as the page copies it.
bool CopyAudioAlone(const QString& aDstRoot, int aIndx)
{
    const QString dst = aDstRoot + QLatin1Char('/') + RelPath(aIndx) + QStringLiteral(".ogg");
    QDir().mkpath(QFileInfo(dst).path());
    return QFile::copy(OldFolder().old + QLatin1Char('/') + RelPath(aIndx) + QStringLiteral(".ogg"), dst);
}

// As cp copies a file: the kernel copies the bytes, nothing is synced.
bool PlainCopy(const QString& aSrc, const QString& aDst)
{
    const int in = ::open(QFile::encodeName(aSrc).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(QFile::encodeName(aDst).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    while (ok) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        ok = n >= 0;
        if (n <= 0)
            break;
    }
    ::close(in);
    return out >= 0 && ::close(out) == 0 && ok;
}

bool CopyAudioPlainly(const QString& aDstRoot)
{
    for (int m = 0; m < kMtrlCount; ++m) {
        const QString dst = aDstRoot + QLatin1Char('/') + RelPath(m) + QStringLiteral(".ogg");
        QDir().mkpath(QFileInfo(dst).path());
        if (!PlainCopy(OldFolder().old + QLatin1Char('/') + RelPath(m) + QStringLiteral(".ogg"), dst))
            return false;
    }
    return true;
}

// Writes out whatever the last pass left in the page cache, outside any timing: the plain copy
// returns with its data still to be written, which would otherwise slow down the next pass.
void SettleDisk()
{
    const int fd = ::open(QFile::encodeName(OldFolder().dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

double Seconds(std::chrono::steady_clock::time_point aStart)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
}

struct SSpread {
    std::vector<double> m_Values;

    void Report(benchmark::State& aState, const std::string& aName)
    {
        if (m_Values.empty())
            return;
        std::sort(m_Values.begin(), m_Values.end());
        aState.counters[aName + "_min"] = m_Values.front();
        aState.counters[aName + "_med"] = m_Values[m_Values.size() / 2];
        aState.counters[aName + "_max"] = m_Values.back();
    }
};

// The page's steps back to back: the work of the run without the 50 ms pauses between steps.
// The disk is shared with other work whose load drifts within seconds: each material's
// conversion is paired with one synced audio copy right before or after it, in alternating
// order, and the iteration's ratio is over the sums. The plain copies run as one pass after.
void BM_UpdateFolderAgainstCopyingItsAudio(benchmark::State& state)
{
    if (!OldFolder().ok) {
        state.SkipWithError("fixture");
        return;
    }
    SConvertHost host(OldFolder().dir.filePath(QStringLiteral("lib")));
    const QString copyDir = OldFolder().dir.filePath(QStringLiteral("copy"));
    const QString plainDir = OldFolder().dir.filePath(QStringLiteral("plain"));
    if (host.listing.Count() != kMtrlCount) {
        state.SkipWithError("listing");
        return;
    }
    SSpread ratios;
    SSpread plainRatios;
    SSpread converts;
    SSpread copies;
    SSpread plainCopies;
    SSpread stepCopies;
    SSpread stepUpdates;
    SSpread stepOthers;
    for (auto _ : state) {
        host.Reset();
        QDir(copyDir).removeRecursively();
        QDir(plainDir).removeRecursively();
        SettleDisk();
        double convert = 0;
        double copy = 0;
        double stepCopy = 0; // the page's own steps: its audio copy, the conversion, the rest
        double stepUpdate = 0;
        double stepOther = 0;
        const auto copyOne = [&](int aIndx) {
            const auto start = std::chrono::steady_clock::now();
            if (!CopyAudioAlone(copyDir, aIndx))
                state.SkipWithError("copy failed");
            copy += Seconds(start);
        };
        auto start = std::chrono::steady_clock::now();
        host.page->mBttnStart_clicked();
        convert += Seconds(start);
        for (int m = 0; host.page->State() != kUpdState_AllDone; ++m) {
            if (m % 2 == 0)
                copyOne(m);
            do {
                const int step = host.page->State();
                start = std::chrono::steady_clock::now();
                host.page->mTimerCtrl_Tick();
                const double took = Seconds(start);
                convert += took;
                (step == kUpdState_CopyAudio    ? stepCopy
                 : step == kUpdState_UpdateMtrl ? stepUpdate
                                                : stepOther) += took;
            } while (host.page->State() != kUpdState_StartMtrl && host.page->State() != kUpdState_AllDone);
            if (m % 2 == 1)
                copyOne(m);
        }
        if (!host.page->FailedMtrls().isEmpty())
            state.SkipWithError("a conversion failed");
        SettleDisk();
        start = std::chrono::steady_clock::now();
        if (!CopyAudioPlainly(plainDir))
            state.SkipWithError("plain copy failed");
        const double plain = Seconds(start);
        stepCopies.m_Values.push_back(stepCopy);
        stepUpdates.m_Values.push_back(stepUpdate);
        stepOthers.m_Values.push_back(stepOther);
        converts.m_Values.push_back(convert);
        copies.m_Values.push_back(copy);
        plainCopies.m_Values.push_back(plain);
        ratios.m_Values.push_back(convert / copy);
        plainRatios.m_Values.push_back(convert / plain);
        state.SetIterationTime(convert);
    }
    ratios.Report(state, "ratio");
    plainRatios.Report(state, "ratio_nosync");
    converts.Report(state, "convert_s");
    copies.Report(state, "copy_s");
    plainCopies.Report(state, "copy_nosync_s");
    stepCopies.Report(state, "step_copy_s");
    stepUpdates.Report(state, "step_update_s");
    stepOthers.Report(state, "step_other_s");
    host.Reset();
    QDir(copyDir).removeRecursively();
    QDir(plainDir).removeRecursively();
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
