#pragma once
// Path rules of the library tree. Paths are kept with "/" separators; "\" is accepted on input.
// Comparisons are case-sensitive, as the file system's are.
#include <QString>

namespace NmMtrlMgr {

// "\" turned into "/", and a trailing separator dropped (the root "/" stays).
QString NormLibPath(const QString& aPath);
// True when aPath lies below the folder aDir: aDir is a prefix of it that ends at a separator,
// so "lib2/x" is not below "lib".
bool IsPathBelow(const QString& aPath, const QString& aDir);
// A path component up to its last dot: the name of a folder or material ("a.b.mf2" is "a.b").
QString ItemNameOf(const QString& aComponent);
// True when the file name's text after its last dot equals aExt, ignoring case.
bool HasMtrlExt(const QString& aFileName, const QString& aExt);

} // namespace NmMtrlMgr
