#pragma once
// Rewrites a file without ever leaving it damaged: the new content goes into a temporary
// file in the same folder, which is flushed, synced and renamed over the old file, keeping
// its permissions. Until the rename the old file stays as it was; an abandoned temporary
// file is removed (or, where the file system allows, never had a name).
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <sys/types.h>

namespace NmUtils {

class CFileReplace {
public:
    CFileReplace() = default;
    ~CFileReplace();
    CFileReplace(const CFileReplace&) = delete;
    CFileReplace& operator=(const CFileReplace&) = delete;

    // Starts the new version of aPath; with aKeepContent it starts as a copy of the current
    // file, which must then exist. 0, or -1 when the temporary file cannot be made or filled.
    int Begin(const QString& aPath, bool aKeepContent);
    // Read and write stream over the new content, valid between Begin and Commit or Abort.
    FILE* Stream() const { return m_pStream; }
    // Flushes and syncs the new content and gives it the old file's owner and mode where the
    // file system takes them, so that only the rename is left; several files saved together
    // are all prepared before any of them is committed. 0 or -1; after -1 the temporary file
    // is gone.
    int Prepare();
    bool IsPrepared() const { return m_Prepared; }
    // The new content has taken the old file's place (Commit or Rename succeeded); a
    // further Commit then does nothing and answers 0.
    bool IsCommitted() const { return m_Committed; }
    // Gives the prepared content its hidden temporary name beside the target (see
    // IsSaveTempName); a file saved together with others needs one before their renames.
    int Name();
    const QByteArray& TempName() const { return m_TempName; }
    const QByteArray& Target() const { return m_Target; }
    // Prepares when that is not done yet and puts the new content in the old file's place.
    // 0 or -1; after -1 the old file is untouched and the temporary file is gone.
    int Commit();
    // The last step of Commit alone, for a prepared and named file: -1 leaves everything as
    // it was, the temporary file included.
    int Rename();
    // Drops the new content.
    void Abort();
    // Lets go of the prepared and named temporary file without removing it: a journal names it
    // and its recovery puts it in place. TempName still tells which file that is; the content
    // can no longer be committed here.
    void LeaveToJournal();
    bool IsLeftToJournal() const { return m_LeftToJournal; }
    // The rename is not followed by a sync of the folder: the caller syncs it (SyncFolder) once
    // every file it saves there has its name, one sync for all of them. Until Begin.
    void DeferFolderSync() { m_SyncFolder = false; }

private:
    int Link();

    QByteArray m_Target;   // the file replaced (a link's target when it is a link)
    QByteArray m_TempName; // the temporary file's name, once it has one
    FILE* m_pStream = nullptr;
    int m_Fd = -1;
    bool m_Unnamed = false; // made without a name (O_TMPFILE)
    bool m_Exists = false;
    bool m_Prepared = false;
    bool m_Committed = false;
    bool m_SyncFolder = true;
    bool m_LeftToJournal = false;
    mode_t m_Mode = 0;
    uid_t m_Uid = 0;
    gid_t m_Gid = 0;
};

// Replaces the file at aPath by aBytes through CFileReplace. A missing file is created; an
// existing file that is not a regular file, or that the caller may not write, is refused.
// False on any failure, with the old file as it was; aError then tells why.
bool ReplaceFileWhole(const QString& aPath, const QByteArray& aBytes, QString* aError = nullptr);
// The same, stopping once aOut is prepared: the caller commits or abandons it.
bool PrepareFileWhole(CFileReplace& aOut, const QString& aPath, const QByteArray& aBytes, QString* aError = nullptr);

// Makes the names in folder aDir durable (the renames and new names made there so far).
void SyncFolder(const QByteArray& aDir);

// True for a file name (no folder) of the pattern NewSaveTempPath gives with aSuffix.
bool IsSaveTempName(const QByteArray& aName, const char* aSuffix = ".tmp");
// A new hidden name of that pattern in folder aDir, with aSuffix (".tmp" for the files above).
QByteArray NewSaveTempPath(const QByteArray& aDir, const char* aSuffix);
// The folder part of a path ("." when there is none).
QByteArray FolderOf(const QByteArray& aPath);

// Test-only: called at the named points of a material file save (see the callers); an answer
// other than 0 makes the save fail there, as a failed write would.
typedef int (*PfnSaveFaultHook)(const char* aPoint);
void SetSaveFaultHook(PfnSaveFaultHook aHook);
int SaveFaultPoint(const char* aPoint);

// flock(aFd, LOCK_EX | LOCK_NB) as the save helpers take it: 0, or -1 with errno set.
int TryLockFile(int aFd);
// Test-only: stands in for flock in TryLockFile, to play a file system that refuses locks.
typedef int (*PfnLockFileHook)(int aFd);
void SetLockFileHook(PfnLockFileHook aHook);

} // namespace NmUtils
