#include "foundation/xml/XmlFile.h"

#include "foundation/files/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstring>

namespace NmXml {

bool ReadXmlText(const char* aPath, QByteArray& aText)
{
    aText.clear();
    if (aPath == nullptr || *aPath == '\0')
        return false;
    // A folder or a pipe has no size to read up to: regular files only.
    const QString path = QFile::decodeName(aPath);
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Whatever follows a NUL byte was never part of the text.
    if (const void* nul = std::memchr(data.constData(), '\0', size_t(data.size())))
        data.truncate(static_cast<const char*>(nul) - data.constData());
    if (data.contains('\r')) {
        data.replace("\r\n", "\n");
        data.replace('\r', '\n');
    }
    // A lead byte with nothing behind it would otherwise swallow the "&" or "<" after it in
    // some parsers; every ill-formed sequence reads, and is written back, as U+FFFD.
    if (!QByteArrayView(data).isValidUtf8())
        data = QString::fromUtf8(data).toUtf8();
    aText = std::move(data);
    return true;
}

namespace {

bool HoldsExactly(const QString& aPath, const std::string& aText)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() != qint64(aText.size()))
        return false;
    const QByteArray old = file.readAll();
    return old.size() == qsizetype(aText.size()) && std::equal(old.begin(), old.end(), aText.begin());
}

} // namespace

EnSaveResult SaveTextFile(const char* aPath, const std::string& aText, bool aSkipUnchanged)
{
    if (aPath == nullptr || *aPath == '\0')
        return kSave_Failed;
    const QString path = QFile::decodeName(aPath);
    if (aSkipUnchanged && HoldsExactly(path, aText))
        return kSave_Unchanged;
    const QByteArray bytes = QByteArray::fromRawData(aText.data(), qsizetype(aText.size()));
    return NmUtils::ReplaceFileWhole(path, bytes) ? kSave_Written : kSave_Failed;
}

} // namespace NmXml
