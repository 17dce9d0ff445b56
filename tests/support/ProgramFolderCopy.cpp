/*
 * Walks the build's program folder recursively and recreates it under aTo, skipping the executable
 * and the folders a run creates.
 */
#include "support/ProgramFolderCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ParlaTest {

bool CopyProgramFolder(const QString& aTo)
{
    const QString from = QStringLiteral(PARLA_PROGRAM_DIR);
    QDir().mkpath(aTo);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        // These are prefix checks on the relative path, so everything under a skipped folder is
        // skipped too. Any other entry whose name starts with these words is also skipped, while
        // the executable is skipped only at the top level.
        if (rel == QLatin1String("Parlavista") || rel.startsWith(QLatin1String("materials")) ||
            rel.startsWith(QLatin1String("tmp")) || rel.startsWith(QLatin1String("output")))
            continue;
        if (it.fileInfo().isDir()) {
            QDir().mkpath(aTo + QLatin1Char('/') + rel);
        } else if (!QFile::copy(path, aTo + QLatin1Char('/') + rel)) {
            return false;
        }
    }
    return true;
}

} // namespace ParlaTest
