// Where the learner waits when the program starts: from the services to the main window shown
// and painted, with a library of 1000 materials in 50 folders, the first of them opened in the
// last mode. Each run starts in a fresh copy of the assembled program folder's engines and
// pictures, so the user records and settings are those of a first start.
#include "shell/main/AppServices.h"
#include "shell/main/FormMain.h"
#include "foundation/setting/Setting.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/LibraryTreeWriter.h"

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
