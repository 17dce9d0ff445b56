/*
 * Gives the record that the header's current index selects, or null for an index outside the list.
 * Also holds the rules for users' extensions: stepping one to the next, and accepting only ASCII
 * letters and digits that name no material file.
 */
#include "slib/libusrinfo/UsrInfoRecord.h"

namespace NmUsrMgr {

SUsrRecord* SUsrInfoData::Current()
{
    const int cur = m_Header.m_CurUsr;
    return cur >= 0 && cur < int(m_Records.size()) ? &m_Records[size_t(cur)] : nullptr;
}

// The const overload reuses the non-const one only to share the bounds check; nothing is changed
// through the cast.
const SUsrRecord* SUsrInfoData::Current() const { return const_cast<SUsrInfoData*>(this)->Current(); }

namespace {

bool IsAsciiAlnum(char16_t c)
{
    // Only the ASCII ranges count, so accented letters or full-width digits make an extension
    // unsafe.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString StepExt(const QString& aExt)
{
    if (aExt.isEmpty())
        return QStringLiteral("a");
    QString next = aExt;
    // For example, "sz" has no step past 'z', so it becomes "s" plus "aa", which is "saa". "a9"
    // would step to ':', so it becomes "aaa".
    const char16_t last = next.back().unicode();
    const char16_t stepped = char16_t(last + 1);
    // "9" and "Z" would step to ":" and "[", which no file name of a user should carry.
    if (last < u'z' && IsAsciiAlnum(stepped)) {
        next.back() = QChar(stepped);
        return next;
    }
    next.chop(1);
    return next + QStringLiteral("aa");
}

bool IsSafeExt(const QString& aExt)
{
    for (QChar c : aExt) {
        if (!IsAsciiAlnum(c.unicode()))
            return false;
    }
    return true;
}

bool IsUsableHistExt(const QString& aExt)
{
    // The comparison ignores case, so "OGG" and "Mf2" are refused as well.
    return IsSafeExt(aExt) && aExt.compare(QLatin1String("mf2"), Qt::CaseInsensitive) != 0 &&
           aExt.compare(QLatin1String("ogg"), Qt::CaseInsensitive) != 0;
}

} // namespace NmUsrMgr
