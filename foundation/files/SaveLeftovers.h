#pragma once
// Clearing up after saves that were killed: their temporary files and journals would
// otherwise stay hidden in the folder for good.
#include <QByteArray>

namespace NmUtils {

// Completes the interrupted group saves in folder aDir (see SaveGroup.h), then removes the
// temporary files of saves that are no longer running. A file still held by a running save,
// of this or another process, is left alone.
void RemoveSaveLeftovers(const QByteArray& aDir);

} // namespace NmUtils
