#pragma once
// Orders two running copies' saves of one file where the file system refuses flock (an NFS
// mount without its lock service, some FUSE file systems): a hidden file made with O_EXCL
// beside the file saved, naming the host and the process that holds it, for the span of one
// save. A lock whose holder is gone is removed by the next save that meets it: one of a process
// of this host and pid namespace that has ended, or one older than kStaleSeconds or dated more
// than that in the future. A lock left by no running save that cannot be removed is no lock.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace NmUtils {

class CSaveLock {
public:
    enum EnResult : int {
        kSaveLock_Held = 0,
        kSaveLock_Busy,        // another save held it for all the time waited
        kSaveLock_Unavailable, // no lock file can be made there, or a stale one cannot be removed
    };
    // A save writes and renames its files within moments; a lock this old is left by a save
    // that was killed.
    static constexpr int kStaleSeconds = 60;
    static constexpr int kWaitMs = 10000;

    CSaveLock() = default;
    ~CSaveLock();
    CSaveLock(const CSaveLock&) = delete;
    CSaveLock& operator=(const CSaveLock&) = delete;

    // Locks aPath (a link is not followed: the caller passes the file itself), waiting up to
    // aWaitMs for a save that holds it. A lock held before is released first.
    EnResult Acquire(const QString& aPath, int aWaitMs = kWaitMs);
    // Releases the lock and removes its file.
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }

    // The lock file's path for aPath: "." + its name + ".saving". It holds one line: the host
    // name, the boot id, the process id of its holder and the inode of its pid namespace,
    // separated by blanks (older copies' locks end with the process id).
    static QByteArray LockPathFor(const QByteArray& aPath);

private:
    int m_Fd = -1;
    QByteArray m_LockPath;
    dev_t m_Dev = 0;
    ino_t m_Ino = 0;
};

} // namespace NmUtils
