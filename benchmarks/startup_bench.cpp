// Where the learner waits when the program starts: from the services to the main window shown
// and painted and, after its first paint, the first of a library of 1000 materials in 50 folders
// opened in the last mode. Each run starts in a fresh copy of the assembled program folder's engines and
// pictures, so the user records and settings are those of a first start. The same as whole
// processes, from the spawn to the first paint, against a bare Qt program showing an empty main
// window, the two started in turn. And when a material is opened from the explorer: a
// 5000-dialogue material in intensive listening, from the double click to the painted script.
#include "shell/main/AppServices.h"
#include "shell/main/FormMain.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/LibraryTreeWriter.h"
#include "support/ProcessTiming.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The program folder without its user data: executable's neighbours (engines, pictures, help).
bool CopyProgramFolder(const QString& aFrom, const QString& aTo)
{
    QDirIterator it(aFrom, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(aFrom).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(aTo + QLatin1Char('/') + rel);
        } else if (!QFile::copy(path, aTo + QLatin1Char('/') + rel)) {
            return false;
        }
    }
    return true;
}

void BM_StartToShownWindow(benchmark::State& state)
{
    QTemporaryDir dir(ParlaTest::BenchDir() + QStringLiteral("/startupbench-XXXXXX"));
    const QString prog = dir.filePath(QStringLiteral("program/"));
    if (!CopyProgramFolder(QStringLiteral(PARLA_PROGRAM_DIR), prog)) {
        state.SkipWithError("cannot copy the program folder");
        return;
    }
    QStringList entries;
    for (int f = 0; f < 50; ++f) {
        for (int m = 0; m < 20; ++m)
            entries << QStringLiteral("Folder %1/Material %2.mf2").arg(f).arg(m);
    }
    // The first material, opened at start-up, has its audio: ten seconds of Ogg.
    if (!ParlaTest::WriteLibraryTree(prog + QStringLiteral("materials"), entries) ||
        !ParlaTest::MakeWithFfmpeg(prog + QStringLiteral("materials/Folder 0/Material 0.ogg"),
                                   {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                    QStringLiteral("sine=frequency=440:duration=10"), QStringLiteral("-c:a"),
                                    QStringLiteral("libvorbis")})) {
        state.SkipWithError("cannot write the library");
        return;
    }
    for (auto _ : state) {
        QTranslator sysTranslator;
        QTranslator appTranslator;
        UIMain::StartServices(*qApp, prog, sysTranslator, appTranslator);
        auto form = std::make_unique<UIMain::TFormMain>();
        // The start-up tips would wait for the learner.
        form->Setting()->GetGlbl()->SetShowTips(false);
        form->showMaximized();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            state.SkipWithError("the window was never shown");
            break;
        }
        // The material and the audio engine follow the first paint.
        if (!QTest::qWaitFor([&] { return form->MtrlInfo()->IsMtrlLoaded(); }, 10000)) {
            state.SkipWithError("the first material never opened");
            break;
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.reset();
        UIMain::StopServices();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The program folder for whole-process starts: with aMaterials materials, the first with audio.
// Every start is killed after its first paint, so none saves anything and each is a first start.
bool PrepareProgramFolder(const QString& aProg, int aMaterials)
{
    if (!CopyProgramFolder(QStringLiteral(PARLA_PROGRAM_DIR), aProg))
        return false;
    if (aMaterials == 0)
        return true;
    QStringList entries;
    for (int m = 0; m < aMaterials; ++m)
        entries << QStringLiteral("Folder %1/Material %2.mf2").arg(m / 20).arg(m % 20);
    return ParlaTest::WriteLibraryTree(aProg + QStringLiteral("materials"), entries) &&
           ParlaTest::MakeWithFfmpeg(aProg + QStringLiteral("materials/Folder 0/Material 0.ogg"),
                                     {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                      QStringLiteral("sine=frequency=440:duration=10"), QStringLiteral("-c:a"),
                                      QStringLiteral("libvorbis")});
}

// Each iteration starts the program and the bare Qt window once, in turns of order; the time of
// an iteration is the program's. "vs_bare_*": the program's wall time from the spawn to its first
// paint over the bare window's in the same pair; "cpu_vs_bare": the same for the CPU time of the
// two processes up to the kill just after the first paint (all their threads).
void BM_ProcessStartVsBareQtWindow(benchmark::State& state)
{
    QTemporaryDir dir(ParlaTest::BenchDir() + QStringLiteral("/startupproc-XXXXXX"));
    const QString prog = dir.filePath(QStringLiteral("program/"));
    if (!PrepareProgramFolder(prog, int(state.range(0)))) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    const QStringList program = {prog + QStringLiteral("Parlavista")};
    const QStringList bare = {QStringLiteral(PARLA_BARE_QT_WINDOW)};
    const QStringList env = {QStringLiteral("PARLAVISTA_TELL_FIRST_PAINT=1")};
    const QByteArray line("first paint");
    // Once each untimed, so both start from a warm file cache.
    if (!ParlaTest::TimeProcess(program, env, line, 60000).ok || !ParlaTest::TimeProcess(bare, {}, line, 60000).ok) {
        state.SkipWithError("a start never reached its first paint");
        return;
    }
    std::vector<double> ratios, cpuRatios, programMs, bareMs;
    int turn = 0;
    for (auto _ : state) {
        ParlaTest::SProcessTime p, b;
        if (turn++ % 2 == 0) {
            p = ParlaTest::TimeProcess(program, env, line, 60000);
            b = ParlaTest::TimeProcess(bare, {}, line, 60000);
        } else {
            b = ParlaTest::TimeProcess(bare, {}, line, 60000);
            p = ParlaTest::TimeProcess(program, env, line, 60000);
        }
        if (!p.ok || !b.ok) {
            state.SkipWithError("a start never reached its first paint");
            return;
        }
        state.SetIterationTime(p.wallSec);
        ratios.push_back(p.wallSec / b.wallSec);
        cpuRatios.push_back(p.cpuSec / b.cpuSec);
        programMs.push_back(p.wallSec * 1000);
        bareMs.push_back(b.wallSec * 1000);
    }
    const ParlaTest::SSpread r = ParlaTest::Spread(ratios);
    state.counters["vs_bare_min"] = r.min;
    state.counters["vs_bare_median"] = r.median;
    state.counters["vs_bare_max"] = r.max;
    state.counters["cpu_vs_bare_median"] = ParlaTest::Spread(cpuRatios).median;
    state.counters["program_ms_median"] = ParlaTest::Spread(programMs).median;
    state.counters["bare_ms_median"] = ParlaTest::Spread(bareMs).median;
}
BENCHMARK(BM_ProcessStartVsBareQtWindow)
    ->ArgName("materials")
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// Ten seconds of Ogg for a material's audio.
bool WriteAudio(const QString& aPath)
{
    return ParlaTest::MakeWithFfmpeg(aPath, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                             QStringLiteral("sine=frequency=440:duration=10"), QStringLiteral("-c:a"),
                                             QStringLiteral("libvorbis")});
}

void BM_OpenLargeMaterialInIntensiveListening(benchmark::State& state)
{
    QTemporaryDir dir(ParlaTest::BenchDir() + QStringLiteral("/openbench-XXXXXX"));
    const QString prog = dir.filePath(QStringLiteral("program/"));
    const QString lib = prog + QStringLiteral("materials/");
    if (!CopyProgramFolder(QStringLiteral(PARLA_PROGRAM_DIR), prog) || !QDir().mkpath(lib) ||
        !ParlaTest::WriteAll(lib + QStringLiteral("Large.mf2"),
                             ParlaTest::Mf2FileBytes(ParlaTest::TypicalTextMaterial(5000, 50))) ||
        !ParlaTest::WriteAll(lib + QStringLiteral("Small.mf2"),
                             ParlaTest::Mf2FileBytes(ParlaTest::TypicalTextMaterial(10, 1))) ||
        !WriteAudio(lib + QStringLiteral("Large.ogg")) || !WriteAudio(lib + QStringLiteral("Small.ogg"))) {
        state.SkipWithError("cannot write the library");
        return;
    }
    QTranslator sysTranslator;
    QTranslator appTranslator;
    UIMain::StartServices(*qApp, prog, sysTranslator, appTranslator);
    auto form = std::make_unique<UIMain::TFormMain>();
    form->Setting()->GetGlbl()->SetShowTips(false);
    form->showMaximized();
    if (!QTest::qWaitForWindowExposed(form.get()))
        state.SkipWithError("the window was never shown");
    form->mBttnLrnMode_Click(kLrnMode_Listen);
    form->mMnplMtrlFrame_sigOpenNewMtrl(lib + QStringLiteral("Small"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form->mMnplMtrlFrame_sigOpenNewMtrl(lib + QStringLiteral("Large"));
        QCoreApplication::processEvents();
        form->repaint();
        state.PauseTiming();
        form->mMnplMtrlFrame_sigOpenNewMtrl(lib + QStringLiteral("Small"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    form.reset();
    UIMain::StopServices();
}
BENCHMARK(BM_OpenLargeMaterialInIntensiveListening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
