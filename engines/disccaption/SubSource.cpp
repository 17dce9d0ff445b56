/*
 * Reads the files of a VobSub pair into memory. ReadTextFile and ReadSubFile check that the path
 * names a regular file and read it with ReadWhole under a byte cap. ReadSubFromRar scans a RAR or
 * RAR5 archive with libarchive for the entry whose last path element matches, and streams that
 * entry's data into the buffer under the same cap. Each function logs a failure and returns an
 * EnVobSubErr code; ReadSubFile and ReadSubFromRar then leave the buffer empty.
 */
#include "engines/disccaption/SubSource.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/EngineLog.h"

#include <archive.h>
#include <archive_entry.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace NmDiscCaption {

namespace {

// Reads the file into a_Out in one piece of its size, not in chunks appended one by one: a film's
// ".sub" is tens of megabytes, and growing a buffer for it costs more than the reading.
template <typename Buffer>
bool ReadWhole(const std::string& a_Path, long long a_MaxBytes, Buffer& a_Out)
{
    // The deleter closes the file on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    struct stat info {};
    // A file whose stat size is already over the cap is refused before anything is read.
    if (!file || fstat(fileno(file.get()), &info) != 0 || info.st_size > a_MaxBytes)
        return false;
    a_Out.resize(static_cast<size_t>(info.st_size));
    // The empty case skips fread, because &a_Out[0] of an empty buffer is not usable. A short
    // read, from a file that shrank, keeps only the bytes actually got.
    const size_t got = a_Out.empty() ? 0 : std::fread(&a_Out[0], 1, a_Out.size(), file.get());
    a_Out.resize(got);
    // A file that grew meanwhile is read on to its end, within the limit.
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // With a cap of 100 bytes, a 90-byte result and a further 20-byte chunk fail rather than
        // keep 110.
        if (static_cast<long long>(a_Out.size() + n) > a_MaxBytes)
            return false;
        a_Out.insert(a_Out.end(), buffer, buffer + n);
    }
    // The loop ends both at end of file and on an error; ferror tells the two apart.
    return !std::ferror(file.get());
}

std::string LastElement(const char* a_Name)
{
    std::string name = a_Name ? a_Name : "";
    // Cuts at the last slash or backslash: "subs\\Film.sub" and "subs/Film.sub" both give
    // "Film.sub".
    const size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

} // namespace

bool IsRegularFile(const std::string& a_Path)
{
    struct stat info {};
    // An empty path is refused before stat. stat follows symbolic links, so a link to a regular
    // file passes.
    return !a_Path.empty() && stat(a_Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int ReadTextFile(const std::string& a_Path, long long a_MaxBytes, std::string& a_Text)
{
    a_Text.clear();
    if (!IsRegularFile(a_Path) || !ReadWhole(a_Path, a_MaxBytes, a_Text)) {
        DC_LOG(kLog_Error, "NmDiscCaption::ReadTextFile", "cannot read \"%s\"\n", a_Path.c_str());
        return kVobSubErr_OpenIdx;
    }
    return 0;
}

int ReadSubFile(const std::string& a_Path, std::vector<unsigned char>& a_Bytes)
{
    a_Bytes.clear();
    if (!IsRegularFile(a_Path) || !ReadWhole(a_Path, kMaxSubBytes, a_Bytes)) {
        DC_LOG(kLog_Error, "NmDiscCaption::ReadSubFile", "cannot read \"%s\"\n", a_Path.c_str());
        a_Bytes.clear();
        return kVobSubErr_OpenSub;
    }
    return 0;
}

int ReadSubFromRar(const std::string& a_RarPath, const std::string& a_EntryName, std::vector<unsigned char>& a_Bytes)
{
    constexpr const char* kWhere = "NmDiscCaption::ReadSubFromRar";
    a_Bytes.clear();
    // The deleter frees the archive on every return path.
    std::unique_ptr<archive, int (*)(archive*)> ar(archive_read_new(), archive_read_free);
    if (!ar)
        return kVobSubErr_Internal;
    archive_read_support_format_rar(ar.get());
    archive_read_support_format_rar5(ar.get());
    // A directory or device named as the archive is refused here as kVobSubErr_OpenRar.
    if (!IsRegularFile(a_RarPath) || archive_read_open_filename(ar.get(), a_RarPath.c_str(), 65536) != ARCHIVE_OK) {
        DC_LOG(kLog_Error, kWhere, "cannot open \"%s\": %s\n", a_RarPath.c_str(), archive_error_string(ar.get()));
        return kVobSubErr_OpenRar;
    }
    archive_entry* entry = nullptr;
    int r = ARCHIVE_OK;
    // A header read that only warns is still used; any other result ends the scan.
    while ((r = archive_read_next_header(ar.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        // Entries that are not regular files are skipped. The first match is read and the function
        // returns, so later entries of the same name are never looked at.
        if (archive_entry_filetype(entry) != AE_IFREG ||
            strcasecmp(LastElement(archive_entry_pathname(entry)).c_str(), a_EntryName.c_str()) != 0)
            continue;
        // The declared size is checked when the archive states one; the running count in the loop
        // below covers entries whose size is unknown or understated.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > kMaxSubBytes) {
            DC_LOG(kLog_Error, kWhere, "entry too large in \"%s\"\n", a_RarPath.c_str());
            return kVobSubErr_ProcessRar;
        }
        char buffer[65536];
        la_ssize_t n = 0;
        while ((n = archive_read_data(ar.get(), buffer, sizeof buffer)) > 0) {
            if (static_cast<long long>(a_Bytes.size()) + n > kMaxSubBytes) {
                a_Bytes.clear();
                DC_LOG(kLog_Error, kWhere, "entry too large in \"%s\"\n", a_RarPath.c_str());
                return kVobSubErr_ProcessRar;
            }
            a_Bytes.insert(a_Bytes.end(), buffer, buffer + n);
        }
        if (n < 0) {
            DC_LOG(kLog_Error, kWhere, "cannot read \"%s\" in \"%s\": %s\n", a_EntryName.c_str(), a_RarPath.c_str(),
                   archive_error_string(ar.get()));
            a_Bytes.clear();
            return kVobSubErr_ProcessRar;
        }
        return 0;
    }
    // Tells a damaged archive apart from one that was read to its end without a matching entry.
    if (r != ARCHIVE_EOF)
        DC_LOG(kLog_Error, kWhere, "damaged archive \"%s\": %s\n", a_RarPath.c_str(), archive_error_string(ar.get()));
    else
        DC_LOG(kLog_Error, kWhere, "no \"%s\" in \"%s\"\n", a_EntryName.c_str(), a_RarPath.c_str());
    return kVobSubErr_ProcessRar;
}

} // namespace NmDiscCaption
