#pragma once
// The program's folders. The application, user-data and engine folders are one folder here,
// the executable's; every other folder and file of the program lies below it. Folder texts use
// "/" and end with "/" (the library root excepted).
#include <QString>

// Empty until SetAppDirs.
extern QString g_AppDir;     // translations, "appdbg.log", the folders below
extern QString g_UsrDataDir; // the user records file and the setting files
extern QString g_EngineDir;  // the engine libraries

// Makes aDir the three root folders, then creates every folder the program needs.
void SetAppDirs(const QString& aDir);
// Creates the root folders, "output", "materials" and "tmp" where missing. Always 0: a folder
// that cannot be made is logged and the program goes on.
int CreateAppDirs();
// Normalises aDir in place ("/" separators, a trailing "/") and creates it with its missing
// parents. Always 0; a failure is only logged.
int CheckCreateDir(QString& aDir);

QString GetAppDir();
QString GetEngineDir();
QString GetImagesDir(); // every window's icons
QString GetMtrlDir();   // the root of the material library, without a trailing "/"
QString GetTmpDir();    // DVD ripping
QString GetOutputDir(); // MP3 export

// Engine libraries.
QString GetAudioDllPath();
QString GetConvertDllPath();
QString GetTxtSubDllPath();
QString GetVobSubDllPath();

// User data.
QString GetUsrInfoPath();
// The setting file of a user whose setting files have the extension aExt.
QString GetSettingPath(const QString& aExt);
