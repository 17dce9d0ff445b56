#include "engines/disccaption/DVDRipJob.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/ByteOrder.h"
#include "engines/disccaption/DiscFolder.h"
#include "engines/disccaption/EngineLog.h"

#include <dvdread/dvd_reader.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::RunRip";
} // namespace FILE_LOCAL
constexpr size_t kSector = DVD_VIDEO_LB_LEN;
constexpr uint32_t kChunkSectors = 512; // 1 MiB per read and write
constexpr int kLogInfo = 0;
constexpr int kLogError = 2;

using Callback = NmDll::NmDVDRipper::IDVDSubRipper::IDVDSubRipperCallback;

struct SFileCloserDVDRipJob {
    void operator()(std::FILE* a_File) const { std::fclose(a_File); }
};
using FilePtr = std::unique_ptr<std::FILE, SFileCloserDVDRipJob>;

struct SDvdCloser {
    void operator()(dvd_reader_t* a_Dvd) const { DVDClose(a_Dvd); }
    void operator()(dvd_file_t* a_File) const { DVDCloseFile(a_File); }
};

long long ReadPts(const unsigned char* a_P)
{
    return (static_cast<long long>((a_P[0] >> 1) & 7) << 30) | (static_cast<long long>(a_P[1]) << 22) |
           (static_cast<long long>(a_P[2] >> 1) << 15) | (static_cast<long long>(a_P[3]) << 7) | (a_P[4] >> 1);
}

struct SSpuStart {
    int mSubstream;
    int mCell;      // index of the cell it lies in
    long long mPts; // on that cell's own clock
    long long mFilePos;
};

// What one cell of the rip holds on its own clock.
struct SCellClock {
    long long mFirstMedia = -1; // first audio or video time
    long long mFirstAudio = -1; // first time of the audio stream the times follow
    long long mAudioTicks = 0;  // length of that stream's audio in the cell, 1/90000 s
    double mAudioBytes = 0;     // its LPCM or MPEG audio bytes, to be turned into ticks
};

// What the packs of the rip tell: where sub-pictures start, and the first times and lengths of
// each cell's audio. The ".vob" is played as one stream and its audio converted by decoding
// frame after frame, whatever the clocks of the cells say, so each cell's audio starts where the
// audio of the cells before it ends. The sub-pictures of a cell keep their distance to the cell's
// audio and move with it.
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
                        m_Spus.push_back({substream - 0x20, CurrentCell(), pts, a_SubPos});
                } else if (id >= 0xE0 && id <= 0xEF) {
                    if (hasPts)
                        AddMediaPts(pts);
                } else if (id != 0xBD || (substream >= 0x80 && substream <= 0xAF)) {
                    if (hasPts)
                        AddMediaPts(pts);
                    const int stream = id == 0xBD ? substream : static_cast<int>(id);
                    if (payload < end)
                        AddAudio(stream, a_Pack + payload, end - payload, pts);
                }
            }
            pos = end;
        }
        return 0;
    }

    // The next pack starts a cell, whose clock may start anew.
    void BeginCell() { m_Cells.emplace_back(); }

    const std::vector<SSpuStart>& Spus() const { return m_Spus; }

    // A sub-picture's time in ms on the rip's one timeline, where 0 is the start of the ".vob".
    long long TimelineMs(const SSpuStart& a_Spu) const
    {
        // Time 0 is the first audio or video time of the first cell; the audio starts at its own
        // first time, later cells at the end of the audio before them.
        const SCellClock* first = m_Cells.empty() ? nullptr : &m_Cells.front();
        const long long origin = first && first->mFirstMedia >= 0 ? first->mFirstMedia : 0;
        long long start = first && first->mFirstAudio >= 0 ? first->mFirstAudio - origin : 0;
        for (int k = 0; k < a_Spu.mCell && k < static_cast<int>(m_Cells.size()); ++k)
            start += CellTicks(m_Cells[size_t(k)]);
        long long reference = origin;
        if (a_Spu.mCell > 0 && a_Spu.mCell < static_cast<int>(m_Cells.size())) {
            const SCellClock& cell = m_Cells[size_t(a_Spu.mCell)];
            reference = cell.mFirstAudio >= 0   ? cell.mFirstAudio
                        : cell.mFirstMedia >= 0 ? cell.mFirstMedia
                                                : a_Spu.mPts;
        } else if (first && first->mFirstAudio >= 0) {
            reference = first->mFirstAudio;
        }
        return std::max(0LL, start + a_Spu.mPts - reference) / 90;
    }

