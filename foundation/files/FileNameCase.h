#pragma once
// File names compare case-sensitively here, but a name the program stores or builds (an audio
// extension stored as "Ogg", a material found as "x.MF2") may differ in case from the file on
// disk.
#include <QString>

// aPath when that file exists; else the file of the same folder whose name differs from
// aPath's in letter case only; else aPath.
QString FindFileIgnoringCase(const QString& aPath);
