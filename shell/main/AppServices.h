#pragma once
// The process-wide services around the main window: folders, translations, hotkeys, the debug
// log, the engines, difficulty colours and style are set up before the window is built and torn
// down, in a fixed order, after it is gone. The audio engine alone is loaded later, by the
// window once it has been painted: its loading would otherwise hold up that first picture.
#include <QString>

class QApplication;
class QTranslator;

namespace UIMain {

// The program folder of an executable in aAppDirPath (as applicationDirPath gives it): "/"
// separators and a trailing "/".
QString ProgramFolder(const QString& aAppDirPath);

// Everything from the folders to the style, for the program folder aProgDir. The translators
// are installed into aApp and must outlive it being used. Nothing here stops the start-up: a
// folder, translation, engine or style that is missing is logged or reported and skipped.
void StartServices(QApplication& aApp, const QString& aProgDir, QTranslator& aSysTranslator,
                   QTranslator& aAppTranslator);

// Loads the audio engine of the program folder unless it is loaded already. A failure is
// reported as a missing engine is everywhere, and the program goes on without sound.
void StartAudioEngine();

// After the main window is deleted: the engines in their unload order, then the debug log.
void StopServices();

} // namespace UIMain
