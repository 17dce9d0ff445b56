#pragma once
// Checks around writing a new material file into the output folder.
#include <QString>

namespace NmMtrlMake {

// Whether anything (a file, a folder, a link, even a dangling one) is at aPath.
bool PathTaken(const QString& aPath);
// A leftover regular file named exactly aBase is renamed to aBase + ".old", replacing a regular
// file of that name. Anything else (a folder, a link, a device) is left alone, as is the
// leftover when the ".old" name is taken by something that is not a regular file, and a "leftover"
// that is another material's file or audio (a name such as "Film.mf2" or "Film.ogg").
void MoveAsideLeftover(const QString& aBase);

} // namespace NmMtrlMake
