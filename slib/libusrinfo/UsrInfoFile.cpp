/*
 * Reads and writes the user-records file: a header of four little-endian 16-bit fields (version,
 * reserved, user count, current user), then one entry per user. Each entry is a fixed block of
 * little-endian 32-bit fields, followed by four UTF-16LE strings whose byte lengths sit in that
 * block. ReadUsrInfoFile checks each length against the bytes left before reading, and stops at
 * the first incomplete entry. BuildUsrInfoFile lays out the same bytes from the records in memory,
 * and SaveUsrInfoFile writes them with a whole-file replace.
 */
#include "slib/libusrinfo/UsrInfoFile.h"

#include "foundation/files/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace NmUsrMgr {

namespace {

// Fixed part of an entry, field offsets.
enum : int {
    // Byte offsets in an entry's fixed block; each ...Len field holds a string's size in bytes,
    // twice its character count.
    kOffUsrId = 0,
    kOffNameLen = 4,
    kOffStored1 = 8,
    kOffStored2 = 12,
    kOffSettingExtLen = 16,
    kOffHistExtLen = 20,
    kOffLastMode = 24,
    kOffLastMtrlLen = 28,
    // Never read; BuildUsrInfoFile writes 0 here.
    kOffReserved = 32,
    kOffLastLrnTime = 36,
    kOffTotalLrnTime = 40,
};

// The caller must have at least aOffset + 4 bytes at aBytes.
int32_t I32At(const char* aBytes, int aOffset) { return qFromLittleEndian<qint32>(aBytes + aOffset); }

void AppendI16(QByteArray& aOut, int16_t aValue)
{
    char bytes[2];
    qToLittleEndian<qint16>(aValue, bytes);
    aOut.append(bytes, 2);
}

void AppendI32(QByteArray& aOut, int32_t aValue)
{
    char bytes[4];
    qToLittleEndian<qint32>(aValue, bytes);
    aOut.append(bytes, 4);
}

void AppendUtf16(QByteArray& aOut, const QString& aText)
{
    // QString iterates UTF-16 code units, so a character outside the basic plane is written as its
    // two surrogates, low byte first.
    for (QChar c : aText) {
        char bytes[2];
        qToLittleEndian<quint16>(c.unicode(), bytes);
        aOut.append(bytes, 2);
    }
}

QString Utf16From(const QByteArray& aBytes)
{
    QString text;
    text.reserve(aBytes.size() / 2);
    // An odd trailing byte is dropped, because the loop needs both bytes of a pair: 5 bytes give 2
    // characters.
    for (qsizetype i = 0; i + 1 < aBytes.size(); i += 2)
        text.append(QChar(qFromLittleEndian<quint16>(aBytes.constData() + i)));
    return text;
}

} // namespace

