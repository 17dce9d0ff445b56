#pragma once
// Folders of the disc search: what a folder holds, a name looked up in any case, and the check
// that a disc folder's files can be opened without blocking.
#include <string>
#include <vector>

namespace NmDiscCaption {

bool IsDir(const std::string& a_Path);

// The names in a_Dir but "." and "..", sorted; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& a_Dir);

// The path of the entry of a_Dir named a_Name in any case, or "".
std::string FindNoCase(const std::string& a_Dir, const char* a_Name);

// True when a_OpenPath is an image file, or a folder whose IFO, BUP and VOB files (in the folder
// itself and in its VIDEO_TS folder, where libdvdread looks for them) are all regular files.
// libdvdread opens them blocking, and the open of a named pipe waits for a writer for ever.
bool DiscFilesAreRegular(const std::string& a_OpenPath);

} // namespace NmDiscCaption
