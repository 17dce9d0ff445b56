/*
 * Normalises, compares and splits the path text of the library tree.
 */
#include "mtrlmgr/MtrlMgrPath.h"

#include "foundation/files/PathText.h"

namespace NmMtrlMgr {

QString NormLibPath(const QString& aPath)
{
    QString path = aPath;
    ToBackSlash(path);
    // Repeated trailing separators all go: "/lib//" becomes "/lib", while "/" stays.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool IsPathBelow(const QString& aPath, const QString& aDir)
{
    // Equal paths are not below each other.
    if (aDir.isEmpty() || aPath.size() <= aDir.size() || !aPath.startsWith(aDir))
        return false;
    // A folder that ends in a separator, such as the root "/", needs no separator check: "/x" is
    // below "/".
    return aDir.endsWith(QLatin1Char('/')) || aPath.at(aDir.size()) == QLatin1Char('/');
}

QString ItemNameOf(const QString& aComponent)
{
    const qsizetype dot = aComponent.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? aComponent : aComponent.left(dot);
}

bool HasMtrlExt(const QString& aFileName, const QString& aExt)
{
    const qsizetype dot = aFileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return QStringView(aFileName).mid(dot + 1).compare(aExt, Qt::CaseInsensitive) == 0;
}

} // namespace NmMtrlMgr
