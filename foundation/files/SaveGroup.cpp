#include "foundation/files/SaveGroup.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileIdentity.h"
#include "foundation/files/FileReplace.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace NmUtils {

namespace {

constexpr char kJournalSuffix[] = ".group";
// The first format held absolute paths; it is still completed when every path lies in the
// journal's own folder. Neither it nor the second held the history's extension: theirs is
// taken to be the one the loading material object uses. None of the first three held the
// files' identities: their renames are done whatever lies at the targets.
constexpr char kJournalHeadPaths[] = "parlavista save group 1\n";
constexpr char kJournalHeadNames[] = "parlavista save group 2\n";
constexpr char kJournalHeadHistExt[] = "parlavista save group 3\n";
constexpr char kJournalHead[] = "parlavista save group 4\n";
static_assert(sizeof kJournalHeadPaths == sizeof kJournalHead && sizeof kJournalHeadNames == sizeof kJournalHead &&
                  sizeof kJournalHeadHistExt == sizeof kJournalHead,
              "the formats are told apart by their first line alone");
constexpr char kJournalParts[] = "parts ";
constexpr char kJournalHistExt[] = "history ";
constexpr char kJournalFolder[] = "folder ";
constexpr char kJournalEnd[] = "end\n";
constexpr int kTokenLen = 12;
// Where locks are refused: a journal and files untouched for this long belong to no running
// save.
constexpr time_t kJournalQuietSeconds = 3;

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

bool IsPlainName(const QByteArray& aName)
{
    return !aName.isEmpty() && aName != "." && aName != ".." && !aName.contains('/') && !aName.contains('\0');
}

bool IsFixedName(const QByteArray& aName) { return aName.size() > 4 && aName.right(4).toLower() == ".mf2"; }

// What may follow a material's name and a dot in its history's name: never the material
// file's own extension, nor a part of a path.
bool IsHistExt(const QByteArray& aExt)
{
    return !aExt.startsWith('.') && !aExt.contains('/') && !aExt.contains('\0') && aExt.toLower() != "mf2";
}

bool SameFile(const QByteArray& aA, const QByteArray& aB)
{
    struct stat a {};
    struct stat b {};
    return ::stat(aA.constData(), &a) == 0 && ::stat(aB.constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// aHist in folder aHistDir is the history under extension aExt of the material file aFixed in
// folder aFixedDir: its name is the material's name without ".mf2" (in any letter case), a dot
// and aExt, or that of a link in aHistDir through which the material is opened.
bool IsHistoryOf(const QByteArray& aFixedDir, const QByteArray& aFixed, const QByteArray& aHistDir,
                 const QByteArray& aHist, const QByteArray& aExt)
{
    const QByteArray suffix = '.' + aExt;
    if (IsFixedName(aHist) || !IsHistExt(aExt) || aHist.size() <= suffix.size() || !aHist.endsWith(suffix))
        return false;
    const QByteArray base = aHist.left(aHist.size() - suffix.size());
    const QByteArray fixedBase = aFixed.left(aFixed.size() - 4);
    // The load finds the material file whatever the letter case of its name.
    if (QString::fromUtf8(base).compare(QString::fromUtf8(fixedBase), Qt::CaseInsensitive) == 0)
        return true;
    for (const QByteArray& ext : {QByteArray(".mf2"), QByteArray(".MF2"), aFixed.right(4)}) {
        const QByteArray link = aHistDir + '/' + base + ext;
        struct stat st {};
        if (::lstat(link.constData(), &st) == 0 && S_ISLNK(st.st_mode) && SameFile(link, aFixedDir + '/' + aFixed))
            return true;
    }
    return false;
}

struct SRename {
    QByteArray m_From; // plain names in the journal's folder
    QByteArray m_To;
    // The current format: the identities (CFileIdentity::RecordAt) of the temporary file and
    // of the file it replaces, "-" where there was none.
    QByteArray m_FromId;
    QByteArray m_ToId;
};

struct SJournal {
    QByteArray m_Dir;
    QByteArray m_Path;
    int m_Fd = -1;
    struct stat m_Stat {};
    int m_Parts = 1;
    QByteArray m_Token;
    bool m_HasHistExt = false; // the third format and the current one hold the history's extension
    QByteArray m_HistExt;
    bool m_HasIds = false; // the current format holds the files' identities
    QByteArray m_FolderId; // and its folder's (CFileIdentity::FolderRecordAt)
    std::vector<SRename> m_Renames;
};

// The renames of one save's journals (one, or the parts of a save over two folders) place one
// material file and at most its history: the history of that material under the extension
// the save used, which is none that the material file names for its own files (its audio's).
// Without aRules no history can be told from the material's other files.
bool PlacesOneMaterial(const std::vector<SJournal*>& aParts, const SMaterialRules* aRules)
{
    const SJournal* fixedPart = nullptr;
    const SRename* fixed = nullptr;
    const SJournal* histPart = nullptr;
    const SRename* hist = nullptr;
    for (const SJournal* j : aParts) {
        if (j->m_HasHistExt != aParts.front()->m_HasHistExt || j->m_HistExt != aParts.front()->m_HistExt ||
            j->m_HasIds != aParts.front()->m_HasIds)
            return false;
        for (const SRename& r : j->m_Renames) {
            if (!IsFixedName(r.m_To)) {
                if (hist != nullptr)
                    return false;
                histPart = j;
                hist = &r;
            } else if (fixed == nullptr) {
                fixedPart = j;
                fixed = &r;
            } else {
                return false;
            }
        }
    }
    if (fixed == nullptr)
        return false;
    if (hist == nullptr)
        return true;
    if (aRules == nullptr || aRules->m_pfnNamedExts == nullptr)
        return false;
    // The history of the user whose material object completes the journal, and no other: a
    // journal that names another extension was not written by a save of this user's.
    const QByteArray& ext = aRules->m_HistExt;
    if (fixedPart->m_HasHistExt && fixedPart->m_HistExt != ext)
        return false;
    if (!IsHistoryOf(fixedPart->m_Dir, fixed->m_To, histPart->m_Dir, hist->m_To, ext))
        return false;
    // What the material file names, before and after the save.
    QList<QByteArray> named;
    bool read = false;
    for (const QByteArray& name : {fixed->m_From, fixed->m_To})
        read = aRules->m_pfnNamedExts(fixedPart->m_Dir + '/' + name, named) || read;
    if (!read)
        return false;
    for (const QByteArray& other : named)
        if (QString::fromUtf8(other).compare(QString::fromUtf8(ext), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool IsToken(const QByteArray& aToken)
{
    if (aToken.size() != kTokenLen)
        return false;
    for (const char c : aToken)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

QByteArray NewToken()
{
    static std::mt19937 rng{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray token;
    for (int i = 0; i < kTokenLen; ++i)
        token.append(kChars[rng() % (sizeof kChars - 1)]);
    return token;
}

// A name of the first format: an absolute path in the journal's own folder.
bool PlainFromPath(const QByteArray& aDir, QByteArray& aPathToName)
{
    const QByteArray path = aPathToName;
    aPathToName = NameOf(path);
    return path.startsWith('/') && IsPlainName(aPathToName) && SameFile(FolderOf(path), aDir);
}

// The journal's renames when it keeps to its format; false makes it void. Whether they place
// one material is PlacesOneMaterial's to tell.
bool ParseJournal(const QByteArray& aText, SJournal& aJournal)
{
    const bool paths = aText.startsWith(kJournalHeadPaths);
    aJournal.m_HasIds = aText.startsWith(kJournalHead);
    aJournal.m_HasHistExt = aJournal.m_HasIds || aText.startsWith(kJournalHeadHistExt);
    if ((!paths && !aJournal.m_HasHistExt && !aText.startsWith(kJournalHeadNames)) || !aText.endsWith(kJournalEnd))
        return false;
    QList<QByteArray> lines = aText.mid(int(sizeof kJournalHead - 1)).split('\n');
    lines.removeLast(); // after the final newline
    if (lines.isEmpty() || lines.takeLast() + '\n' != kJournalEnd)
        return false;
    if (!paths) {
        if (lines.isEmpty() || !lines.first().startsWith(kJournalParts))
            return false;
        const QList<QByteArray> parts = lines.takeFirst().split(' ');
        if (parts.size() != 3 || (parts[1] != "1" && parts[1] != "2") || !IsToken(parts[2]))
            return false;
        aJournal.m_Parts = parts[1].toInt();
        aJournal.m_Token = parts[2];
    }
    if (aJournal.m_HasHistExt) {
        if (lines.isEmpty() || !lines.first().startsWith(kJournalHistExt))
            return false;
        aJournal.m_HistExt = QByteArray::fromPercentEncoding(lines.takeFirst().mid(int(sizeof kJournalHistExt - 1)));
        if (!IsHistExt(aJournal.m_HistExt))
            return false;
    }
    if (aJournal.m_HasIds) {
        if (lines.isEmpty() || !lines.first().startsWith(kJournalFolder))
            return false;
        aJournal.m_FolderId = lines.takeFirst().mid(int(sizeof kJournalFolder - 1));
        if (!CFileIdentity::IsFolderRecord(aJournal.m_FolderId))
            return false;
    }
    QSet<QByteArray> seen;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != (aJournal.m_HasIds ? 4 : 2))
            return false;
        SRename r{QByteArray::fromPercentEncoding(parts[0]), QByteArray::fromPercentEncoding(parts[1]), {}, {}};
        // A temporary file exists once it is written down.
        if (aJournal.m_HasIds) {
            r.m_FromId = parts[2];
            r.m_ToId = parts[3];
            if (r.m_FromId == "-" || !CFileIdentity::IsRecord(r.m_FromId) || !CFileIdentity::IsRecord(r.m_ToId))
                return false;
        }
        if (paths && (!PlainFromPath(aJournal.m_Dir, r.m_From) || !PlainFromPath(aJournal.m_Dir, r.m_To)))
            return false;
        if (!IsPlainName(r.m_From) || !IsSaveTempName(r.m_From) || !IsPlainName(r.m_To) || seen.contains(r.m_From) ||
            seen.contains(r.m_To))
            return false;
        seen << r.m_From << r.m_To;
        aJournal.m_Renames.push_back(r);
    }
    // A part of a save over two folders places the one file of its folder.
    const size_t count = aJournal.m_Renames.size();
    return aJournal.m_Parts == 2 ? count == 1 : count == 1 || count == 2;
}

// Opened without following a link and without waiting for a writer: only a regular file is
// read as a journal.
bool OpenJournal(const QByteArray& aDir, const QByteArray& aName, SJournal& aJournal, QByteArray* aText = nullptr)
{
    aJournal.m_Dir = aDir;
    aJournal.m_Path = aDir + '/' + aName;
    const int fd = OpenSaveFile(aJournal.m_Path, aJournal.m_Stat);
    if (fd < 0)
        return false;
    aJournal.m_Fd = fd;
    const QByteArray text = ReadAllFrom(fd);
    if (aText != nullptr)
        *aText = text;
    return true;
}

std::vector<QByteArray> JournalNamesIn(const QByteArray& aDir)
{
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(aDir.constData());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (IsSaveTempName(name, kJournalSuffix))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Written under a temporary name and renamed once complete and synced, so that a journal is
// either whole or absent. The descriptor stays open and locked while the renames run: a
// journal that somebody holds belongs to a save still under way.
int WriteJournal(const QByteArray& aDir, const QByteArray& aText, QByteArray& aPath)
{
    const QByteArray temp = NewSaveTempPath(aDir, ".tmp");
    const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    (void)TryLockFile(fd);
    aPath = NewSaveTempPath(aDir, kJournalSuffix);
    if (!WriteAllTo(fd, aText) || ::fsync(fd) != 0 || ::rename(temp.constData(), aPath.constData()) != 0) {
        ::unlink(temp.constData());
        ::close(fd);
        return -1;
    }
    SyncFolder(aDir);
    return fd;
}

// Drops a journal that can no longer complete its save, for good: its temporary files and the
// journal go. Only a temporary file that is still the one written down is removed.
void Void(const std::vector<SJournal*>& aParts, const QByteArray& aReplaced)
{
    DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
            "%s cannot complete its save: %s is not the file it was written for (a later save has replaced it), "
            "or a temporary file of its own is gone; it and its temporary files are removed.\n",
            aParts.front()->m_Path.constData(), aReplaced.constData());
    for (SJournal* j : aParts) {
        const bool renumbered = CFileIdentity::FolderRecordAt(j->m_Dir) != j->m_FolderId;
        for (const SRename& r : j->m_Renames) {
            const QByteArray from = j->m_Dir + '/' + r.m_From;
            struct stat st {};
            if (::lstat(from.constData(), &st) == 0 && st.st_nlink == 1 &&
                CFileIdentity::SameRecord(CFileIdentity::RecordAt(from), r.m_FromId, renumbered))
                ::unlink(from.constData());
        }
    }
    for (SJournal* j : aParts) {
        ::unlink(j->m_Path.constData());
        SyncFolder(j->m_Dir);
    }
}

// Completes the journals of one save, all of them found. A journal another process holds
// belongs to a save or recovery still running. Where the file system refuses the lock, a
// running save is told by its files: it writes its journal right after its files and does
// its renames at once, so the journal is completed once it and its files have been still for
// a few seconds (waited for here, so that a load right after a crash still finds the pair).
void Complete(std::vector<SJournal*> aParts)
{
    bool unlocked = false;
    for (SJournal* j : aParts) {
        if (TryLockFile(j->m_Fd) == 0)
            continue;
        if (errno == EWOULDBLOCK)
            return;
        unlocked = true;
    }
    if (unlocked) {
        time_t newest = 0;
        for (SJournal* j : aParts) {
            newest = std::max(newest, j->m_Stat.st_mtime);
            for (const SRename& r : j->m_Renames) {
                struct stat st {};
                if (::lstat((j->m_Dir + '/' + r.m_From).constData(), &st) == 0)
                    newest = std::max(newest, st.st_mtime);
            }
        }
        const time_t left = newest + kJournalQuietSeconds - std::time(nullptr);
        if (left > 0)
            std::this_thread::sleep_for(std::chrono::seconds(std::min(left, kJournalQuietSeconds)));
        for (SJournal* j : aParts) // the save it belonged to has finished and removed it
            if (::fstat(j->m_Fd, &j->m_Stat) != 0 || j->m_Stat.st_nlink == 0 ||
                !IsQuietFile(j->m_Stat, int(kJournalQuietSeconds)))
                return;
    }
    // Only files made for the save are moved: a temporary file of a single name, not a link.
    // A journal that holds the files' identities places a temporary file only over the file
    // it was written to replace; a target that is another file was written by a later save,
    // which has won.
    std::vector<std::pair<QByteArray, QByteArray>> moves;
    QByteArray replaced;
    for (SJournal* j : aParts) {
        const bool renumbered = j->m_HasIds && CFileIdentity::FolderRecordAt(j->m_Dir) != j->m_FolderId;
        for (const SRename& r : j->m_Renames) {
            const QByteArray from = j->m_Dir + '/' + r.m_From;
            const QByteArray to = j->m_Dir + '/' + r.m_To;
            struct stat st {};
            const bool fromThere = ::lstat(from.constData(), &st) == 0;
            if (!fromThere && errno != ENOENT)
                return;
            if (fromThere &&
                (!S_ISREG(st.st_mode) || st.st_nlink != 1 || (unlocked && !IsQuietFile(st, int(kJournalQuietSeconds)))))
                return;
            if (!j->m_HasIds) {
                if (fromThere) // else renamed before the save was interrupted
                    moves.emplace_back(from, to);
                continue;
            }
            const QByteArray now = CFileIdentity::RecordAt(to);
            if (now.isEmpty())
                return; // no file a save leaves: tried again next time
            if (CFileIdentity::SameRecord(now, r.m_FromId, renumbered))
                continue; // renamed before the save was interrupted
            // A temporary file gone or changed cannot complete the set any more, and neither can
            // a target that is no longer the old file. A missing target has no content to lose.
            if (!fromThere || !CFileIdentity::SameRecord(CFileIdentity::RecordAt(from), r.m_FromId, renumbered) ||
                (now != "-" && !CFileIdentity::SameRecord(now, r.m_ToId, renumbered))) {
                replaced = to;
                continue;
            }
            moves.emplace_back(from, to);
        }
    }
    if (!replaced.isEmpty()) {
        Void(aParts, replaced);
        return;
    }
    if (unlocked)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0,
                "%s cannot be locked here; it and its files have not changed for %d s, so no save is running on "
                "it: it is completed.\n",
                aParts.front()->m_Path.constData(), int(kJournalQuietSeconds));
    bool done = true;
    for (const auto& move : moves) {
        done = ::rename(move.first.constData(), move.second.constData()) == 0 && done;
        if (SaveFaultPoint("group-recovered") != 0)
            return;
    }
    for (SJournal* j : aParts)
        SyncFolder(j->m_Dir);
    if (!done)
        return; // tried again next time
    for (SJournal* j : aParts) {
        ::unlink(j->m_Path.constData());
        SyncFolder(j->m_Dir);
    }
}

} // namespace

int OpenSaveFile(const QByteArray& aPath, struct stat& aSt)
{
    if (::lstat(aPath.constData(), &aSt) != 0 || !S_ISREG(aSt.st_mode))
        return -1;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(aPath.constData(), O_RDWR | flags);
    if (fd < 0)
        fd = ::open(aPath.constData(), O_RDONLY | flags);
    if (fd >= 0 && (::fstat(fd, &aSt) != 0 || !S_ISREG(aSt.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool IsQuietFile(const struct stat& aSt, int aSeconds) { return std::time(nullptr) - aSt.st_mtime >= aSeconds; }

int CommitSaveGroup(CFileReplace* const* aFiles, int aCount, const SMaterialRules& aRules)
{
    auto dropAll = [&] {
        for (int i = 0; i < aCount; ++i)
            aFiles[i]->Abort();
        return -1;
    };
    if (aCount <= 0)
        return 0;
    // One journal for the files of each folder, each naming its own.
    std::vector<QByteArray> dirs;
    std::vector<std::vector<int>> filesOf;
    for (int i = 0; i < aCount; ++i) {
        if (aFiles[i]->Prepare() != 0 || aFiles[i]->Name() != 0)
            return dropAll();
        const QByteArray dir = FolderOf(aFiles[i]->Target());
        size_t d = 0;
        while (d < dirs.size() && dirs[d] != dir && !SameFile(dirs[d], dir))
            ++d;
        if (d == dirs.size()) {
            dirs.push_back(dir);
            filesOf.emplace_back();
        }
        filesOf[d].push_back(i);
    }
    // What recovery would refuse is never written down.
    if (dirs.size() > 2 || (dirs.size() == 2 && (filesOf[0].size() != 1 || filesOf[1].size() != 1)) ||
        !IsHistExt(aRules.m_HistExt))
        return dropAll();
    std::vector<SJournal> planned(dirs.size());
    std::vector<SJournal*> parts;
    for (size_t d = 0; d < dirs.size(); ++d) {
        planned[d].m_Dir = dirs[d];
        planned[d].m_HasHistExt = true;
        planned[d].m_HistExt = aRules.m_HistExt;
        planned[d].m_HasIds = true;
        planned[d].m_FolderId = CFileIdentity::FolderRecordAt(dirs[d]);
        if (planned[d].m_FolderId.isEmpty())
            return dropAll();
        for (const int i : filesOf[d]) {
            // What each temporary file is and what it replaces (or that there is nothing yet):
            // the journal completes this save only over these same files.
            SRename r{NameOf(aFiles[i]->TempName()), NameOf(aFiles[i]->Target()),
                      CFileIdentity::RecordAt(aFiles[i]->TempName()), CFileIdentity::RecordAt(aFiles[i]->Target())};
            if (r.m_FromId.isEmpty() || r.m_FromId == "-" || r.m_ToId.isEmpty())
                return dropAll();
            planned[d].m_Renames.push_back(r);
        }
        parts.push_back(&planned[d]);
    }
    if (!PlacesOneMaterial(parts, &aRules))
        return dropAll();
    const QByteArray head = kJournalHead + (kJournalParts + QByteArray::number(int(dirs.size())) + ' ' + NewToken()) +
                            '\n' + kJournalHistExt + aRules.m_HistExt.toPercentEncoding() + '\n';
    if (SaveFaultPoint("group-named") != 0)
        return dropAll();

    std::vector<std::pair<int, QByteArray>> journals;
    auto dropJournals = [&] {
        for (const auto& j : journals) {
            ::unlink(j.second.constData());
            ::close(j.first);
        }
    };
    for (size_t d = 0; d < dirs.size(); ++d) {
        QByteArray text = head + kJournalFolder + planned[d].m_FolderId + '\n';
        for (const SRename& r : planned[d].m_Renames)
            text += r.m_From.toPercentEncoding() + ' ' + r.m_To.toPercentEncoding() + ' ' + r.m_FromId + ' ' +
                    r.m_ToId + '\n';
        text += kJournalEnd;
        QByteArray path;
        const int fd = WriteJournal(dirs[d], text, path);
        if (fd < 0) {
            dropJournals();
            return dropAll();
        }
        journals.emplace_back(fd, path);
    }
    if (SaveFaultPoint("group-journal") != 0) {
        dropJournals();
        return dropAll();
    }

    // From here on the set is committed: what a failure leaves undone, the journal completes.
    bool ok = true;
    int placed = 0;
    for (int i = 0; i < aCount && ok; ++i) {
        ok = aFiles[i]->Rename() == 0;
        placed += ok ? 1 : 0;
        ok = ok && SaveFaultPoint("group-renamed") == 0;
    }
    if (!ok && placed > 0) {
        // Part of the set has its place: the rest stays for the journal's recovery, which
        // alone can still make the set whole, also after this program has ended.
        for (int i = 0; i < aCount; ++i)
            if (!aFiles[i]->IsCommitted())
                aFiles[i]->LeaveToJournal();
    }
    for (const auto& j : journals) {
        if (ok || placed == 0) { // nothing left to complete
            ::unlink(j.second.constData());
            SyncFolder(FolderOf(j.second));
        }
        ::close(j.first);
    }
    return ok ? 0 : -1;
}

void RecoverSaveGroups(const QByteArray& aDir, const QByteArray& aOtherDir, const SMaterialRules* aRules)
{
    std::vector<QByteArray> dirs{aDir};
    if (!aOtherDir.isEmpty() && !SameFile(aDir, aOtherDir))
        dirs.push_back(aOtherDir);
    std::vector<SJournal> journals;
    for (const QByteArray& dir : dirs) {
        for (const QByteArray& name : JournalNamesIn(dir)) {
            SJournal j;
            QByteArray text;
            if (!OpenJournal(dir, name, j, &text))
                continue;
            if (ParseJournal(text, j)) {
                journals.push_back(std::move(j));
                continue;
            }
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
                    "%s is no journal of a save of this folder's material: it is left as it is.\n",
                    j.m_Path.constData());
            ::close(j.m_Fd);
        }
    }

    for (size_t i = 0; i < journals.size(); ++i) {
        SJournal& j = journals[i];
        std::vector<SJournal*> parts{&j};
        if (j.m_Parts == 2) {
            // Both parts of a save over two folders, each in its own folder.
            SJournal* partner = nullptr;
            for (size_t k = 0; k < journals.size(); ++k)
                if (k != i && journals[k].m_Parts == 2 && journals[k].m_Token == j.m_Token &&
                    journals[k].m_Dir != j.m_Dir)
                    partner = &journals[k];
            if (partner == nullptr || i > size_t(partner - journals.data()))
                continue;
            parts.push_back(partner);
        }
        if (PlacesOneMaterial(parts, aRules))
            Complete(parts);
        else if (aRules != nullptr)
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_FileOper, 0,
                    "%s places no material file and history of one material: it is left as it is.\n",
                    j.m_Path.constData());
    }
    for (SJournal& j : journals)
        ::close(j.m_Fd);
}

QSet<QByteArray> JournalNamedFiles(const QByteArray& aDir)
{
    QSet<QByteArray> names;
    for (const QByteArray& name : JournalNamesIn(aDir)) {
        SJournal j;
        QByteArray text;
        if (!OpenJournal(aDir, name, j, &text))
            continue;
        ::close(j.m_Fd);
        for (const QByteArray& word : text.simplified().split(' ')) {
            const QByteArray named = NameOf(QByteArray::fromPercentEncoding(word));
            if (IsSaveTempName(named))
                names.insert(named);
        }
    }
    return names;
}

} // namespace NmUtils
