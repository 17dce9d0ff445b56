/*
 * Keeps the three root folders in globals and builds every other folder and file path by appending
 * a fixed name to one of them. SetAppDirs must run first. Before it, the roots are empty and the
 * getters return bare relative names such as "tmp/".
 */
#include "foundation/app/AppDirs.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"
#include "foundation/files/StrConv.h"

#include <QDir>

QString g_AppDir;
QString g_UsrDataDir;
QString g_EngineDir;

void SetAppDirs(const QString& aDir)
{
    g_AppDir = aDir;
    g_UsrDataDir = aDir;
    g_EngineDir = aDir;
    CreateAppDirs();
}

int CreateAppDirs()
{
    CheckCreateDir(g_AppDir);
    CheckCreateDir(g_UsrDataDir);
    CheckCreateDir(g_EngineDir);
    // CheckCreateDir normalises its argument in place, so the roots above are stored normalised.
    // The derived folders are normalised only in this local copy, and GetMtrlDir still returns its
    // text without a trailing separator.
    QString dir = GetOutputDir();
    CheckCreateDir(dir);
    dir = GetMtrlDir();
    CheckCreateDir(dir);
    dir = GetTmpDir();
    CheckCreateDir(dir);
    return 0;
}

int CheckCreateDir(QString& aDir)
{
    ToBackSlash(aDir);
    AppendBackSlash(aDir);
    // QDir::mkpath also creates missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(aDir)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 4, "mkpath(aDir(%s) error.\n", QStr2Str(aDir).c_str());
    }
    return 0;
}

QString GetAppDir() { return g_AppDir; }

QString GetEngineDir() { return g_EngineDir; }

QString GetImagesDir() { return g_AppDir + QLatin1String("images/"); }

QString GetMtrlDir() { return g_AppDir + QLatin1String("materials"); }

QString GetTmpDir() { return g_AppDir + QLatin1String("tmp/"); }

QString GetOutputDir() { return g_AppDir + QLatin1String("output/"); }

QString GetAudioDllPath() { return g_EngineDir + QLatin1String("AuralDeck.so"); }

QString GetConvertDllPath() { return g_EngineDir + QLatin1String("TranscodeKit.so"); }

QString GetTxtSubDllPath() { return g_AppDir + QLatin1String("CaptionFeed.so"); }

QString GetVobSubDllPath() { return g_AppDir + QLatin1String("DiscCaption.so"); }

QString GetUsrInfoPath() { return g_UsrDataDir + QLatin1String("UsrInfo.mgr"); }

QString GetSettingPath(const QString& aExt) { return g_UsrDataDir + QLatin1String("Setting.") + aExt; }
