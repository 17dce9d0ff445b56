/*
 * Checks material names against the rules of MtrlName.h and builds a valid name from any text;
 * both functions measure length in UTF-8 bytes, not in characters.
 */
#include "mtrlmake/grouping/MtrlName.h"

namespace NmMtrlMake {
namespace {

bool IsBadChar(QChar aCh)
{
    // Rejects both separators, the C0 controls, DEL and the C1 controls 0x80 to 0x9f.
    return aCh == u'/' || aCh == u'\\' || aCh.unicode() < 0x20 || aCh.unicode() == 0x7f ||
           (aCh.unicode() >= 0x80 && aCh.unicode() < 0xa0);
}

} // namespace

bool IsValidMtrlName(const QString& aName)
{
    if (aName.isEmpty() || aName == QLatin1String(".") || aName == QLatin1String(".."))
        return false;
    for (const QChar ch : aName) {
        if (IsBadChar(ch))
            return false;
    }
    return aName.toUtf8().size() <= kMtrlNameMaxBytes;
}

QString CleanMtrlName(const QString& aName)
{
    QString name;
    name.reserve(aName.size());
    int bytes = 0;
    for (int i = 0; i < aName.size(); ++i) {
        // A surrogate pair is one character: keep or drop both halves together.
        const int len =
            (aName.at(i).isHighSurrogate() && i + 1 < aName.size() && aName.at(i + 1).isLowSurrogate()) ? 2 : 1;
        QString ch = aName.mid(i, len);
        if (len == 1 && (IsBadChar(ch.at(0)) || ch.at(0).isSurrogate()))
            ch = QStringLiteral("_");
        const int chBytes = ch.toUtf8().size();
        // The first character that would pass 200 bytes ends the name, even if later characters
        // are shorter: 67 three-byte characters stop after 66, at 198 bytes.
        if (bytes + chBytes > kMtrlNameMaxBytes)
            break;
        name += ch;
        bytes += chBytes;
        i += len - 1;
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

} // namespace NmMtrlMake
