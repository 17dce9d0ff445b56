// The program's entry: the services, the main window shown maximized, the event loop, and the
// teardown in the reverse order once the window is gone.
#include "shell/main/AppServices.h"
#include "shell/main/FirstPaint.h"
#include "shell/main/FontPreload.h"
#include "shell/main/FormMain.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[])
{
    UIMain::CFontPreload fonts;
    QApplication app(argc, argv);
    fonts.AppStarted();
    QTranslator sysTranslator;
    QTranslator appTranslator;
    UIMain::StartServices(app, UIMain::ProgramFolder(QCoreApplication::applicationDirPath()), sysTranslator,
                          appTranslator);

    fonts.WaitConfig();
    auto* form = new UIMain::TFormMain();
    // Start-up is timed from outside up to this line (the start-up benchmark asks for it).
    if (qEnvironmentVariableIsSet("PARLAVISTA_TELL_FIRST_PAINT")) {
        UIMain::AfterFirstPaint(form, [] {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
        });
    }
    form->showMaximized();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const int result = app.exec();

    delete form;
    fonts.Finish();
    UIMain::StopServices();
    return result;
}
