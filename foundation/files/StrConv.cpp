/*
 * Converts between QString, zero-terminated UTF-16 and 8-bit strings, with every 8-bit result made
 * by QFile::encodeName.
 */
#include "foundation/files/StrConv.h"

#include <QFile>

std::string QStr2Str(const QString& aStr) { return QFile::encodeName(aStr).toStdString(); }

std::string WStr2Str(const char16_t* aWStr)
{
    if (aWStr == nullptr)
        return std::string();
    return QStr2Str(QString::fromUtf16(aWStr));
}

std::u16string QStr2WStr(const QString& aStr) { return aStr.toStdU16String(); }
