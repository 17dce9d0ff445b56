/*
 * Prepares the creation engines for wizard tests and answers wizard file dialogs.
 * SetUpCreationEngines sets the library paths and starts the audio engine. LoadCreationEngines
 * optionally loads the other three at once. TearDownCreationEngines undoes both. AnswerFileDialog
 * polls with a timer while a caller's action shows the modal dialog, then fills it in and accepts
 * or cancels it.
 */
#include "support/WizardDriver.h"

#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/MsgBoxWatcher.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace ParlaTest {

namespace {
// The pointer aliases the QString's own UTF-16 buffer, so it is valid only while that string
// lives.
const char16_t* U16(const QString& aText) { return reinterpret_cast<const char16_t*>(aText.utf16()); }
} // namespace

bool SetUpCreationEngines()
{
    EnsureGuiApp();
    // The statics keep the paths handed to SetDllPath alive for the whole run. PARLA_PROGRAM_DIR
    // is joined directly to file names, so it must end in a separator.
    static const QString dir = QString::fromUtf8(PARLA_PROGRAM_DIR);
    static const QString convert = dir + "TranscodeKit.so";
    static const QString txtSub = dir + "CaptionFeed.so";
    static const QString vobSub = dir + "DiscCaption.so";
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(U16(convert));
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(U16(txtSub));
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(U16(vobSub));
    // Only the audio engine is started here; Initialize returns 0 on success.
    return NmDll::NmAudioDll::CAudioDllWrapper::Initialize((dir + "AuralDeck.so").toUtf8().constData()) == 0;
}

bool LoadCreationEngines()
{
    // A negative LoadDll result is a failure; && stops at the first engine that fails to load.
    return NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll() >= 0 &&
           NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::LoadDll() >= 0 &&
           NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::LoadDll() >= 0;
}

// The three wrapped engines are unloaded before the audio engine is uninitialized, the reverse of
// set-up.
void TearDownCreationEngines()
{
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
    NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
}

bool AnswerFileDialog(const QStringList& files, const std::function<void()>& open, QString* aOpenedIn)
{
    bool came = false;
    // The timer fires inside the modal dialog's own event loop while open() is blocked, so it can
    // see and answer the dialog.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || came)
            return;
        // `came` makes the first visible dialog the only one answered; later ticks leave any other
        // dialog alone.
        came = true;
        if (aOpenedIn)
            *aOpenedIn = dialog->directory().absolutePath();
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(files.first()).absolutePath());
        QString typed;
        // One file is typed as its bare name; several become "a.srt" "b.srt" with a trailing
        // space. All names are taken relative to the first file's folder.
        if (files.size() == 1) {
            typed = QFileInfo(files.first()).fileName();
        } else {
            for (const QString& file : files)
                typed += QLatin1Char('"') + QFileInfo(file).fileName() + QStringLiteral("\" ");
        }
        // "fileNameEdit" is the name edit of Qt's widget-based file dialog; when no such child is
        // found the name is not typed and the dialog is accepted as it stands.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer.start();
    open();
    // Stopped once the dialog's loop has returned; the result reports that a dialog came, whether
    // it was accepted or cancelled.
    timer.stop();
    return came;
}

} // namespace ParlaTest
