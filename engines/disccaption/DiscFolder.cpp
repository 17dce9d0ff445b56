/*
 * Lists folders (sorted, without "." and ".."), finds an entry whose name matches in any case, and
 * checks a disc folder before libdvdread opens it. FolderEntries is the one listing the other
 * functions share, so an unreadable folder reads as empty: FindNoCase then gives "" and
 * DiscFilesAreRegular finds nothing to reject in it.
 */
#include "engines/disccaption/DiscFolder.h"

#include "engines/disccaption/EngineLog.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::DiscFilesAreRegular";
} // namespace FILE_LOCAL

bool IsDiscFileName(const std::string& a_Name)
{
    // Four bytes are the least that can hold a dot and three letters, and they keep the pointer
    // below inside the name: "VIDEO_TS.IFO" gives ".IFO", which matches in any case.
    if (a_Name.size() < 4)
        return false;
    const char* ext = a_Name.c_str() + a_Name.size() - 4;
    return ::strcasecmp(ext, ".ifo") == 0 || ::strcasecmp(ext, ".bup") == 0 || ::strcasecmp(ext, ".vob") == 0;
}

} // namespace

bool IsDir(const std::string& a_Path)
{
    struct stat st;
    return ::stat(a_Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> FolderEntries(const std::string& a_Dir)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(a_Dir.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        ::closedir(dir);
    }
    // Sorted by byte value, so when two names differ only in case FindNoCase returns the same one
    // on every run: "VIDEO_TS" comes before "video_ts".
    std::sort(names.begin(), names.end());
    return names;
}

std::string FindNoCase(const std::string& a_Dir, const char* a_Name)
{
    for (const std::string& name : FolderEntries(a_Dir))
        if (::strcasecmp(name.c_str(), a_Name) == 0)
            return a_Dir + "/" + name;
    return {};
}

bool DiscFilesAreRegular(const std::string& a_OpenPath)
{
    struct stat st;
    if (::stat(a_OpenPath.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return true; // libdvdread reads an image's files from inside it
    if (!IsDir(a_OpenPath)) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "\"%s\" is neither a folder nor an image\n", a_OpenPath.c_str());
        return false;
    }
    std::vector<std::string> dirs{a_OpenPath};
    for (const std::string& name : FolderEntries(a_OpenPath))
        if (::strcasecmp(name.c_str(), "VIDEO_TS") == 0 && IsDir(a_OpenPath + "/" + name))
            dirs.push_back(a_OpenPath + "/" + name);
    for (const std::string& dir : dirs)
        for (const std::string& name : FolderEntries(dir)) {
            const std::string path = dir + "/" + name;
            // Only names ending in .ifo, .bup or .vob are looked at, and only one level deep; one
            // that stat cannot follow, such as a link to nothing, is rejected like a pipe.
            if (IsDiscFileName(name) && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "\"%s\" is not a regular file: the disc is left alone\n",
                       path.c_str());
                return false;
            }
        }
    return true;
}

} // namespace NmDiscCaption
