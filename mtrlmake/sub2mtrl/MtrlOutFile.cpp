/*
 * Guards the place a new material file is written to. PathTaken tells whether any entry, even a
 * dangling link, already has the name. MoveAsideLeftover first renames a leftover regular file to
 * a .old copy.
 */
#include "mtrlmake/sub2mtrl/MtrlOutFile.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace NmMtrlMake {
namespace {

// 1 regular file, 0 nothing there, -1 something else.
int Kind(const QByteArray& aPath)
{
    struct stat st {};
    // lstat does not follow links, so a link, even one to a regular file, counts as -1; any lstat
    // failure, not only a missing entry, counts as 0.
    if (::lstat(aPath.constData(), &st) != 0)
        return 0;
    return S_ISREG(st.st_mode) ? 1 : -1;
}

} // namespace

bool PathTaken(const QString& aPath)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(aPath).constData(), &st) == 0;
}

void MoveAsideLeftover(const QString& aBase)
{
    const QByteArray base = QFile::encodeName(aBase);
    if (Kind(base) != 1)
        return;
    // Moving it aside would take another material's file or audio away, and delete its older copy.
    const QString ext = GetExtOfPath(aBase);
    if (ext.compare(QLatin1String("mf2"), Qt::CaseInsensitive) == 0 ||
        ext.compare(QLatin1String("ogg"), Qt::CaseInsensitive) == 0) {
        DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_MtrlMake, 4, "%s belongs to another material; it stays.\n",
                base.constData());
        return;
    }
    // Example: a leftover /out/Film.idx becomes /out/Film.idx.old.
    const QByteArray old = base + ".old";
    const int oldKind = Kind(old);
    if (oldKind == -1) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 4, "%s.old is no regular file; %s stays.\n",
                base.constData(), base.constData());
        return;
    }
    // An existing regular .old file is deleted before the rename. Each failure is only logged, and
    // the caller gets no result.
    if (oldKind == 1 && ::unlink(old.constData()) != 0)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 4, "Cannot delete %s: %s\n", old.constData(),
                std::strerror(errno));
    if (::rename(base.constData(), old.constData()) != 0)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 4, "Cannot rename %s: %s\n", base.constData(),
                std::strerror(errno));
}

} // namespace NmMtrlMake
