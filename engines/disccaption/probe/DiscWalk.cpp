#include "engines/disccaption/probe/DiscWalk.h"

#include "engines/disccaption/DiscFolder.h"
#include "engines/disccaption/IfoCheck.h"
#include "engines/disccaption/ProbeRecord.h"
#include "engines/disccaption/ProbeRequest.h"

#include <dvdread/dvd_reader.h>

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace NmDiscCaption {

namespace {

bool HasIsoExtension(const std::string& a_Name)
{
    return a_Name.size() > 4 && ::strcasecmp(a_Name.c_str() + a_Name.size() - 4, ".iso") == 0;
}

std::string BaseName(const std::string& a_Path)
{
    const size_t slash = a_Path.find_last_of('/');
    return slash == std::string::npos ? a_Path : a_Path.substr(slash + 1);
}

std::string NameNoCase(const std::vector<std::string>& a_Names, const char* a_Name)
{
    for (const std::string& name : a_Names)
        if (::strcasecmp(name.c_str(), a_Name) == 0)
            return name;
    return {};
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

// A disc by its folder's or its image's device and inode: the same disc met through a link, a
// bind mount or as its VIDEO_TS folder is the same.
using DiscKey = std::pair<dev_t, ino_t>;

// The walk: the roots and what lies up to two folders below them, in name order.
// It names the candidate of each path before it touches it and each disc before it reads it, so that the engine
// knows what a probe that does not answer waits for.
class CWalk {
public:
    CWalk(std::set<DiscKey> a_Tried, std::set<std::string> a_Passed)
        : m_Tried(std::move(a_Tried)), m_Passed(std::move(a_Passed))
    {}

    void Run()
    {
        std::vector<std::string> roots;
        const char* root = std::getenv("PARLA_DVD_SEARCH_ROOT");
        if (root && *root) {
            roots.push_back(root);
        } else {
            roots = MountedDiscs();
            for (const char* dir : {"/media", "/run/media", "/mnt", "/cdrom"})
                roots.push_back(dir);
        }
        for (const std::string& dir : roots)
            if (SearchUnder(dir, 2))
                return;
        SendRecord(NmProbe::kNoDisc, {});
    }

private:
    // Each path the walk touches belongs to a candidate: a root or a path below it, which the
    // engine passes over as a whole when one of its paths does not answer (a stalled lookup may
    // hold up the rest of its folder too).
    void Touch(const std::string& a_Candidate) { SendRecord(NmProbe::kTouching, a_Candidate); }
    bool StatOf(const std::string& a_Candidate, const std::string& a_Path, struct stat& a_St)
    {
        Touch(a_Candidate);
        return ::stat(a_Path.c_str(), &a_St) == 0;
    }
    void EntriesOf(const std::string& a_Candidate, const std::string& a_Dir, std::vector<std::string>& a_Names)
    {
        Touch(a_Candidate);
        a_Names = FolderEntries(a_Dir);
    }

    bool SearchUnder(const std::string& a_Path, int a_Depth)
    {
        struct stat st;
        if (m_Passed.count(a_Path) || !StatOf(a_Path, a_Path, st))
            return false;
        if (S_ISREG(st.st_mode))
            return HasIsoExtension(a_Path) &&
                   TryDisc(st, a_Path, a_Path, BaseName(a_Path).substr(0, BaseName(a_Path).size() - 4));
        std::vector<std::string> names;
        if (!S_ISDIR(st.st_mode))
            return false;
        EntriesOf(a_Path, a_Path, names);
        if (TryFolder(a_Path, st, names))
            return true;
        if (a_Depth > 0)
            for (const std::string& name : names)
                if (SearchUnder(a_Path + "/" + name, a_Depth - 1))
                    return true;
        return false;
    }

    // a_Path as a disc folder: one that holds VIDEO_TS, or a VIDEO_TS folder itself.
    bool TryFolder(const std::string& a_Path, const struct stat& a_St, const std::vector<std::string>& a_Names)
    {
        std::string folder = a_Path, videoTs;
        struct stat folderSt = a_St;
        std::vector<std::string> videoTsNames;
        if (::strcasecmp(BaseName(a_Path).c_str(), "VIDEO_TS") == 0) {
            const size_t slash = a_Path.find_last_of('/');
            folder = slash == 0 ? "/" : a_Path.substr(0, slash);
            videoTs = a_Path;
            videoTsNames = a_Names;
            if (slash == std::string::npos || !StatOf(a_Path, folder, folderSt))
                return false;
        } else {
            const std::string name = NameNoCase(a_Names, "VIDEO_TS");
            struct stat videoTsSt;
            if (name.empty())
                return false;
            videoTs = a_Path + "/" + name;
            if (!StatOf(a_Path, videoTs, videoTsSt) || !S_ISDIR(videoTsSt.st_mode))
                return false;
            EntriesOf(a_Path, videoTs, videoTsNames);
        }
        return !NameNoCase(videoTsNames, "VIDEO_TS.IFO").empty() &&
               TryDisc(folderSt, folder, videoTs, BaseName(folder));
    }

    bool TryDisc(const struct stat& a_St, const std::string& a_OpenPath, const std::string& a_VtsPath,
                 const std::string& a_PlainName)
    {
        if (!m_Tried.insert({a_St.st_dev, a_St.st_ino}).second)
            return false;
        SendRecord(NmProbe::kReading,
                   std::to_string(a_St.st_dev) + " " + std::to_string(a_St.st_ino) + "\n" + a_OpenPath);
        if (!DiscReadsWhole(a_OpenPath))
            return false;
        const std::string label = VolumeLabel(a_OpenPath);
        std::string found = a_OpenPath;
        found += '\0';
        found += a_VtsPath;
        found += '\0';
        found += SafeFileName(label.empty() ? a_PlainName : label);
        SendRecord(NmProbe::kFound, found);
        return true;
    }

    std::set<DiscKey> m_Tried;
    const std::set<std::string> m_Passed;
};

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

void RunWalk(const std::vector<std::string>& a_Args)
{
    std::set<DiscKey> tried;
    std::set<std::string> passed;
    for (const std::string& arg : a_Args) {
        if (arg.empty())
            continue;
        if (arg[0] == NmProbe::kTriedArg) {
            std::istringstream key(arg.substr(1));
            DiscKey disc;
            if (key >> disc.first >> disc.second)
                tried.insert(disc);
        } else if (arg[0] == NmProbe::kPassedArg) {
            passed.insert(arg.substr(1));
        }
    }
    CWalk(std::move(tried), std::move(passed)).Run();
}

} // namespace NmDiscCaption
