#pragma once
// Several files that belong together (a material and its history) replaced as one: a process
// killed at any point leaves either all old files or, once the next load has finished the
// job, all new ones. The renames are written down in a hidden journal beside the first file
// before the first of them; whoever finds the journal later does the renames that are left.
#include <QByteArray>

namespace NmUtils {

class CFileReplace;

// Prepares and names every file, writes and syncs the journal, renames every file into its
// place and removes the journal. 0, or -1 when a file or the journal could not be written
// (every old file is then untouched and the new contents are dropped), or when a rename
// failed part-way (the journal then stays, so the next recovery completes the set).
int CommitSaveGroup(CFileReplace* const* aFiles, int aCount);

// Completes the interrupted group saves whose journals lie in folder aDir (not those of a
// save still running in another process) and removes their journals.
void RecoverSaveGroups(const QByteArray& aDir);

} // namespace NmUtils
