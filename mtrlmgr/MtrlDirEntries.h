#pragma once
// Lists one folder for the library scan: its visible sub-folders and files (names starting
// with "." are hidden), symbolic links taken as what they point to.
#include <QStringList>

#include <sys/types.h>

namespace NmMtrlMgr {

struct SMtrlDirEntries {
    QStringList m_Dirs;
    QStringList m_Files;
};

// The identity of a folder on disk, to notice a link that leads back to a folder being scanned.
struct SMtrlDirId {
    dev_t m_Dev = 0;
    ino_t m_Ino = 0;
    bool operator==(const SMtrlDirId& aOther) const { return m_Dev == aOther.m_Dev && m_Ino == aOther.m_Ino; }
};

enum EnDirListResult : int {
    kDirList_Ok = 0,
    kDirList_Missing = 1, // the folder does not exist
    kDirList_Failed = -1, // it exists but cannot be read; errno tells why
};

// Unsorted entries of aDir; the result is one of EnDirListResult.
int ReadMtrlDirEntries(const QString& aDir, SMtrlDirEntries& aEntries);
// False when aDir cannot be reached; errno tells why.
bool GetMtrlDirId(const QString& aDir, SMtrlDirId& aId);

} // namespace NmMtrlMgr
