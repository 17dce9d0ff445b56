#pragma once
// Keeps other running copies of the program from writing a file this one has open: an
// advisory lock on a hidden file beside it, which the system releases when the process ends,
// so a crash never leaves the file blocked.
#include <QByteArray>
#include <QString>

namespace NmUtils {

class CFileLock {
public:
    enum EnResult : int {
        kLock_Held = 0,       // this object holds the lock
        kLock_TakenElsewhere, // another process holds it
        kLock_Unavailable,    // no lock file can be made or opened there, or locks fail there
    };

    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Locks aPath (the file itself need not exist); a lock held before is released first.
    // A lock file this makes may be locked by every user who may write aPath (or, for a
    // missing file, its folder).
    EnResult Acquire(const QString& aPath);
    // Releases the lock and removes the lock file.
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }

    // The hidden lock file's path for aPath: "." + its name + aSuffix; where that exceeds the
    // folder's limit, the name's beginning with "~" and a hash of the whole name.
    static QByteArray LockPathFor(const QByteArray& aPath, const char* aSuffix = ".lock");

private:
    int m_Fd = -1;
    QByteArray m_LockPath;
};

} // namespace NmUtils
