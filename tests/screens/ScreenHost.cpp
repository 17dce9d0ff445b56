// Shows one of the program's windows on a fixture library or material and saves a picture of it,
// so a person can look at what the program shows (scripts/screenshot runs it under Xvfb).
//   screenhost <scene> <out.png> [width height]
// The scenes are registered by the *Scenes.cpp files beside this one.
#include "SceneRegistry.h"

#include "foundation/app/AppDirs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace ParlaScreens {

std::map<QString, SSceneEntry>& Scenes()
{
    static std::map<QString, SSceneEntry> scenes;
    return scenes;
}

CSceneRegistration::CSceneRegistration(const char* aName, SceneMaker aMake, int aWidth, int aHeight)
{
    Scenes()[QString::fromUtf8(aName)] = SSceneEntry{std::move(aMake), aWidth, aHeight};
}

} // namespace ParlaScreens

int main(int argc, char** argv)
{
    using namespace ParlaScreens;
    QApplication app(argc, argv);
    if (argc < 3 || Scenes().count(QString::fromUtf8(argv[1])) == 0) {
        std::fprintf(stderr, "usage: screenhost <scene> <out.png> [width height]\nscenes:");
        for (const auto& s : Scenes())
            std::fprintf(stderr, " %s", qPrintable(s.first));
        std::fprintf(stderr, "\n");
        return 2;
    }
    const SSceneEntry& entry = Scenes().at(QString::fromUtf8(argv[1]));
    const int width = argc > 4 ? std::atoi(argv[3]) : entry.m_Width;
    const int height = argc > 4 ? std::atoi(argv[4]) : entry.m_Height;

    // The program folder of the build lends its pictures; everything else is made here.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    QFile::link(QStringLiteral(PARLA_PROGRAM_DIR "images"), root.filePath(QStringLiteral("images")));
    SetAppDirs(root.path());

    SScene scene = entry.m_Make(root.path());
    QWidget* widget = scene.m_pWidget.get();
    if (width > 0 && height > 0)
        widget->resize(width, height);
    widget->show();
    const QString out = QString::fromUtf8(argv[2]);
    int rc = 1;
    // Some events (layouts, icon loads) come after the first show.
    QTimer::singleShot(500, [&] {
        rc = widget->grab().save(out) ? 0 : 1;
        // exit(), not quit(): quit() closes the windows, and the main window would ask first.
        app.exit(rc);
    });
    app.exec();
    return rc;
}
