#pragma once
// Keeping a file that is about to be replaced by one that does not carry its content over
// (a file the program could not read), so that what the user had in it is not lost.
#include <QString>

namespace NmUtils {

// Keeps the file at aPath under a new name beside it: its name + ".kept" + a number, the
// first number no file has yet (the name is shortened where the folder's limit requires),
// so an earlier kept copy is never replaced. A hard link where the file system has them,
// else a synced copy. The kept file's path, or an empty text on failure.
QString KeepCopyAside(const QString& aPath);

} // namespace NmUtils
