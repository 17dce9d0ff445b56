/*
 * Starts and stops the program's process-wide services. StartServices runs in a fixed order: the
 * folders first, because the working folder, the translations and the log file are all found
 * through GetAppDir; then the hotkeys, the log and its banner, the engine library paths, the
 * difficulty colours and the style. StopServices unloads the engine libraries and closes the log.
 * StartAudioEngine is separate and does nothing once the audio library is loaded.
 */
#include "shell/main/AppServices.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "foundation/widgets/ErrMsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTranslator>

#include <ctime>

namespace UIMain {

namespace {

// Number of difficulty levels passed to InitDiffColors.
const int kDiffLevelCount = 6;

void LogBanner()
{
    g_DbgLogMain.LogRaw(2, NmDbg::kDbgCat_Main, "\n\n");
    // ctime_r needs a buffer of at least 26 bytes.
    char when[26] = {};
    const std::time_t now = std::time(nullptr);
    // On failure ctime_r returns null and the time line is left out.
    if (ctime_r(&now, when) != nullptr)
        g_DbgLogMain.LogRaw(2, NmDbg::kDbgCat_Main, "%s", when);
    DBG_LOG_AS("main", NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Main, 0, "Parlavista start!\n");
    DBG_LOG_AS("main", NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Main, 1, "Version:4.0\n");
}

void SetEnginePaths()
{
    const QString convert = GetConvertDllPath();
    const QString txtSub = GetTxtSubDllPath();
    const QString vobSub = GetVobSubDllPath();
    // The QString's 16-bit UTF-16 units are passed as char16_t without conversion.
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(convert.utf16()));
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(txtSub.utf16()));
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(vobSub.utf16()));
}

} // namespace

void StartAudioEngine()
{
    // Calling this again after a successful load does nothing.
    if (NmDll::NmAudioDll::CAudioDllWrapper::IsLoaded())
        return;
    // encodeName converts the path to the local file-system encoding.
    const QByteArray path = QFile::encodeName(GetAudioDllPath());
    const int result = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(path.constData());
    // A failed load was reported inside Initialize; the box shows only the engine's own codes.
    if (result != 0)
        ShowAudioErrMsgBox(result, QString(), nullptr);
}

// Example: "C:\Prog" gives "C:/Prog/", and "/opt/app/" stays as it is.
QString ProgramFolder(const QString& aAppDirPath)
{
    QString dir = QDir::fromNativeSeparators(aAppDirPath);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void StartServices(QApplication& aApp, const QString& aProgDir, QTranslator& aSysTranslator,
                   QTranslator& aAppTranslator)
{
    SetAppDirs(aProgDir);
    // Relative names (the help pages) resolve in the program folder, wherever it was started.
    QDir::setCurrent(GetAppDir());

    // If a translation file fails to load, its translator is not installed and the untranslated
    // texts stay.
    if (aSysTranslator.load(GetAppDir() + QStringLiteral("platsys_ch.qm")))
        aApp.installTranslator(&aSysTranslator);
    if (aAppTranslator.load(GetAppDir() + QStringLiteral("plat_ch.qm")))
        aApp.installTranslator(&aAppTranslator);

    g_HotKeyTable.Init();

    // The log file can only be opened after SetAppDirs, and the banner is written after it opens
    // so that it goes into the file.
    const QByteArray logPath = QFile::encodeName(GetAppDir() + QStringLiteral("appdbg.log"));
    g_DbgLogMain.OpenLogFile(logPath.constData());
    LogBanner();

    SetEnginePaths();
    InitDiffColors(kDiffLevelCount);

    // Only where the platform has it; otherwise the default style stays.
    if (QStyleFactory::keys().contains(QStringLiteral("windowsxp"), Qt::CaseInsensitive))
        aApp.setStyle(QStringLiteral("windowsxp"));
}

void StopServices()
{
    // The counterpart of StartServices and StartAudioEngine; the log is closed last, after the
    // libraries are unloaded.
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
    NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
    g_DbgLogMain.CloseLogFile();
}

} // namespace UIMain
