// Where the learner waits when the program starts: from the services to the main window shown
// and painted, with a library of 1000 materials in 50 folders, the first of them opened in the
// last mode. Each run starts in a fresh copy of the assembled program folder's engines and
// pictures, so the user records and settings are those of a first start. And when a material
// is opened from the explorer: a 5000-dialogue material in intensive listening, from the double
// click to the painted script.
#include "shell/main/AppServices.h"
#include "shell/main/FormMain.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/LrnMode.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/LibraryTreeWriter.h"
#include "support/Tools.h"
#include "support/QtBenchMain.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <benchmark/benchmark.h>

#include <memory>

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
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.reset();
        UIMain::StopServices();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
