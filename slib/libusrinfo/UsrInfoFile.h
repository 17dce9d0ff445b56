#pragma once
// The byte layout of "UsrInfo.mgr": an 8-byte header, then per user a 44-byte fixed part
// followed by the name, the setting extension, the history extension and the last material
// as UTF-16LE without terminator. Everything little-endian, no padding.
#include "slib/libusrinfo/UsrInfoRecord.h"

#include <QByteArray>
#include <QString>

namespace NmUsrMgr {

const int kUsrInfoHeaderSize = 8;
const int kUsrEntryFixedSize = 44;
const int kUsrInfoMaxUsers = 32767; // the count is a signed 16-bit value

enum EnUsrInfoRead : int {
    kUsrInfoRead_Ok = 0,
    kUsrInfoRead_Truncated = 1, // users up to the first incomplete entry were read
    kUsrInfoRead_Failed = -1,   // unreadable or damaged; nothing is usable
};

// Reads the file into aHeader and aRecords (count records; those after an incomplete entry
// hold the new-user values). Every count, index and length is checked before use; aReason
// tells what was wrong.
EnUsrInfoRead ReadUsrInfoFile(const QString& aPath, SUsrInfoHeader& aHeader, std::vector<SUsrRecord>& aRecords,
                              QString& aReason);

// The whole file: aHeader with the count of aRecords, then every entry.
QByteArray BuildUsrInfoFile(const SUsrInfoHeader& aHeader, const std::vector<SUsrRecord>& aRecords);

// Replaces the file whole (see NmUtils::ReplaceFileWhole). False on any failure; the old file
// then stays as it was.
bool SaveUsrInfoFile(const QString& aPath, const QByteArray& aBytes, QString& aReason);

} // namespace NmUsrMgr
