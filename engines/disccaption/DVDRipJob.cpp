#include "engines/disccaption/DVDRipJob.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/EngineLog.h"

#include <dvdread/dvd_reader.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace NmDiscCaption {

namespace {

constexpr const char* kWhere = "NmDiscCaption::RunRip";
constexpr size_t kSector = DVD_VIDEO_LB_LEN;
constexpr uint32_t kChunkSectors = 512; // 1 MiB per read and write
constexpr int kLogInfo = 0;
constexpr int kLogError = 2;

using Callback = NmDll::NmDVDRipper::IDVDSubRipper::IDVDSubRipperCallback;

struct SFileCloser {
    void operator()(std::FILE* a_File) const { std::fclose(a_File); }
};
using FilePtr = std::unique_ptr<std::FILE, SFileCloser>;

struct SDvdCloser {
    void operator()(dvd_reader_t* a_Dvd) const { DVDClose(a_Dvd); }
    void operator()(dvd_file_t* a_File) const { DVDCloseFile(a_File); }
};

unsigned Be16(const unsigned char* a_P) { return (unsigned(a_P[0]) << 8) | a_P[1]; }

long long ReadPts(const unsigned char* a_P)
{
    return (static_cast<long long>((a_P[0] >> 1) & 7) << 30) | (static_cast<long long>(a_P[1]) << 22) |
           (static_cast<long long>(a_P[2] >> 1) << 15) | (static_cast<long long>(a_P[3]) << 7) | (a_P[4] >> 1);
}

struct SSpuStart {
    int mSubstream;
    long long mPts;
    long long mFilePos;
};

// What the packs of the rip tell: where sub-pictures start and the first time of audio and video.
class CPackScanner {
public:
    // 0, or the code of a sector that is no pack or is scrambled. *a_IsSub: the pack carries a
    // sub-picture and goes to the ".sub" at a_SubPos.
    int Scan(const unsigned char* a_Pack, long long a_SubPos, bool* a_IsSub)
    {
        *a_IsSub = false;
        if (a_Pack[0] != 0 || a_Pack[1] != 0 || a_Pack[2] != 1 || a_Pack[3] != 0xBA)
            return kDVDRipErr_BadSector;
        size_t pos = (a_Pack[4] & 0xC0) == 0x40 ? 14 + (a_Pack[13] & 7) : 12;
        while (pos + 6 <= kSector) {
            const unsigned char* p = a_Pack + pos;
            if (p[0] != 0 || p[1] != 0 || p[2] != 1)
                break;
            const unsigned id = p[3];
            const size_t end = pos + 6 + Be16(p + 4);
            if (end > kSector)
                break;
            const bool pes = id == 0xBD || (id >= 0xC0 && id <= 0xEF);
            if (pes && pos + 9 <= end && (p[6] & 0xC0) == 0x80) {
                if (p[6] & 0x30)
                    return kDVDRipErr_NoVobKey;
                const bool hasPts = (p[7] & 0x80) && pos + 14 <= end;
                const long long pts = hasPts ? ReadPts(p + 9) : -1;
                const size_t payload = pos + 9 + p[8];
                int substream = -1;
                if (id == 0xBD && payload < end)
                    substream = a_Pack[payload];
                if (substream >= 0x20 && substream <= 0x3F) {
                    *a_IsSub = true;
                    if (hasPts)
                        m_Spus.push_back({substream - 0x20, pts + m_Shift, a_SubPos});
                } else if (hasPts && (id != 0xBD || (substream >= 0x80 && substream <= 0xAF))) {
                    AddMediaPts(pts);
                }
            }
            pos = end;
        }
        return 0;
    }

    // The next pack starts a cell, whose clock may start anew.
    void BeginCell() { m_NewCell = true; }

    const std::vector<SSpuStart>& Spus() const { return m_Spus; }
    long long Origin() const { return m_Origin < 0 ? 0 : m_Origin; }

private:
    // The ".vob" is played as one stream, so its audio runs on without the jumps of the cells'
    // clocks: a cell whose first time is over a second away from where the last one ended is
    // moved to follow it, and its sub-pictures with it.
    void AddMediaPts(long long a_Pts)
    {
        constexpr long long kJump = 90000;
        if (m_NewCell && m_Origin >= 0 && std::llabs(a_Pts + m_Shift - m_Last) > kJump)
            m_Shift = m_Last - a_Pts;
        m_NewCell = false;
        const long long pts = a_Pts + m_Shift;
        m_Origin = m_Origin < 0 ? pts : std::min(m_Origin, pts);
        m_Last = std::max(m_Last, pts);
    }

