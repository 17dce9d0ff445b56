/*
 * Reads, prints and saves whole files. LoadXmlDocument reads a regular file through QFile and
 * parses normalised text. ReplaceFileWhole writes into a temporary file beside the target and
 * renames it over the target only after every write, owner, mode and sync step has succeeded.
 * SaveTextFile puts an optional skip of unchanged files on top of it.
 */
#include "foundation/XmlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml.h>

namespace NmXml {

bool LoadXmlDocument(TiXmlDocument& aDoc, const char* aPath)
{
    // The document is cleared first, so every early false return leaves it empty.
    aDoc.Clear();
    if (aPath == nullptr || *aPath == '\0')
        return false;
    // TinyXML's own loader sizes its buffer from a seek to the end, which a folder or a
    // pipe answers with nonsense; read regular files only, ourselves.
    const QString path = QFile::decodeName(aPath);
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // CR LF must become LF before a lone CR does; in the other order "a\r\nb" would read as two
    // line ends. For example, "a\r\nb\rc" becomes "a\nb\nc".
    data.replace("\r\n", "\n");
    data.replace('\r', '\n');
    aDoc.Parse(data.constData(), nullptr, TIXML_ENCODING_UTF8);
    return !aDoc.Error();
}

std::string PrintXmlDocument(const TiXmlDocument& aDoc)
{
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    aDoc.Accept(&printer);
    return printer.Str();
}

namespace {

bool HoldsExactly(const QString& aPath, const std::string& aText)
{
    QFile file(aPath);
    // A size mismatch answers without reading the file at all; the size is checked again after
    // reading because the file can change in between.
    if (!file.open(QIODevice::ReadOnly) || file.size() != qint64(aText.size()))
        return false;
    const QByteArray old = file.readAll();
    return old.size() == qsizetype(aText.size()) && std::equal(old.begin(), old.end(), aText.begin());
}

} // namespace

namespace {

// Always returns false, so a caller can return its result directly; aError gets aWhat followed by
// the system text for aErrno.
bool Fail(QString* aError, const QString& aWhat, int aErrno)
{
    if (aError != nullptr)
        *aError = aWhat + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(aErrno));
    return false;
}

bool WriteAllBytes(int aFd, const char* aData, size_t aSize, int& aErrno)
{
    // write may take fewer bytes than asked or be interrupted. With 10 bytes and a first write of
    // 4, the loop goes on with the remaining 6. EINTR retries, and any other error stops the loop
    // with errno saved.
    while (aSize > 0) {
        const ssize_t n = ::write(aFd, aData, aSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            aErrno = errno;
            return false;
        }
        aData += n;
        aSize -= size_t(n);
    }
    return true;
}

} // namespace

bool ReplaceFileWhole(const QString& aPath, const QByteArray& aBytes, QString* aError)
{
    if (aPath.isEmpty())
        return Fail(aError, QStringLiteral("no file name"), EINVAL);
    // A link is followed: the file it points to is the one replaced.
    const QFileInfo info(aPath);
    // A dangling link counts as missing, so aPath itself is used and the link is replaced by a
    // regular file.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : aPath;
    const QByteArray path = QFile::encodeName(target);

    struct stat old {};
    const bool exists = ::stat(path.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return Fail(aError, QStringLiteral("not a regular file"), EINVAL);
    // AT_EACCESS checks with the effective user and group, which are the ones the open and rename
    // below run as.
    if (exists && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return Fail(aError, QStringLiteral("file not writable"), errno);

    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray base = QFile::encodeName(QFileInfo(target).fileName());
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary file lies in the target's folder, so the rename stays on one file system.
        // A name that is already taken (EEXIST) is retried with a new random suffix up to 100
        // times; any other error ends the attempts at once.
        temp = folder + "/." + base + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        // A new file gets the usual mode less the umask; an old one's mode is copied below.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return Fail(aError, QStringLiteral("cannot create a temporary file"), errno);
    }
    if (fd < 0)
        return Fail(aError, QStringLiteral("cannot create a temporary file"), EEXIST);

    int err = 0;
    bool ok = WriteAllBytes(fd, aBytes.constData(), size_t(aBytes.size()), err);
    if (ok && exists) {
        // Root saving another user's file hands it back to that user; others cannot and need not.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
            ok = false;
            err = errno;
        }
        // fchmod comes after fchown because a change of owner can clear the set-user-ID and
        // set-group-ID bits; the 07777 mask keeps those bits and the sticky bit.
        if (ok && ::fchmod(fd, old.st_mode & 07777) != 0) {
            ok = false;
            err = errno;
        }
    }
    // The data is synced before the rename, so the name never points at a file whose contents are
    // not yet on disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // close always runs, but its error counts only when no earlier step failed, so err keeps the
    // first failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.constData(), path.constData()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return Fail(aError, QStringLiteral("cannot write"), err);
    }
    // Make the rename itself durable; a folder that cannot be synced changes nothing above.
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

EnSaveResult SaveTextFile(const char* aPath, const std::string& aText, bool aSkipUnchanged)
{
    if (aPath == nullptr || *aPath == '\0')
        return kSave_Failed;
    const QString path = QFile::decodeName(aPath);
    if (aSkipUnchanged && HoldsExactly(path, aText))
        return kSave_Unchanged;
    // fromRawData does not copy: the bytes point into aText, which outlives this call.
    const QByteArray bytes = QByteArray::fromRawData(aText.data(), qsizetype(aText.size()));
    return ReplaceFileWhole(path, bytes) ? kSave_Written : kSave_Failed;
}

} // namespace NmXml
