#include "engines/disccaption/probe/TitleRead.h"

#include "engines/disccaption/DiscFolder.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/IfoCheck.h"
#include "engines/disccaption/ProbeRecord.h"
#include "engines/disccaption/ProbeRequest.h"
#include "engines/disccaption/TitleTreeWire.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::ReadTitleSets";
} // namespace FILE_LOCAL

int Bcd(uint8_t a_Value) { return (a_Value >> 4) * 10 + (a_Value & 0x0F); }

int Seconds(const dvd_time_t& a_Time) { return (Bcd(a_Time.hour) * 60 + Bcd(a_Time.minute)) * 60 + Bcd(a_Time.second); }

std::string LangOf(int a_Type, uint16_t a_Code)
{
    const char a = static_cast<char>(a_Code >> 8), b = static_cast<char>(a_Code & 0xFF);
    if (a_Type != 1 || a < 'a' || a > 'z' || b < 'a' || b > 'z')
        return "--";
    return std::string{a, b};
}

std::string AudioName(const audio_attr_t& a_Attr)
{
    static const char* const kFormats[8] = {"AC3", "?", "MPEG1", "MPEG2", "LPCM", "?", "DTS", "?"};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %dch", LangOf(a_Attr.lang_type, a_Attr.lang_code).c_str(),
                  kFormats[a_Attr.audio_format & 7], a_Attr.channels + 1);
    return text;
}

// Where a title set's cells lie: the address map and the sectors its VOB files really have.
struct SCellBounds {
    const c_adt_t* mMap = nullptr;
    uint32_t mVobSectors = 0;
};

// True when the cell lies inside the VOB files and inside the address map's pieces of the same
// VOB and cell id, and ends where or after it starts; a damaged chain can claim cells past its
// real ones.
bool CellOnDisc(const pgc_t& a_Pgc, int a_Index, const SCellBounds& a_Bounds)
{
    const cell_playback_t& cell = a_Pgc.cell_playback[a_Index];
    if (cell.last_sector < cell.first_sector || cell.last_sector >= a_Bounds.mVobSectors || !a_Pgc.cell_position)
        return false;
    if (!a_Bounds.mMap || !a_Bounds.mMap->cell_adr_table)
        return true;
    const cell_position_t& position = a_Pgc.cell_position[a_Index];
    const uint32_t lastByte = a_Bounds.mMap->last_byte;
    const size_t entries = lastByte < C_ADT_SIZE ? 0 : (size_t(lastByte) + 1 - C_ADT_SIZE) / sizeof(cell_adr_t);
    // An interleaved cell has several pieces: the cell spans from the first to the last.
    uint32_t first = UINT32_MAX, last = 0;
    for (size_t i = 0; i < entries; ++i) {
        const cell_adr_t& piece = a_Bounds.mMap->cell_adr_table[i];
        if (piece.vob_id == position.vob_id_nr && piece.cell_id == position.cell_nr) {
            first = std::min(first, piece.start_sector);
            last = std::max(last, piece.last_sector);
        }
    }
    return first <= cell.first_sector && cell.last_sector <= last;
}

