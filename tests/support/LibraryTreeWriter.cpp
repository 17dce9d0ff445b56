/*
 * Creates folder trees on disk for library tests from a list of entry strings, treating each entry
 * as a symbolic link, a folder or a file, and filling ".mf2" files with one shared small material.
 */
#include "support/LibraryTreeWriter.h"

#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace ParlaTest {

QByteArray SmallMf2Bytes()
{
    // Built once on first call and reused, so every material file in every tree holds the same
    // bytes: a 4000 ms material with one dialogue and one paragraph, both spanning 500 to 2500 ms.
    static const QByteArray bytes = [] {
        SMf2Fixture fx;
        fx.durationMs = 4000;
        STxtDilgFixture dilg;
        dilg.beginMs = 500;
        dilg.endMs = 2500;
        dilg.txt[0] = QStringLiteral("Hello.");
        dilg.txt[1] = QStringLiteral("Bonjour.");
        fx.dilgs.push_back(dilg);
        SPrgpFixture prgp;
        prgp.beginMs = 500;
        prgp.endMs = 2500;
        fx.prgps.push_back(prgp);
        return Mf2FileBytes(fx);
    }();
    return bytes;
}

bool WriteLibraryTree(const QString& aRoot, const QStringList& aEntries)
{
    if (!QDir().mkpath(aRoot))
        return false;
    const QDir root(aRoot);
    for (const QString& entry : aEntries) {
        // The link test comes first; "x/y -> ../t" makes the link x/y, whose target ../t resolves
        // from folder x.
        const qsizetype arrow = entry.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0) {
            const QString link = root.filePath(entry.left(arrow));
            if (!QDir().mkpath(QFileInfo(link).path()))
                return false;
            const QByteArray target = QFile::encodeName(entry.mid(arrow + 4));
            // POSIX symlink fails when the link path already exists, so an entry naming an
            // existing path returns false.
            if (symlink(target.constData(), QFile::encodeName(link).constData()) != 0)
                return false;
            continue;
        }
        if (entry.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(root.filePath(entry)))
                return false;
            continue;
        }
        const QString file = root.filePath(entry);
        if (!QDir().mkpath(QFileInfo(file).path()))
            return false;
        const bool isMtrl = entry.endsWith(QStringLiteral(".mf2"), Qt::CaseInsensitive);
        if (!WriteAll(file, isMtrl ? SmallMf2Bytes() : QByteArray("not a material\n")))
            return false;
    }
    return true;
}

} // namespace ParlaTest