EnUsrInfoRead ReadUsrInfoFile(const QString& aPath, SUsrInfoHeader& aHeader, std::vector<SUsrRecord>& aRecords,
                              QString& aReason)
{
    // Cleared first so that a failure never hands back old records; aHeader is written only when
    // the read succeeds or is truncated.
    aRecords.clear();
    if (!QFileInfo(aPath).isFile()) {
        aReason = QStringLiteral("not a regular file");
        return kUsrInfoRead_Failed;
    }
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        aReason = QStringLiteral("cannot open: ") + file.errorString();
        return kUsrInfoRead_Failed;
    }
    const qint64 size = file.size();
    char head[kUsrInfoHeaderSize];
    if (file.read(head, kUsrInfoHeaderSize) != kUsrInfoHeaderSize) {
        aReason = QStringLiteral("header cannot be read");
        return kUsrInfoRead_Failed;
    }
    SUsrInfoHeader header;
    header.m_Version = qFromLittleEndian<qint16>(head);
    header.m_Reserved = qFromLittleEndian<qint16>(head + 2);
    header.m_Count = qFromLittleEndian<qint16>(head + 4);
    header.m_CurUsr = qFromLittleEndian<qint16>(head + 6);
    // A count of 0 or less, or a current user outside 0 to count-1 (count 3 allows 0 to 2), fails
    // the whole file.
    if (header.m_Count <= 0) {
        aReason = QStringLiteral("user count %1").arg(header.m_Count);
        return kUsrInfoRead_Failed;
    }
    if (header.m_CurUsr < 0 || header.m_CurUsr >= header.m_Count) {
        aReason = QStringLiteral("current user %1 of %2").arg(header.m_CurUsr).arg(header.m_Count);
        return kUsrInfoRead_Failed;
    }

    // Each length is checked against what is left of the file before anything is read or
    // allocated for it.
    std::vector<SUsrRecord> records(size_t(header.m_Count));
    // When truncated, the entries read so far are kept and the rest of the count-sized vector
    // stays default, so the caller still gets m_Count records.
    EnUsrInfoRead result = kUsrInfoRead_Ok;
    for (int i = 0; i < header.m_Count; ++i) {
        char fixed[kUsrEntryFixedSize];
        if (file.read(fixed, kUsrEntryFixedSize) != kUsrEntryFixedSize) {
            aReason = QStringLiteral("entry %1 is incomplete").arg(i);
            result = kUsrInfoRead_Truncated;
            break;
        }
        const int32_t lengths[4] = {I32At(fixed, kOffNameLen), I32At(fixed, kOffSettingExtLen),
                                    I32At(fixed, kOffHistExtLen), I32At(fixed, kOffLastMtrlLen)};
        // The sum is kept in 64 bits so that four large lengths cannot overflow. For example,
        // lengths 10, 6, 6 and 40 need 62 bytes left after the fixed block.
        qint64 total = 0;
        for (int32_t length : lengths) {
            // A negative or odd length cannot be a UTF-16 byte count, so it fails the whole file
            // instead of truncating it.
            if (length < 0 || length % 2 != 0) {
                aReason = QStringLiteral("entry %1: string length %2").arg(i).arg(length);
                return kUsrInfoRead_Failed;
            }
            total += length;
        }
        if (total > size - file.pos()) {
            aReason = QStringLiteral("entry %1 is incomplete").arg(i);
            result = kUsrInfoRead_Truncated;
            break;
        }

        SUsrRecord record;
        record.m_UsrId = I32At(fixed, kOffUsrId);
        record.m_StoredValue1 = I32At(fixed, kOffStored1);
        record.m_StoredValue2 = I32At(fixed, kOffStored2);
        record.m_LastMode = I32At(fixed, kOffLastMode);
        record.m_LastLrnTime = I32At(fixed, kOffLastLrnTime);
        record.m_TotalLrnTime = I32At(fixed, kOffTotalLrnTime);
        QString* const strings[4] = {&record.m_UsrName, &record.m_SettingExt, &record.m_HistExt, &record.m_LastMtrl};
        bool complete = true;
        // A short read ends the loop, and the entry is then dropped as incomplete rather than
        // stored half-filled.
        for (int s = 0; s < 4 && complete; ++s) {
            const QByteArray data = file.read(lengths[s]);
            complete = data.size() == lengths[s];
            *strings[s] = Utf16From(data);
        }
        if (!complete) {
            aReason = QStringLiteral("entry %1 is incomplete").arg(i);
            result = kUsrInfoRead_Truncated;
            break;
        }
        // Unlike a short read, an extension these checks refuse fails the whole file, not just
        // this entry.
        if (!IsSafeExt(record.m_SettingExt) || !IsSafeExt(record.m_HistExt)) {
            aReason = QStringLiteral("entry %1: file extension other than letters and digits").arg(i);
            return kUsrInfoRead_Failed;
        }
        if (!IsUsableHistExt(record.m_HistExt)) {
            aReason = QStringLiteral("entry %1: history extension of a material's own file").arg(i);
            return kUsrInfoRead_Failed;
        }
        records[size_t(i)] = std::move(record);
    }
    aHeader = header;
    aRecords = std::move(records);
    return result;
}

QByteArray BuildUsrInfoFile(const SUsrInfoHeader& aHeader, const std::vector<SUsrRecord>& aRecords)
{
    QByteArray out;
    AppendI16(out, aHeader.m_Version);
    AppendI16(out, aHeader.m_Reserved);
    // The count comes from the vector, not from aHeader, so the header always matches the entries
    // written after it.
    AppendI16(out, int16_t(aRecords.size()));
    AppendI16(out, aHeader.m_CurUsr);
    for (const SUsrRecord& r : aRecords) {
        AppendI32(out, r.m_UsrId);
        // Written in bytes, two per character, as the reader's even-length check requires.
        AppendI32(out, int32_t(r.m_UsrName.size() * 2));
        AppendI32(out, r.m_StoredValue1);
        AppendI32(out, r.m_StoredValue2);
        AppendI32(out, int32_t(r.m_SettingExt.size() * 2));
        AppendI32(out, int32_t(r.m_HistExt.size() * 2));
        AppendI32(out, r.m_LastMode);
        AppendI32(out, int32_t(r.m_LastMtrl.size() * 2));
        AppendI32(out, 0);
        AppendI32(out, r.m_LastLrnTime);
        AppendI32(out, r.m_TotalLrnTime);
        AppendUtf16(out, r.m_UsrName);
        AppendUtf16(out, r.m_SettingExt);
        AppendUtf16(out, r.m_HistExt);
        AppendUtf16(out, r.m_LastMtrl);
    }
    return out;
}

// aReason receives the replace's failure text; the result is the replace's own.
bool SaveUsrInfoFile(const QString& aPath, const QByteArray& aBytes, QString& aReason)
{
    return NmUtils::ReplaceFileWhole(aPath, aBytes, &aReason);
}

} // namespace NmUsrMgr
