#include "foundation/xml/XmlFile.h"

#include "foundation/files/FileReplace.h"
#include "foundation/xml/XmlDepth.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <tinyxml.h>

namespace NmXml {

namespace {

// TinyXML by default squeezes runs of blanks in a text into one and drops blanks at either
// end, which would change a folder name or a learner's comment on every load. The switch is
// TinyXML's process-wide flag, so it is put back after the parse.
class CKeepWhiteSpace {
public:
    CKeepWhiteSpace() : m_Old(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~CKeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(m_Old); }
    CKeepWhiteSpace(const CKeepWhiteSpace&) = delete;
    CKeepWhiteSpace& operator=(const CKeepWhiteSpace&) = delete;

private:
    bool m_Old;
};

// TinyXML takes a UTF-8 lead byte as the start of a whole character without looking at the
// bytes that follow, so a lead byte with nothing behind it swallows the next "&" or "<": the
// entity is read as plain text and escaped once more at every save, or the markup is lost.
// Every ill-formed sequence is read, and written, as U+FFFD instead.
QByteArray WithValidUtf8(QByteArray aBytes)
{
    if (QByteArrayView(aBytes).isValidUtf8())
        return aBytes;
    return QString::fromUtf8(aBytes).toUtf8();
}

} // namespace

bool LoadXmlDocument(TiXmlDocument& aDoc, const char* aPath)
{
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
    data.replace("\r\n", "\n");
    data.replace('\r', '\n');
    data = WithValidUtf8(std::move(data));
    // Refused unparsed: too deep a file would overflow the stack inside the parser.
    if (XmlNestingDepth(data.constData(), size_t(data.size())) > kMaxXmlDepth)
        return false;
    const CKeepWhiteSpace keep;
    aDoc.Parse(data.constData(), nullptr, TIXML_ENCODING_UTF8);
    return !aDoc.Error();
}

std::string PrintXmlDocument(const TiXmlDocument& aDoc)
{
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    aDoc.Accept(&printer);
    const QByteArrayView printed(printer.CStr(), qsizetype(printer.Size()));
    if (printed.isValidUtf8())
        return printer.Str();
    const QByteArray valid = WithValidUtf8(printed.toByteArray());
    return std::string(valid.constData(), size_t(valid.size()));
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