// The cells of every angle: cells outside an angle block belong to all angles, the k-th cell of
// an angle block to angle k (a block shorter than another plays its first cell for the rest).
void AddAngles(const pgc_t& a_Pgc, const SCellBounds& a_Bounds, CProgramChain& a_Chain)
{
    if (a_Pgc.nr_of_cells == 0 || !a_Pgc.cell_playback)
        return;
    // Cells that are not on the disc are left out, the rest kept in their order.
    std::vector<int> cells;
    for (int i = 0; i < a_Pgc.nr_of_cells; ++i)
        if (CellOnDisc(a_Pgc, i, a_Bounds))
            cells.push_back(i);
    if (cells.empty()) {
        // An angle of no cell would list as 0 s and fail only when it is ripped.
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere,
               "none of the %d cells of a program chain is on the disc: it has no angle\n", a_Pgc.nr_of_cells);
        return;
    }
    if (cells.size() < a_Pgc.nr_of_cells)
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere,
               "%d of the %d cells of a program chain are not on the disc: the chain is trimmed to %d cells\n",
               a_Pgc.nr_of_cells - static_cast<int>(cells.size()), a_Pgc.nr_of_cells, static_cast<int>(cells.size()));
    struct SPart {
        std::vector<int> mCells;
    };
    std::vector<SPart> parts;
    size_t angles = 1;
    for (size_t n = 0; n < cells.size();) {
        const cell_playback_t& cell = a_Pgc.cell_playback[cells[n]];
        SPart part;
        if (cell.block_type == BLOCK_TYPE_ANGLE_BLOCK && cell.block_mode == BLOCK_MODE_FIRST_CELL) {
            do {
                part.mCells.push_back(cells[n]);
            } while (a_Pgc.cell_playback[cells[n++]].block_mode != BLOCK_MODE_LAST_CELL && n < cells.size());
            angles = std::max(angles, part.mCells.size());
        } else {
            part.mCells.push_back(cells[n++]);
        }
        parts.push_back(part);
    }
    for (size_t k = 0; k < angles; ++k) {
        auto angle = std::make_unique<CAngle>();
        long long sizeKB = 0;
        for (const SPart& part : parts) {
            const int index = part.mCells[k < part.mCells.size() ? k : 0];
            const cell_playback_t& cell = a_Pgc.cell_playback[index];
            angle->m_Cells.push_back({cell.first_sector, cell.last_sector});
            angle->m_LengthSec += Seconds(cell.playback_time);
            sizeKB += (static_cast<long long>(cell.last_sector) - cell.first_sector + 1) * 2;
        }
        angle->m_SizeKB = static_cast<int>(std::min<long long>(sizeKB, 0x7FFFFFFF));
        a_Chain.m_Angles.push_back(std::move(angle));
    }
}

// The sectors of a title set's VOB files, 0 when they cannot be opened.
uint32_t VobSectors(dvd_reader_t* a_Dvd, int a_Vts)
{
    dvd_file_t* vobs = DVDOpenFile(a_Dvd, a_Vts, DVD_READ_TITLE_VOBS);
    if (!vobs)
        return 0;
    const ssize_t sectors = DVDFileSize(vobs);
    DVDCloseFile(vobs);
    return static_cast<uint32_t>(std::max<ssize_t>(0, std::min<ssize_t>(sectors, UINT32_MAX)));
}

void AddStreams(const vtsi_mat_t& a_Mat, const pgc_t& a_Pgc, CProgramChain& a_Chain)
{
    for (int i = 0; i < 8 && i < a_Mat.nr_of_vts_audio_streams; ++i)
        if (a_Pgc.audio_control[i] & 0x8000)
            a_Chain.m_Streams.m_Streams.push_back(
                std::make_unique<CStream>(NmDll::NmDVDRipper::kDVDStream_Audio, AudioName(a_Mat.vts_audio_attr[i])));
    // The substream that carries a sub-picture stream depends on the picture's shape.
    const bool wide = a_Mat.vts_video_attr.display_aspect_ratio != 0;
    for (int i = 0; i < 32 && i < a_Mat.nr_of_vts_subp_streams; ++i) {
        const uint32_t control = a_Pgc.subp_control[i];
        if (!(control & 0x80000000u))
            continue;
        const subp_attr_t& attr = a_Mat.vts_subp_attr[i];
        SSubStreamInfo info;
        info.mLang = LangOf(attr.type, attr.lang_code);
        info.mSubstream = static_cast<int>(wide ? (control >> 16) & 0x1F : (control >> 24) & 0x1F);
        a_Chain.m_SubStreams.push_back(info);
        a_Chain.m_Streams.m_Streams.push_back(
            std::make_unique<CStream>(NmDll::NmDVDRipper::kDVDStream_Sub, info.mLang));
    }
}

