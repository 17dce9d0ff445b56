/*
 * Splits paths as plain text, with no file-system access. Either "/" or "\" counts as a separator,
 * because LastSeparator takes the later of the two indexes. The extension helpers use only a dot
 * after that separator.
 */
#include "foundation/files/PathText.h"

namespace {

qsizetype LastSeparator(const QString& aPath)
{
    return qMax(aPath.lastIndexOf(QLatin1Char('/')), aPath.lastIndexOf(QLatin1Char('\\')));
}

// Index of the dot that starts the extension, or -1 when the last component has none.
qsizetype ExtensionDot(const QString& aPath)
{
    const qsizetype dot = aPath.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name is ignored. For "a.b/c" this returns -1, so there is no
    // extension. For "dir/.hidden" the extension is "hidden".
    return dot > LastSeparator(aPath) ? dot : -1;
}

bool IsSeparator(QChar aCh) { return aCh == QLatin1Char('/') || aCh == QLatin1Char('\\'); }

} // namespace

QString GetDirOfPath(const QString& aPath)
{
    const qsizetype sep = LastSeparator(aPath);
    return sep < 0 ? QString() : aPath.left(sep);
}

QString GetFileNameOfPath(const QString& aPath) { return aPath.mid(LastSeparator(aPath) + 1); }

QString GetPathNoExt(const QString& aPath)
{
    const qsizetype dot = ExtensionDot(aPath);
    return dot < 0 ? aPath : aPath.left(dot);
}

QString GetExtOfPath(const QString& aPath)
{
    const qsizetype dot = ExtensionDot(aPath);
    return dot < 0 ? QString() : aPath.mid(dot + 1);
}

void ToBackSlash(QString& aPath) { aPath.replace(QLatin1Char('\\'), QLatin1Char('/')); }

void AppendBackSlash(QString& aPath)
{
    if (aPath.isEmpty() || !IsSeparator(aPath.back()))
        aPath += QLatin1Char('/');
}

QString NameTheFile(const QString& aText, const QString& aPath)
{
    QString text = aText;
    // Trailing newlines and spaces are both removed, in any mix, so exactly one space comes before
    // the quoted path.
    while (text.endsWith(u'\n') || text.endsWith(u' '))
        text.chop(1);
    return text + QStringLiteral(" \"") + aPath + u'"';
}
