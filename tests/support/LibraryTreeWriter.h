#pragma once
// Lays out material library folder trees for tests: folders, small valid ".mf2" files written
// by the independent material writer, other files with a line of text, and symbolic links.
#include <QString>
#include <QStringList>

namespace ParlaTest {

// Creates each entry below aRoot (which is created too). An entry is a path relative to
// aRoot: ending in "/" a folder, "name -> target" a symbolic link to target (taken as it
// stands, so "../x" is relative to the link's folder), otherwise a file; files whose name ends
// in ".mf2" (any case) hold a one-dialogue material. Missing parent folders are made.
// False when something cannot be made.
bool WriteLibraryTree(const QString& aRoot, const QStringList& aEntries);

// The bytes of the small material the tree writer uses.
QByteArray SmallMf2Bytes();

} // namespace ParlaTest