// The listing itself; a step record before each title set.
int ReadTitleSetsHere(const std::string& a_OpenPath, CTitleSetList& a_List)
{
    a_List.m_Sets.clear();
    // The disc may have changed since the search tried it.
    if (!DiscFilesAreRegular(a_OpenPath))
        return kDVDRipErr_OpenIfo;
    dvd_reader_t* dvd = DVDOpen(a_OpenPath.c_str());
    if (!dvd) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot open the disc \"%s\"\n", a_OpenPath.c_str());
        return kDVDRipErr_InvalidDVDPath;
    }
    ifo_handle_t* vmg = IfoLooksSound(dvd, 0) ? ifoOpen(dvd, 0) : nullptr;
    if (!vmg || !vmg->vmgi_mat) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot read VIDEO_TS.IFO of \"%s\"\n", a_OpenPath.c_str());
        if (vmg)
            ifoClose(vmg);
        DVDClose(dvd);
        return kDVDRipErr_OpenIfo;
    }
    const int count = vmg->vmgi_mat->vmg_nr_of_title_sets;
    ifoClose(vmg);
    int result = 0;
    for (int vts = 1; vts <= count && result == 0; ++vts) {
        SendRecord(NmProbe::kStep, {});
        const bool sound = IfoLooksSound(dvd, vts);
        ifo_handle_t* ifo = sound ? ifoOpen(dvd, vts) : nullptr;
        if (!ifo || !ifo->vtsi_mat || !ifo->vts_pgcit) {
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot read the IFO of title set %d of \"%s\"\n", vts,
                   a_OpenPath.c_str());
            result = ifo ? kDVDRipErr_IfoFormat : kDVDRipErr_OpenIfo;
        } else {
            auto set = std::make_unique<CTitleSet>();
            set->m_VtsNumber = vts;
            const video_attr_t& video = ifo->vtsi_mat->vts_video_attr;
            set->m_Height = video.video_format == 0 ? 480 : 576;
            set->m_Width = video.picture_size == 0 ? 720 : video.picture_size == 1 ? 704 : 352;
            const SCellBounds bounds{ifo->vts_c_adt, VobSectors(dvd, vts)};
            for (int j = 0; j < ifo->vts_pgcit->nr_of_pgci_srp; ++j) {
                auto chain = std::make_unique<CProgramChain>();
                if (const pgc_t* pgc = ifo->vts_pgcit->pgci_srp[j].pgc) {
                    AddAngles(*pgc, bounds, *chain);
                    AddStreams(*ifo->vtsi_mat, *pgc, *chain);
                    for (int c = 0; c < 16; ++c)
                        chain->m_Palette[c] = YCrCbToRgb(pgc->palette[c]);
                }
                set->m_Pgcs.push_back(std::move(chain));
            }
            a_List.m_Sets.push_back(std::move(set));
        }
        if (ifo)
            ifoClose(ifo);
    }
    DVDClose(dvd);
    if (result != 0)
        a_List.m_Sets.clear();
    return result;
}

} // namespace

uint32_t YCrCbToRgb(uint32_t a_Entry)
{
    // The IFO's colours are studio range (Y 16-235, Cr and Cb 16-240): expanded to full range as
    // FFmpeg's CCIR conversion does, in its fixed point, so white comes out ffffff.
    constexpr int kBits = 10;
    const auto fix = [](double a_X) { return static_cast<int>(a_X * (1 << kBits) + 0.5); };
    const int y = (static_cast<int>((a_Entry >> 16) & 0xFF) - 16) * fix(255.0 / 219.0);
    const int cr = static_cast<int>((a_Entry >> 8) & 0xFF) - 128, cb = static_cast<int>(a_Entry & 0xFF) - 128;
    const int half = 1 << (kBits - 1);
    const int rAdd = fix(1.40200 * 255.0 / 224.0) * cr + half;
    const int gAdd = -fix(0.34414 * 255.0 / 224.0) * cb - fix(0.71414 * 255.0 / 224.0) * cr + half;
    const int bAdd = fix(1.77200 * 255.0 / 224.0) * cb + half;
    const auto clamp = [](int a_V) { return static_cast<uint32_t>(std::min(255, std::max(0, a_V >> kBits))); };
    return (clamp(y + rAdd) << 16) | (clamp(y + gAdd) << 8) | clamp(y + bAdd);
}

void RunTitleRead(const std::string& a_OpenPath)
{
    CTitleSetList list;
    const int code = ReadTitleSetsHere(a_OpenPath, list);
    SendRecord(NmProbe::kTitleTree, PackTitleSets(code, list));
}

} // namespace NmDiscCaption