    std::vector<SSpuStart> m_Spus;
    long long m_Origin = -1; // smallest audio or video PTS, on the rip's clock
    long long m_Last = 0;    // greatest audio or video PTS so far, on the rip's clock
    long long m_Shift = 0;   // added to the current cell's PTS
    bool m_NewCell = false;
};

std::string Clock(long long a_Ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%03lld", a_Ms / 3600000, a_Ms / 60000 % 60, a_Ms / 1000 % 60,
                  a_Ms % 1000);
    return text;
}

std::string IdxText(const SRipPlan& a_Plan, const CPackScanner& a_Scanner)
{
    std::string text = "# VobSub index file, v7 (do not modify this line!)\n";
    char line[256];
    std::snprintf(line, sizeof line,
                  "size: %dx%d\norg: 0, 0\nscale: 100%%, 100%%\nalpha: 100%%\nsmooth: OFF\n"
                  "fadein/out: 50, 50\nalign: OFF at LEFT TOP\ntime offset: 0\nforced subs: OFF\npalette: ",
                  a_Plan.mWidth, a_Plan.mHeight);
    text += line;
    for (int i = 0; i < 16; ++i) {
        std::snprintf(line, sizeof line, i ? ", %06x" : "%06x", a_Plan.mPalette[i] & 0xFFFFFF);
        text += line;
    }
    text += "\ncustom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000\nlangidx: 0\n";
    const long long origin = a_Scanner.Origin();
    for (const SSubStreamInfo& stream : a_Plan.mSubStreams) {
        std::snprintf(line, sizeof line, "\nid: %s, index: %d\n", stream.mLang.c_str(), stream.mSubstream);
        text += line;
        for (const SSpuStart& spu : a_Scanner.Spus()) {
            if (spu.mSubstream != stream.mSubstream)
                continue;
            const long long ms = std::max(0LL, spu.mPts - origin) / 90;
            std::snprintf(line, sizeof line, "timestamp: %s, filepos: %09llx\n", Clock(ms).c_str(), spu.mFilePos);
            text += line;
        }
    }
    return text;
}

int Fail(Callback* a_Callback, int a_Code, const std::string& a_Text)
{
    DC_LOG(kLog_Error, kWhere, "%s\n", a_Text.c_str());
    if (a_Callback)
        a_Callback->OnLog(kLogError, a_Code, a_Text.c_str());
    return a_Code;
}

bool WriteAll(std::FILE* a_File, const void* a_Data, size_t a_Size)
{
    return std::fwrite(a_Data, 1, a_Size, a_File) == a_Size;
}

} // namespace

