#pragma once
// Helpers for driving the creation wizards offscreen: the engines they load from the program
// folder, and answers to their file dialogs.
#include <QString>
#include <QStringList>

#include <functional>

namespace ParlaTest {

// Points the conversion, text-subtitle and VobSub engine wrappers at the program folder's
// libraries and loads the audio engine. True when the audio engine is up.
bool SetUpCreationEngines();
// Loads the conversion, text-subtitle and VobSub engines now rather than on first use: for a
// test that runs a wizard as another user (RunUnprivileged), whose build tree that user may not
// enter, as a program's own folder always is. True when all three loaded.
bool LoadCreationEngines();
void TearDownCreationEngines();

// Runs `open`, which shows a modal file dialog, and answers that dialog with `files` (all in one
// folder; several are typed as a quoted list), or cancels it for an empty list. The folder the
// dialog opened in goes to *aOpenedIn when given. True when a dialog came.
bool AnswerFileDialog(const QStringList& files, const std::function<void()>& open, QString* aOpenedIn = nullptr);

} // namespace ParlaTest