private:
    int CurrentCell() const { return m_Cells.empty() ? 0 : static_cast<int>(m_Cells.size()) - 1; }
    SCellClock& Cell()
    {
        if (m_Cells.empty())
            m_Cells.emplace_back();
        return m_Cells.back();
    }

    void AddMediaPts(long long a_Pts)
    {
        SCellClock& cell = Cell();
        if (cell.mFirstMedia < 0 || a_Pts < cell.mFirstMedia)
            cell.mFirstMedia = a_Pts;
    }

    // The audio of the first audio stream met: how long it plays, from the frames that start in
    // each packet (AC-3, DTS), or from its bytes (LPCM, MPEG audio).
    void AddAudio(int a_Stream, const unsigned char* a_Data, size_t a_Size, long long a_Pts)
    {
        if (m_AudioStream < 0)
            m_AudioStream = a_Stream;
        if (a_Stream != m_AudioStream)
            return;
        SCellClock& cell = Cell();
        if (a_Pts >= 0 && cell.mFirstAudio < 0)
            cell.mFirstAudio = a_Pts;
        if (a_Stream >= 0x80 && a_Stream <= 0x8F) {
            // AC-3 and DTS: substream, count of frames starting here, pointer to the first.
            if (a_Size < 4)
                return;
            const int frames = a_Data[1];
            long long frameTicks = 2880; // AC-3: 1536 samples at 48 kHz
            if (a_Stream >= 0x88) {
                frameTicks = 960; // DTS: 512 samples at 48 kHz unless the frame header says more
                const size_t first = 3 + Be16(a_Data + 2);
                if (Be16(a_Data + 2) > 0 && first + 6 <= a_Size && a_Data[first] == 0x7F && a_Data[first + 1] == 0xFE &&
                    a_Data[first + 2] == 0x80 && a_Data[first + 3] == 0x01) {
                    const int blocks = ((a_Data[first + 4] & 1) << 6) | (a_Data[first + 5] >> 2);
                    frameTicks = (blocks + 1) * 32 * 90000LL / 48000;
                }
            }
            cell.mAudioTicks += frames * frameTicks;
        } else if (a_Stream >= 0xA0 && a_Stream <= 0xAF) {
            // LPCM: a 7-byte header that gives sample size, rate and channels.
            if (a_Size < 7)
                return;
            const int bits = 16 + 4 * ((a_Data[5] >> 6) & 3);
            const int rate = (a_Data[5] >> 4) & 1 ? 96000 : 48000;
            const int channels = (a_Data[5] & 7) + 1;
            cell.mAudioBytes += static_cast<double>(a_Size - 7) * 8 * 90000 / (double(bits) * channels * rate);
        } else if (a_Stream >= 0xC0 && a_Stream <= 0xDF) {
            if (m_MpegBitrate == 0)
                m_MpegBitrate = MpegAudioBitrate(a_Data, a_Size);
            if (m_MpegBitrate > 0)
                cell.mAudioBytes += static_cast<double>(a_Size) * 8 * 90000 / m_MpegBitrate;
        }
    }

    // The bit rate of the first MPEG audio frame header in the bytes, or 0.
    static int MpegAudioBitrate(const unsigned char* a_Data, size_t a_Size)
    {
        static const int kLayer2[16] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0};
        static const int kLayer1[16] = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0};
        static const int kLayer3[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
        for (size_t i = 0; i + 3 < a_Size; ++i) {
            if (a_Data[i] != 0xFF || (a_Data[i + 1] & 0xF8) != 0xF8)
                continue;
            const int layer = (a_Data[i + 1] >> 1) & 3, index = a_Data[i + 2] >> 4;
            const int kbps = layer == 3   ? kLayer1[index]
                             : layer == 2 ? kLayer2[index]
                             : layer == 1 ? kLayer3[index]
                                          : 0;
            if (kbps > 0)
                return kbps * 1000;
        }
        return 0;
    }

    static long long CellTicks(const SCellClock& a_Cell)
    {
        return a_Cell.mAudioTicks + static_cast<long long>(a_Cell.mAudioBytes + 0.5);
    }

    std::vector<SSpuStart> m_Spus;
    std::vector<SCellClock> m_Cells;
    int m_AudioStream = -1; // the substream (0x80..0xAF) or stream id (0xC0..0xDF) the times follow
    int m_MpegBitrate = 0;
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
    for (const SSubStreamInfo& stream : a_Plan.mSubStreams) {
        std::snprintf(line, sizeof line, "\nid: %s, index: %d\n", stream.mLang.c_str(), stream.mSubstream);
        text += line;
        for (const SSpuStart& spu : a_Scanner.Spus()) {
            if (spu.mSubstream != stream.mSubstream)
                continue;
            const long long ms = a_Scanner.TimelineMs(spu);
            std::snprintf(line, sizeof line, "timestamp: %s, filepos: %09llx\n", Clock(ms).c_str(), spu.mFilePos);
            text += line;
        }
    }
    return text;
}

