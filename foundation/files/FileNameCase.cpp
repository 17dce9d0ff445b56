/*
 * Finds the file on disk whose name matches a path's name in any letter case.
 */
#include "foundation/files/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

QString FindFileIgnoringCase(const QString& aPath)
{
    const QFileInfo exact(aPath);
    if (exact.exists())
        return aPath;
    const QString wanted = exact.fileName();
    // Only files are listed, hidden and system ones included. If several names differ only in
    // case, the first one in list order wins.
    const QStringList names = exact.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return aPath.left(aPath.size() - wanted.size()) + name;
    }
    return aPath;
}
