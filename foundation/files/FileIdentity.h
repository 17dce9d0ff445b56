#pragma once
// What tells that a file is still the one a program read: a save that writes changes into the
// file on disk must not write them into a file another program (or another running copy)
// replaced or rewrote in the meantime.
#include <QByteArray>

#include <cstdint>
#include <sys/types.h>

namespace NmUtils {

class CFileIdentity {
public:
    // Nothing recorded: matches no file, a missing one included.
    CFileIdentity() = default;

    // The file now at aPath (a link is followed); a missing file is recorded as missing.
    static CFileIdentity Of(const QByteArray& aPath);
    // The file open on aFd, whatever its name now.
    static CFileIdentity OfOpen(int aFd);

    bool IsRecorded() const { return m_Recorded; }
    bool Exists() const { return m_Exists; }
    // aPath is the file recorded: the same one, not changed since, or still missing.
    bool StillAt(const QByteArray& aPath) const;

    bool operator==(const CFileIdentity& aOther) const;
    bool operator!=(const CFileIdentity& aOther) const { return !(*this == aOther); }

    // What a save's journal records of the entry at aPath itself (a link is not followed): the
    // device, inode, size and modification time in ns as one word, "-" for a missing file,
    // empty for anything but a regular file. A journal has no room for the head.
    static QByteArray RecordAt(const QByteArray& aPath);
    // aWord has the form RecordAt gives, or is "-".
    static bool IsRecord(const QByteArray& aWord);
    // Two records name one file. With aRenumbered the device and inode numbers are left out:
    // a file system may number them anew at its next mount.
    static bool SameRecord(const QByteArray& aA, const QByteArray& aB, bool aRenumbered);
    // What a journal records of its folder (a link is followed): its device and inode, empty
    // where it cannot be read. Where they change, the file system was mounted anew.
    static QByteArray FolderRecordAt(const QByteArray& aDir);
    // aWord has the form FolderRecordAt gives.
    static bool IsFolderRecord(const QByteArray& aWord);

private:
    bool m_Recorded = false;
    bool m_Exists = false;
    dev_t m_Dev = 0;
    ino_t m_Ino = 0;
    int64_t m_Size = 0;
    int64_t m_MtimeSec = 0;
    long m_MtimeNsec = 0;
    // The file's first bytes: the time stamp's steps are coarse, and a file removed and
    // written anew can get the freed inode number back.
    QByteArray m_Head;
};

} // namespace NmUtils
