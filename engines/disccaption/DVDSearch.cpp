#include "engines/disccaption/DVDSearch.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/DiscFolder.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/IfoCheck.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::SearchDisc";
} // namespace FILE_LOCAL

bool IsFile(const std::string& a_Path)
{
    struct stat st;
    return ::stat(a_Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasIsoExtension(const std::string& a_Name)
{
    return a_Name.size() > 4 && ::strcasecmp(a_Name.c_str() + a_Name.size() - 4, ".iso") == 0;
}

std::string BaseName(const std::string& a_Path)
{
    const size_t slash = a_Path.find_last_of('/');
    return slash == std::string::npos ? a_Path : a_Path.substr(slash + 1);
}

// True when libdvdread opens the disc and finds its video manager.
bool IsDVDVideo(const std::string& a_OpenPath, int a_LimitMs)
{
    if (!DiscOpensInChild(a_OpenPath, a_LimitMs))
        return false;
    dvd_reader_t* dvd = DVDOpen(a_OpenPath.c_str());
    if (!dvd)
        return false;
    ifo_handle_t* vmg = IfoLooksSound(dvd, 0) ? ifoOpen(dvd, 0) : nullptr;
    const bool ok = vmg && vmg->vmgi_mat;
    if (vmg)
        ifoClose(vmg);
    DVDClose(dvd);
    return ok;
}

std::string VolumeLabel(const std::string& a_OpenPath)
{
    dvd_reader_t* dvd = DVDOpen(a_OpenPath.c_str());
    if (!dvd)
        return {};
    char label[64] = {};
    unsigned char set[128];
    if (DVDUDFVolumeInfo(dvd, label, sizeof label, set, sizeof set) != 0 || !label[0]) {
        label[0] = 0;
        if (DVDISOVolumeInfo(dvd, label, sizeof label, set, sizeof set) != 0)
            label[0] = 0;
    }
    DVDClose(dvd);
    return label;
}

// One search: the time each disc has, and the discs already tried. A disc is met more than once
// (a mounted disc under /media, a folder and its VIDEO_TS), and one that blocks is waited for once.
struct SSearch {
    int mLimitMs;
    std::set<std::string> mTried;
};

// True the first time the search meets the disc a_OpenPath.
bool FirstTry(SSearch& a_Search, const std::string& a_OpenPath) { return a_Search.mTried.insert(a_OpenPath).second; }

// a_Path as a disc: a folder holding VIDEO_TS, a VIDEO_TS folder itself, or an image.
bool TryCandidate(const std::string& a_Path, SSearch& a_Search, SFoundDisc& a_Disc)
{
    if (IsDir(a_Path)) {
        std::string videoTs;
        std::string folder = a_Path;
        if (::strcasecmp(BaseName(a_Path).c_str(), "VIDEO_TS") == 0) {
            videoTs = a_Path;
            folder = a_Path.substr(0, a_Path.find_last_of('/'));
        } else {
            videoTs = FindNoCase(a_Path, "VIDEO_TS");
        }
        if (videoTs.empty() || !IsDir(videoTs) || FindNoCase(videoTs, "VIDEO_TS.IFO").empty())
            return false;
        if (!FirstTry(a_Search, folder) || !IsDVDVideo(folder, a_Search.mLimitMs))
            return false;
        a_Disc.mOpenPath = folder;
        a_Disc.mVtsPath = videoTs;
        std::string label = VolumeLabel(folder);
        a_Disc.mName = SafeFileName(label.empty() ? BaseName(folder) : label);
        return true;
    }
    if (IsFile(a_Path) && HasIsoExtension(a_Path) && FirstTry(a_Search, a_Path) &&
        IsDVDVideo(a_Path, a_Search.mLimitMs)) {
        a_Disc.mOpenPath = a_Path;
        a_Disc.mVtsPath = a_Path;
        std::string label = VolumeLabel(a_Path);
        if (label.empty()) {
            label = BaseName(a_Path);
            label.resize(label.size() - 4);
        }
        a_Disc.mName = SafeFileName(label);
        return true;
    }
    return false;
}

// The root and what lies up to two folders below it, in name order.
bool SearchUnder(const std::string& a_Root, int a_Depth, SSearch& a_Search, SFoundDisc& a_Disc)
{
    if (TryCandidate(a_Root, a_Search, a_Disc))
        return true;
    if (a_Depth == 0 || !IsDir(a_Root))
        return false;
    for (const std::string& name : FolderEntries(a_Root))
        if (SearchUnder(a_Root + "/" + name, a_Depth - 1, a_Search, a_Disc))
            return true;
    return false;
}

// Mount points of optical file systems; /proc/self/mounts writes a blank as "\040".
std::vector<std::string> MountedDiscs()
{
    std::vector<std::string> dirs;
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, dir, type;
        if (!(fields >> device >> dir >> type) || (type != "iso9660" && type != "udf"))
            continue;
        std::string decoded;
        for (size_t i = 0; i < dir.size(); ++i) {
            if (dir[i] == '\\' && i + 3 < dir.size() && std::isdigit(static_cast<unsigned char>(dir[i + 1]))) {
                decoded += static_cast<char>(std::strtol(dir.substr(i + 1, 3).c_str(), nullptr, 8));
                i += 3;
            } else {
                decoded += dir[i];
            }
        }
        dirs.push_back(decoded);
    }
    return dirs;
}

} // namespace

std::string SafeFileName(const std::string& a_Text)
{
    std::string name;
    for (const char c : a_Text) {
        const unsigned char u = static_cast<unsigned char>(c);
        name += u < 0x20 || u == 0x7F || std::strchr("/\\:*?\"<>|", c) ? '_' : c;
    }
    const size_t b = name.find_first_not_of(" ."), e = name.find_last_not_of(" .");
    return b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
}

int SearchDisc(SFoundDisc& a_Disc, int a_LimitMs)
{
    a_Disc = SFoundDisc();
    std::vector<std::string> roots;
    const char* root = std::getenv("PARLA_DVD_SEARCH_ROOT");
    if (root && *root) {
        roots.push_back(root);
    } else {
        roots = MountedDiscs();
        for (const char* dir : {"/media", "/run/media", "/mnt", "/cdrom"})
            roots.push_back(dir);
    }
    SSearch search{a_LimitMs, {}};
    for (const std::string& dir : roots)
        if (SearchUnder(dir, 2, search, a_Disc))
            return 0;
    DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "no DVD-Video disc found\n");
    return kDVDRipErr_NoDisc;
}

} // namespace NmDiscCaption