int RunRip(const SRipPlan& a_Plan, const std::atomic<bool>& a_Stop, Callback* a_Callback)
{
    if (a_Plan.mSubStreams.empty())
        return Fail(a_Callback, kDVDRipErr_NoVobSub, "the program chain has no sub-picture stream");
    if (a_Plan.mCells.empty())
        return Fail(a_Callback, kDVDRipErr_NoVobCell, "the angle has no cell");
    std::unique_ptr<dvd_reader_t, SDvdCloser> dvd(DVDOpen(a_Plan.mOpenPath.c_str()));
    if (!dvd)
        return Fail(a_Callback, kDVDRipErr_InvalidDVDPath, "cannot open the disc " + a_Plan.mOpenPath);
    std::unique_ptr<dvd_file_t, SDvdCloser> vobs(DVDOpenFile(dvd.get(), a_Plan.mVtsNumber, DVD_READ_TITLE_VOBS));
    if (!vobs)
        return Fail(a_Callback, kDVDRipErr_OpenVob,
                    "cannot open the VOB files of title set " + std::to_string(a_Plan.mVtsNumber));
    const ssize_t available = DVDFileSize(vobs.get());
    unsigned long long total = 0;
    for (const SCellRange& cell : a_Plan.mCells) {
        if (available <= 0 || cell.mLast >= static_cast<unsigned long long>(available))
            return Fail(a_Callback, kDVDRipErr_IfoFormat, "a cell lies past the end of the VOB files");
        total += cell.mLast - cell.mFirst + 1ULL;
    }

    FilePtr vob(std::fopen((a_Plan.mBasePath + ".vob").c_str(), "wb"));
    if (!vob)
        return Fail(a_Callback, kDVDRipErr_OpenAudioOut, "cannot create " + a_Plan.mBasePath + ".vob");
    FilePtr sub(std::fopen((a_Plan.mBasePath + ".sub").c_str(), "wb"));
    if (!sub)
        return Fail(a_Callback, kDVDRipErr_SaveIdxSub, "cannot create " + a_Plan.mBasePath + ".sub");
    if (a_Callback)
        a_Callback->OnLog(kLogInfo, 0,
                          ("ripping title set " + std::to_string(a_Plan.mVtsNumber) + ", " + std::to_string(total) +
                           " sectors to " + a_Plan.mBasePath)
                              .c_str());

    std::vector<unsigned char> buffer(kChunkSectors * kSector);
    CPackScanner scanner;
    long long subPos = 0;
    unsigned long long done = 0;
    for (const SCellRange& cell : a_Plan.mCells) {
        scanner.BeginCell();
        for (uint32_t first = cell.mFirst; first <= cell.mLast;) {
            if (a_Stop.load(std::memory_order_relaxed))
                return kDVDRipErr_Stopped;
            const uint32_t count = std::min<uint32_t>(kChunkSectors, cell.mLast - first + 1);
            if (DVDReadBlocks(vobs.get(), static_cast<int>(first), count, buffer.data()) != static_cast<ssize_t>(count))
                return Fail(a_Callback, kDVDRipErr_ReadVob, "cannot read sectors from " + std::to_string(first));
            for (uint32_t i = 0; i < count; ++i) {
                const unsigned char* pack = buffer.data() + i * kSector;
                bool isSub = false;
                if (const int code = scanner.Scan(pack, subPos, &isSub))
                    return Fail(a_Callback, code,
                                code == kDVDRipErr_NoVobKey
                                    ? "the disc is encrypted: sector " + std::to_string(first + i)
                                    : "no pack header in sector " + std::to_string(first + i));
                if (isSub) {
                    if (!WriteAll(sub.get(), pack, kSector))
                        return Fail(a_Callback, kDVDRipErr_SaveIdxSub, "cannot write " + a_Plan.mBasePath + ".sub");
                    subPos += kSector;
                }
            }
            if (!WriteAll(vob.get(), buffer.data(), count * kSector))
                return Fail(a_Callback, kDVDRipErr_WriteAudio, "cannot write " + a_Plan.mBasePath + ".vob");
            first += count;
            done += count;
            if (a_Callback)
                a_Callback->OnProgress(static_cast<double>(done) / static_cast<double>(total));
        }
    }

    const std::string idxText = IdxText(a_Plan, scanner);
    FilePtr idx(std::fopen((a_Plan.mBasePath + ".idx").c_str(), "wb"));
    if (!idx || !WriteAll(idx.get(), idxText.data(), idxText.size()))
        return Fail(a_Callback, kDVDRipErr_SaveIdxSub, "cannot write " + a_Plan.mBasePath + ".idx");
    // A write the buffer still holds fails only when the file is closed.
    const bool idxClosed = std::fclose(idx.release()) == 0;
    const bool subClosed = std::fclose(sub.release()) == 0;
    if (!idxClosed || !subClosed)
        return Fail(a_Callback, kDVDRipErr_SaveIdxSub, "cannot write the sub-pictures of " + a_Plan.mBasePath);
    if (std::fclose(vob.release()) != 0)
        return Fail(a_Callback, kDVDRipErr_WriteAudio, "cannot write " + a_Plan.mBasePath + ".vob");
    if (a_Callback)
        a_Callback->OnLog(kLogInfo, 0, ("ripped " + std::to_string(scanner.Spus().size()) + " sub-pictures").c_str());
    return 0;
}

} // namespace NmDiscCaption
