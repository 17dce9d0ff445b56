#pragma once
// Several files that belong together (a material and its history) replaced as one: a process
// killed at any point leaves either all old files or, once the next load has finished the
// job, all new ones. The renames are written down in a hidden journal beside the files before
// the first of them; whoever finds the journal later does the renames that are left.
//
// A journal names files by their plain names in its own folder, so it still holds after the
// folder is moved or renamed. It may only replace the material file (".mf2") and the history
// of that one material by temporary files of a save: the history's name is the material's, or
// that of a link beside the history through which the material is opened, a dot and the
// history's extension that the journal holds, which is the one of the material object that
// completes it and none that the material file names for its own files (its audio's). A journal that names anything
// else is void: it is left as it is and nothing is renamed or removed for it. Files in two folders (a material reached
// through a link from another folder, its history beside the link) get one journal in each
// folder, completed only by a recovery that finds both and finds them naming one material.
//
// A journal completes only the save it was written for: it holds the identity of each of its
// temporary files and of each file they replace, and places a temporary file only over that
// same old file (or where there is none). A target that already is its temporary file was
// placed before the save was interrupted. Where a target is any other file, a later save has
// replaced it and won: the journal is void for good and goes with its temporary files, and
// this is logged. Journals of the earlier formats, which hold no identities, are completed
// over whatever lies at their targets.
#include <QByteArray>
#include <QList>
#include <QSet>

struct stat;

namespace NmUtils {

class CFileReplace;

// What the material object knows of the files its saves place.
struct SMaterialRules {
    // The history's extension (without the dot) that the material object saves and loads
    // under. A journal of the earlier formats, which do not hold it, was written with it.
    QByteArray m_HistExt;
    // Adds to aExts the extensions of the files the material file at aPath names beside it (its
    // audio's); false when it cannot be read as a material file.
    bool (*m_pfnNamedExts)(const QByteArray& aPath, QList<QByteArray>& aExts) = nullptr;
};

// Prepares and names every file, writes and syncs the journal, renames every file into its
// place and removes the journal. 0, or -1 when a file or the journal could not be written, or
// the files are not one material's as aRules tell (every old file is then untouched and the
// new contents are dropped), or when a rename failed (where none was renamed yet, the same;
// after one was, the journal and the temporary files not yet renamed stay, left to the
// journal: IsLeftToJournal, and the next recovery completes the set).
int CommitSaveGroup(CFileReplace* const* aFiles, int aCount, const SMaterialRules& aRules);

// Completes the interrupted group saves whose journals lie in folder aDir, or in aDir and
// aOtherDir for a material whose two files lie in two folders (not those of a save still
// running in another process), and removes their journals. Without aRules, a journal that
// places a history is left for a load to complete.
void RecoverSaveGroups(const QByteArray& aDir, const QByteArray& aOtherDir = QByteArray(),
                       const SMaterialRules* aRules = nullptr);

// The plain names of the temporary files that any journal in folder aDir mentions, void
// journals included: they are the recovery's to place or to keep, never leftovers.
QSet<QByteArray> JournalNamedFiles(const QByteArray& aDir);

// Opens a temporary file or journal of a save to take its lock: read-write where allowed,
// since some file systems refuse a lock on a read-only descriptor. Only a regular file is
// opened, never through a link and never waiting for a writer. The descriptor, with aSt
// describing it, or -1.
int OpenSaveFile(const QByteArray& aPath, struct stat& aSt);

// A file not written to for aSeconds. Where the file system refuses locks, this is what tells
// the files of a dead save from those of a running one.
bool IsQuietFile(const struct stat& aSt, int aSeconds);

} // namespace NmUtils
