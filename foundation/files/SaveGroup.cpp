#include "foundation/files/SaveGroup.h"

#include "foundation/files/FileReplace.h"

#include <QList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace NmUtils {

namespace {

constexpr char kJournalSuffix[] = ".group";
constexpr char kJournalHead[] = "parlavista save group 1\n";
constexpr char kJournalEnd[] = "end\n";

bool WriteAllTo(int aFd, const QByteArray& aBytes)
{
    for (qsizetype done = 0; done < aBytes.size();) {
        const ssize_t put = ::write(aFd, aBytes.constData() + done, size_t(aBytes.size() - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += put;
    }
    return true;
}

QByteArray ReadAllFrom(int aFd)
{
    QByteArray all;
    char buf[4096];
    for (;;) {
        const ssize_t got = ::read(aFd, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return all;
        all.append(buf, got);
        if (all.size() > (1 << 20)) // no journal of ours is anywhere near this
            return QByteArray();
    }
}

QByteArray NameOf(const QByteArray& aPath) { return aPath.mid(aPath.lastIndexOf('/') + 1); }

// Written under a temporary name and renamed once complete and synced, so that a journal is
// either whole or absent. The descriptor stays open and locked while the renames run: a
// journal that somebody holds belongs to a save still under way.
int WriteJournal(const QByteArray& aDir, const QByteArray& aText, QByteArray& aPath)
{
    const QByteArray temp = NewSaveTempPath(aDir, ".tmp");
    const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    aPath = NewSaveTempPath(aDir, kJournalSuffix);
    if (!WriteAllTo(fd, aText) || ::fsync(fd) != 0 || ::rename(temp.constData(), aPath.constData()) != 0) {
        ::unlink(temp.constData());
        ::close(fd);
        return -1;
    }
    SyncFolder(aDir);
    return fd;
}

struct SRename {
    QByteArray m_From;
    QByteArray m_To;
};

// The renames a complete journal lists; false for an incomplete or foreign one. Only a
// temporary file of a save may be renamed, and only onto a name in its own folder.
bool ParseJournal(const QByteArray& aText, std::vector<SRename>& aRenames)
{
    if (!aText.startsWith(kJournalHead) || !aText.endsWith(kJournalEnd))
        return false;
    const QList<QByteArray> lines = aText.mid(int(sizeof kJournalHead - 1)).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line + '\n' == kJournalEnd)
            continue;
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            return false;
        SRename r{QByteArray::fromPercentEncoding(parts[0]), QByteArray::fromPercentEncoding(parts[1])};
        if (!IsSaveTempName(NameOf(r.m_From)) || NameOf(r.m_To).isEmpty() || NameOf(r.m_To) == "." ||
            NameOf(r.m_To) == ".." || FolderOf(r.m_From) != FolderOf(r.m_To))
            return false;
        aRenames.push_back(r);
    }
    return true;
}

} // namespace

int CommitSaveGroup(CFileReplace* const* aFiles, int aCount)
{
    auto dropAll = [&] {
        for (int i = 0; i < aCount; ++i)
            aFiles[i]->Abort();
        return -1;
    };
    if (aCount <= 0)
        return 0;
    QByteArray journal = kJournalHead;
    for (int i = 0; i < aCount; ++i) {
        if (aFiles[i]->Prepare() != 0 || aFiles[i]->Name() != 0)
            return dropAll();
        journal +=
            aFiles[i]->TempName().toPercentEncoding("/") + ' ' + aFiles[i]->Target().toPercentEncoding("/") + '\n';
    }
    journal += kJournalEnd;
    if (SaveFaultPoint("group-named") != 0)
        return dropAll();

    QByteArray journalPath;
    const int journalFd = WriteJournal(FolderOf(aFiles[0]->Target()), journal, journalPath);
    if (journalFd < 0 || SaveFaultPoint("group-journal") != 0) {
        if (journalFd >= 0) {
            ::unlink(journalPath.constData());
            ::close(journalFd);
        }
        return dropAll();
    }

    // From here on the set is committed: what a failure leaves undone, the journal completes.
    bool ok = true;
    for (int i = 0; i < aCount && ok; ++i) {
        ok = aFiles[i]->Rename() == 0;
        ok = ok && SaveFaultPoint("group-renamed") == 0;
    }
    if (!ok) {
        ::close(journalFd);
        return -1;
    }
    ::unlink(journalPath.constData());
    ::close(journalFd);
    SyncFolder(FolderOf(journalPath));
    return 0;
}

void RecoverSaveGroups(const QByteArray& aDir)
{
    DIR* dir = ::opendir(aDir.constData());
    if (dir == nullptr)
        return;
    std::vector<QByteArray> journals;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (IsSaveTempName(name, kJournalSuffix))
            journals.push_back(aDir + '/' + name);
    }
    ::closedir(dir);

    for (const QByteArray& path : journals) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd); // a save that is still running holds its journal
            continue;
        }
        std::vector<SRename> renames;
        if (ParseJournal(ReadAllFrom(fd), renames)) {
            bool done = true;
            for (const SRename& r : renames) {
                struct stat from {};
                if (::lstat(r.m_From.constData(), &from) != 0)
                    continue; // renamed before the save was interrupted
                done = S_ISREG(from.st_mode) && ::rename(r.m_From.constData(), r.m_To.constData()) == 0 && done;
            }
            for (const SRename& r : renames)
                SyncFolder(FolderOf(r.m_To));
            if (!done) {
                ::close(fd); // tried again next time
                continue;
            }
        }
        // An incomplete journal was never acted on: the old files all stand.
        ::unlink(path.constData());
        ::close(fd);
        SyncFolder(aDir);
    }
}

} // namespace NmUtils
