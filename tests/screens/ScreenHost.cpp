// Shows one of the program's windows on a fixture library or material and saves a picture of it,
// so a person can look at what the program shows (scripts/screenshot runs it under Xvfb).
//   screenhost <scene> <out.png> [width height]
#include "foundation/app/AppDirs.h"
#include "shell/library/ListAllWidget.h"
#include "shell/library/MtrlMgr.h"
#include "support/LibraryTreeWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// Everything a scene makes lives until the picture is taken.
struct SScene {
    std::unique_ptr<QWidget> m_pWidget;
    std::vector<std::shared_ptr<void>> m_Keep;
};

// A library in several scripts and depths, as a learner's library looks.
QString WriteFixtureLibrary(const QString& aRoot)
{
    const QString lib = aRoot + QStringLiteral("/materials");
    ParlaTest::WriteLibraryTree(lib, {
        QStringLiteral("Films/Amélie (2001).mf2"),
        QStringLiteral("Films/The Third Man.mf2"),
        QStringLiteral("Films/千と千尋の神隠し.mf2"),
        QStringLiteral("Series/Season 1/Episode 01.mf2"),
        QStringLiteral("Series/Season 1/Episode 02.mf2"),
        QStringLiteral("Series/Season 2/"),
        QStringLiteral("Audio books/Der Prozess — Kapitel 1.mf2"),
        QStringLiteral("Short dialogue.mf2"),
    });
    return lib;
}

SScene Explorer(const QString& aRoot)
{
    SScene scene;
    auto mgr = std::make_shared<NmMtrlMgr::CMtrlMgr>();
    mgr->SetMtrlExt(QStringLiteral("mf2"));
    mgr->AddLib(WriteFixtureLibrary(aRoot));
    auto* widget = new NmMtrlMgr::UiListTree::TListAllWidget();
    widget->SetMtrlMgr(mgr.get());
    widget->Reload();
    widget->ExpandDefault();
    widget->SetCurMtrl(aRoot + QStringLiteral("/materials/Films/The Third Man"));
    scene.m_pWidget.reset(widget);
    scene.m_Keep.push_back(mgr);
    return scene;
}

const std::map<QString, std::function<SScene(const QString&)>> kScenes = {
    {QStringLiteral("explorer"), Explorer},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || kScenes.count(QString::fromUtf8(argv[1])) == 0) {
        std::fprintf(stderr, "usage: screenhost <scene> <out.png> [width height]\nscenes:");
        for (const auto& s : kScenes)
            std::fprintf(stderr, " %s", qPrintable(s.first));
        std::fprintf(stderr, "\n");
        return 2;
    }
    const int width = argc > 4 ? std::atoi(argv[3]) : 360;
    const int height = argc > 4 ? std::atoi(argv[4]) : 480;

    // The program folder of the build lends its pictures; everything else is made here.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    QFile::link(QStringLiteral(PARLA_PROGRAM_DIR "images"), root.filePath(QStringLiteral("images")));
    SetAppDirs(root.path());

    SScene scene = kScenes.at(QString::fromUtf8(argv[1]))(root.path());
    QWidget* widget = scene.m_pWidget.get();
    widget->resize(width, height);
    widget->show();
    const QString out = QString::fromUtf8(argv[2]);
    int rc = 1;
    // Some events (layouts, icon loads) come after the first show.
    QTimer::singleShot(500, [&] {
        rc = widget->grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return rc;
}
