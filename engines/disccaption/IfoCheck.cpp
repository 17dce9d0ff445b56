#include "engines/disccaption/IfoCheck.h"

#include "engines/disccaption/ByteOrder.h"
#include "engines/disccaption/DiscFolder.h"
#include "engines/disccaption/EngineLog.h"

#include <dvdread/ifo_read.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::IfoLooksSound";
} // namespace FILE_LOCAL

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

enum class EnIfoFile { Sound, Damaged, Unsafe };

// The title table's end as it states it: libdvdread reads the table into a buffer of that size
// and walks its entries there, writing past the buffer when the stated end lies before them.
bool TitleTableFits(dvd_file_t* a_File, const unsigned char* a_Head, uint32_t a_Sectors)
{
    const uint64_t start = uint64_t(Be32(a_Head + 0xC4)) * DVD_VIDEO_LB_LEN;
    unsigned char table[8];
    if (start == 0 || start + sizeof table > uint64_t(a_Sectors) * DVD_VIDEO_LB_LEN ||
        DVDFileSeek(a_File, static_cast<int32_t>(start)) != static_cast<int32_t>(start) ||
        DVDReadBytes(a_File, table, sizeof table) != static_cast<ssize_t>(sizeof table))
        return false;
    const uint32_t titles = Be16(table), lastByte = Be32(table + 4);
    constexpr uint32_t kTableHead = 8, kTitleEntry = 12;
    return titles > 0 && uint64_t(lastByte) + 1 >= kTableHead + uint64_t(titles) * kTitleEntry &&
           start + lastByte < uint64_t(a_Sectors) * DVD_VIDEO_LB_LEN;
}

// Unsafe: an IFO with the right identifier that is shorter than its header says or whose title
// table overruns its buffer. libdvdread reads the IFO before its backup and fails on these by
// freeing twice or writing past its buffers, so a sound backup does not help.
EnIfoFile CheckFile(dvd_reader_t* a_Dvd, int a_Title, dvd_read_domain_t a_Domain)
{
    std::unique_ptr<dvd_file_t, SFileCloserIfoCheck> file(DVDOpenFile(a_Dvd, a_Title, a_Domain));
    if (!file)
        return EnIfoFile::Damaged;
    const ssize_t size = DVDFileSize(file.get());
    unsigned char head[DVD_VIDEO_LB_LEN];
    if (size <= 0 || DVDReadBytes(file.get(), head, sizeof head) != static_cast<ssize_t>(sizeof head))
        return EnIfoFile::Damaged;
    const auto sectors = static_cast<uint32_t>(std::min<ssize_t>(size, 0x7FFFFFFF));
    if (std::memcmp(head, a_Title == 0 ? "DVDVIDEO-VMG" : "DVDVIDEO-VTS", 12) != 0)
        return EnIfoFile::Damaged;
    if (Be32(head + 0x1C) >= sectors || (a_Title == 0 && !TitleTableFits(file.get(), head, sectors)))
        return EnIfoFile::Unsafe;
    return CheckHeader(head, sectors, a_Title) ? EnIfoFile::Sound : EnIfoFile::Damaged;
}

bool IfoOrBackupSound(dvd_reader_t* a_Dvd, int a_Title)
{
    switch (CheckFile(a_Dvd, a_Title, DVD_READ_INFO_FILE)) {
    case EnIfoFile::Sound:
        return true;
    case EnIfoFile::Unsafe:
        return false;
    case EnIfoFile::Damaged:
        break;
    }
    return CheckFile(a_Dvd, a_Title, DVD_READ_INFO_BACKUP_FILE) == EnIfoFile::Sound;
}

// What the program itself does with the disc: the video manager, then every title set. True when
// the video manager has its table.
bool OpenEveryIfo(dvd_reader_t* a_Dvd)
{
    if (!IfoLooksSound(a_Dvd, 0))
        return false;
    ifo_handle_t* vmg = ifoOpen(a_Dvd, 0);
    if (!vmg)
        return false;
    const bool hasTable = vmg->vmgi_mat != nullptr;
    const int count = hasTable ? vmg->vmgi_mat->vmg_nr_of_title_sets : 0;
    ifoClose(vmg);
    for (int vts = 1; vts <= count && vts <= 99; ++vts)
        if (IfoOrBackupSound(a_Dvd, vts))
            if (ifo_handle_t* ifo = ifoOpen(a_Dvd, vts))
                ifoClose(ifo);
    return hasTable;
}

} // namespace

bool DiscReadsWhole(const std::string& a_OpenPath)
{
    if (!DiscFilesAreRegular(a_OpenPath))
        return false;
    dvd_reader_t* dvd = DVDOpen(a_OpenPath.c_str());
    if (!dvd)
        return false;
    const bool whole = OpenEveryIfo(dvd);
    DVDClose(dvd);
    return whole;
}

bool IfoLooksSound(dvd_reader_t* a_Dvd, int a_Title)
{
    if (!a_Dvd || a_Title < 0 || a_Title > 99)
        return false;
    if (IfoOrBackupSound(a_Dvd, a_Title))
        return true;
    DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the IFO of title %d and its backup are damaged\n", a_Title);
    return false;
}

} // namespace NmDiscCaption