int Fail(Callback* a_Callback, int a_Code, const std::string& a_Text)
{
    DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "%s\n", a_Text.c_str());
    if (a_Callback)
        a_Callback->OnLog(kLogError, a_Code, a_Text.c_str());
    return a_Code;
}

bool WriteAll(std::FILE* a_File, const void* a_Data, size_t a_Size)
{
    return std::fwrite(a_Data, 1, a_Size, a_File) == a_Size;
}

// The rip itself; a_Created receives every output file as it is created.
int RipInto(const SRipPlan& a_Plan, const std::atomic<bool>& a_Stop, Callback* a_Callback,
            std::vector<std::string>& a_Created)
{
    if (a_Plan.mSubStreams.empty())
        return Fail(a_Callback, kDVDRipErr_NoVobSub, "the program chain has no sub-picture stream");
    if (a_Plan.mCells.empty())
        return Fail(a_Callback, kDVDRipErr_NoVobCell, "the angle has no cell");
    // The disc may have changed since its titles were read.
    if (!DiscFilesAreRegular(a_Plan.mOpenPath))
        return Fail(a_Callback, kDVDRipErr_OpenVob, "cannot open the VOB files of " + a_Plan.mOpenPath);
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
    a_Created.push_back(a_Plan.mBasePath + ".vob");
    FilePtr sub(std::fopen((a_Plan.mBasePath + ".sub").c_str(), "wb"));
    if (!sub)
        return Fail(a_Callback, kDVDRipErr_SaveIdxSub, "cannot create " + a_Plan.mBasePath + ".sub");
    a_Created.push_back(a_Plan.mBasePath + ".sub");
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
    if (idx)
        a_Created.push_back(a_Plan.mBasePath + ".idx");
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

} // namespace

int RunRip(const SRipPlan& a_Plan, const std::atomic<bool>& a_Stop, Callback* a_Callback)
{
    std::vector<std::string> created;
    const int code = RipInto(a_Plan, a_Stop, a_Callback, created);
    // A failed rip's files are unusable; a stopped one's stay for the user to keep or delete.
    if (code != 0 && code != kDVDRipErr_Stopped)
        for (const std::string& path : created) {
            struct stat info {};
            if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                std::remove(path.c_str());
        }
    return code;
}

} // namespace NmDiscCaption
