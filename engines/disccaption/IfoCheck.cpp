#include "engines/disccaption/IfoCheck.h"

#include "engines/disccaption/EngineLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::IfoLooksSound";
} // namespace FILE_LOCAL

uint32_t Be32(const unsigned char* a_P)
{
    return (uint32_t(a_P[0]) << 24) | (uint32_t(a_P[1]) << 16) | (uint32_t(a_P[2]) << 8) | a_P[3];
}

struct SFileCloserIfoCheck {
    void operator()(dvd_file_t* a_File) const { DVDCloseFile(a_File); }
};

// The header of the management information: its identifier, its last sector, the end of the
// information table and the sectors where its tables start (0 for a table that is absent).
bool CheckHeader(const unsigned char* a_Head, uint32_t a_Sectors, int a_Title)
{
    const char* id = a_Title == 0 ? "DVDVIDEO-VMG" : "DVDVIDEO-VTS";
    if (std::memcmp(a_Head, id, 12) != 0)
        return false;
    const uint32_t lastSector = Be32(a_Head + 0x1C); // the IFO's own last sector
    const uint32_t lastByte = Be32(a_Head + 0x80);   // end of the information table
    if (lastSector >= a_Sectors || lastByte >= uint64_t(a_Sectors) * DVD_VIDEO_LB_LEN || lastByte < 0xFF)
        return false;
    // Table start sectors: VMG 0xC4..0xDC (title search pointers first, which must be there),
    // VTS 0xC8..0xE4 (part-of-title search pointers and program chains must be there).
    const int first = a_Title == 0 ? 0xC4 : 0xC8, last = a_Title == 0 ? 0xDC : 0xE4;
    for (int at = first; at <= last; at += 4) {
        const uint32_t sector = Be32(a_Head + at);
        const bool required = at == first || (a_Title != 0 && at == 0xCC);
        if ((required && sector == 0) || sector > lastSector)
            return false;
    }
    if (a_Title == 0) {
        const uint32_t firstPlay = Be32(a_Head + 0x84); // byte offset of the first-play chain
        if (firstPlay != 0 && (firstPlay < 0x400 || firstPlay > lastByte))
            return false;
    }
    return true;
}

bool CheckFile(dvd_reader_t* a_Dvd, int a_Title, dvd_read_domain_t a_Domain)
{
    std::unique_ptr<dvd_file_t, SFileCloserIfoCheck> file(DVDOpenFile(a_Dvd, a_Title, a_Domain));
    if (!file)
        return false;
    const ssize_t sectors = DVDFileSize(file.get());
    unsigned char head[DVD_VIDEO_LB_LEN];
    if (sectors <= 0 || DVDReadBytes(file.get(), head, sizeof head) != static_cast<ssize_t>(sizeof head))
        return false;
    return CheckHeader(head, static_cast<uint32_t>(std::min<ssize_t>(sectors, 0x7FFFFFFF)), a_Title);
}

} // namespace

bool IfoLooksSound(dvd_reader_t* a_Dvd, int a_Title)
{
    if (!a_Dvd || a_Title < 0 || a_Title > 99)
        return false;
    if (CheckFile(a_Dvd, a_Title, DVD_READ_INFO_FILE) || CheckFile(a_Dvd, a_Title, DVD_READ_INFO_BACKUP_FILE))
        return true;
    DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the IFO of title %d and its backup are damaged\n", a_Title);
    return false;
}

} // namespace NmDiscCaption
