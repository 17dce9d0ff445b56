/*
 * Reads a text subtitle file held in memory through FFmpeg and appends each decoded event as a
 * timed item free of markup. ReadPacket and Seek serve the text to FFmpeg from an SMemReader. The
 * demuxer comes from FormatOfFirstCue or from FFmpeg's probe, and it must be one of the listed
 * text subtitle demuxers. WebVTT input is first rewritten by ReadableVttBlocks, and MicroDVD files
 * without a frame-rate line get the rate that MovieFrameRate reads from the named movie.
 * CFfSubReader owns the FFmpeg objects of one read and frees them in its destructor.
 */
#include "engines/captionfeed/FfSubReader.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/captionfeed/ClockTime.h"
#include "engines/captionfeed/EngineLog.h"
#include "engines/captionfeed/Markup.h"
#include "engines/captionfeed/WebVtt.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace NmCaptionFeed {

namespace {

// Text subtitle demuxers only: a probe that finds anything else (an audio format in binary
// garbage, a playlist) is not a subtitle file.
bool IsTextSubDemuxer(const char* a_Names)
{
    static const char* const kAllowed[] = {"ass",  "srt",     "microdvd", "subviewer", "subviewer1", "webvtt",
                                           "mpl2", "sami",    "realtext", "jacosub",   "vplayer",    "pjs",
                                           "stl",  "aqtitle", "lrc",      "mpsub"};
    // Names are compared whole, so a demuxer name that lists several formats separated by commas
    // never matches.
    for (const char* name : kAllowed)
        if (std::strcmp(a_Names, name) == 0)
            return true;
    return false;
}

struct SMemReader {
    const std::string* mData = nullptr;
    int64_t mPos = 0;
};

int ReadPacket(void* a_Opaque, uint8_t* a_Buf, int a_Size)
{
    auto* reader = static_cast<SMemReader*>(a_Opaque);
    const int64_t left = static_cast<int64_t>(reader->mData->size()) - reader->mPos;
    // FFmpeg takes AVERROR_EOF as the end of the data, not as a failure.
    if (left <= 0)
        return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(left, a_Size));
    std::memcpy(a_Buf, reader->mData->data() + reader->mPos, n);
    reader->mPos += n;
    return n;
}

int64_t Seek(void* a_Opaque, int64_t a_Offset, int a_Whence)
{
    auto* reader = static_cast<SMemReader*>(a_Opaque);
    const auto size = static_cast<int64_t>(reader->mData->size());
    // AVSEEK_SIZE asks only for the total size and moves nothing.
    if (a_Whence == AVSEEK_SIZE)
        return size;
    int64_t base = 0;
    // The AVSEEK_FORCE bit is dropped before the origin is chosen.
    switch (a_Whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = reader->mPos;
        break;
    case SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // Offsets beyond the data size are refused before the addition, which keeps base + a_Offset
    // from overflowing. A result outside 0..size is refused and leaves mPos as it was.
    if (a_Offset > size || a_Offset < -size)
        return -1;
    const int64_t pos = base + a_Offset;
    if (pos < 0 || pos > size)
        return -1;
    reader->mPos = pos;
    return pos;
}

// MicroDVD states its frame rate in a line "{1}{1}23.976" among its first three (after a header
// line, if any); FFmpeg reads that line itself.
bool HasMicroDvdFrameRate(const std::string& a_Text)
{
    size_t pos = 0;
    for (int lines = 0; lines < 3; ++lines) {
        // Blanks and newlines are skipped, so each pass reads the next non-blank line, at most 64
        // characters of it.
        pos = a_Text.find_first_not_of(" \t\n", pos);
        if (pos == std::string::npos)
            return false;
        const size_t end = std::min(a_Text.find('\n', pos), a_Text.size());
        const std::string line = a_Text.substr(pos, std::min<size_t>(end - pos, 64));
        pos = end;
        int frame = 0, consumed = 0;
        // %n is set only when the whole pattern matched, so consumed stays 0 when sscanf read the
        // first number but not a second one; "{1}{}23.976" is caught by the second pattern.
        if (std::sscanf(line.c_str(), "{%d}{%*d}%n", &frame, &consumed) < 1 || consumed == 0)
            if (std::sscanf(line.c_str(), "{%d}{}%n", &frame, &consumed) < 1 || consumed == 0)
                continue;
        // Only a line at frame 0 or 1 can state the rate, which follows the braces: "{1}{1}23.976"
        // gives 23.976, which is accepted because it lies between 3 and 100.
        if (frame > 1)
            continue;
        char* after = nullptr;
        const double fps = std::strtod(line.c_str() + consumed, &after);
        if (after != line.c_str() + consumed && fps > 3 && fps < 100)
            return true;
    }
    return false;
}

// FFmpeg's probes want three MicroDVD or MPL2 lines from the first on; a short file, or one that
// opens with a header line ("Content-Type: text/plain"), is known by its first cue line.
const char* FormatOfFirstCue(const std::string& a_Text)
{
    constexpr int kHeaderLines = 4;
    size_t pos = 0;
    // Checks up to five non-blank lines: four possible header lines and the cue after them.
    for (int lines = 0; lines <= kHeaderLines; ++lines) {
        pos = a_Text.find_first_not_of(" \t\n", pos);
        if (pos == std::string::npos)
            return nullptr;
        const size_t end = std::min(a_Text.find('\n', pos), a_Text.size());
        const std::string line = a_Text.substr(pos, std::min<size_t>(end - pos, 64));
        int consumed = 0;
        // The same test as above with both numbers discarded: "{10}{50}Hi" or "{10}{}Hi" means
        // MicroDVD, and "[10][50]Hi" or "[10][]Hi" means MPL2.
        if ((std::sscanf(line.c_str(), "{%*d}{%*d}%n", &consumed), consumed > 0) ||
            (consumed = 0, std::sscanf(line.c_str(), "{%*d}{}%n", &consumed), consumed > 0))
            return "microdvd";
        consumed = 0;
        if ((std::sscanf(line.c_str(), "[%*d][%*d]%n", &consumed), consumed > 0) ||
            (consumed = 0, std::sscanf(line.c_str(), "[%*d][]%n", &consumed), consumed > 0))
            return "mpl2";
        // A line of another format's cue or markup is no header: leave the file to the probe.
        if (line[0] == '{' || line[0] == '[' || line[0] == '<' || line.find("-->") != std::string::npos ||
            (line[0] >= '0' && line[0] <= '9'))
            return nullptr;
        // Any other line counts as a header, and the search moves on to the next line.
        pos = end;
    }
    return nullptr;
}

// A cue time as FFmpeg's WebVTT reader takes it: "H:M:S.F" or "M:S.F".
bool IsVttTime(const char* a_Text)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    // sscanf stops at the first mismatch, so "00:01.500 --> ..." fails the first pattern after two
    // values and passes the second; text after the time is ignored.
    return std::sscanf(a_Text, "%u:%u:%u.%u", &h, &m, &s, &f) == 4 || std::sscanf(a_Text, "%u:%u.%u", &m, &s, &f) == 3;
}

// The timing line with each time's fraction written as FFmpeg reads it: after a point (files
// converted from SubRip often keep the comma) and in exactly three digits, since FFmpeg takes
// the digits for milliseconds whatever their count ("6.5" would be 6.005 s, "8.7890" 15.89 s).
std::string WithPointFractions(const std::string& a_Line)
{
    const size_t arrow = a_Line.find("-->");
    if (arrow == std::string::npos)
        return a_Line;
    // endOfTimes is the first blank after the second time, so cue settings after it are copied
    // unchanged even when they hold ",5" or ".5".
    size_t endOfTimes = a_Line.find_first_not_of(" \t", arrow + 3);
    endOfTimes = endOfTimes == std::string::npos ? a_Line.size() : a_Line.find_first_of(" \t", endOfTimes);
    endOfTimes = std::min(endOfTimes, a_Line.size());
    auto digit = [&a_Line](size_t i) { return std::isdigit(static_cast<unsigned char>(a_Line[i])) != 0; };
    std::string out;
    out.reserve(a_Line.size() + 4);
    for (size_t i = 0; i < a_Line.size(); ++i) {
        // A fraction separator must lie within the times and between two digits, so other commas
        // and points are copied unchanged.
        const bool fraction =
            i > 0 && i + 1 < endOfTimes && (a_Line[i] == ',' || a_Line[i] == '.') && digit(i - 1) && digit(i + 1);
        if (!fraction) {
            out += a_Line[i];
            continue;
        }
        size_t end = i + 1;
        char ms[8];
        // ReadFractionMs consumes every digit and keeps milliseconds, so "00:00:06,5 -->
        // 00:00:08.7890" becomes "00:00:06.500 --> 00:00:08.789". Setting i to end - 1 lets the
        // loop's increment land just after the digits.
        std::snprintf(ms, sizeof ms, ".%03d", ReadFractionMs(a_Line, &end, a_Line.size()));
        out += ms;
        i = end - 1;
    }
    return out;
}

// FFmpeg's WebVTT reader stops at the first block it cannot read as a cue, dropping every cue
// after it: STYLE and REGION blocks (CSS and layout) and cues whose times it cannot read are left
// out here, so that only they are lost.
std::string ReadableVttBlocks(const std::string& a_Text)
{
    std::string out;
    out.reserve(a_Text.size());
    size_t pos = 0;
    bool header = true; // the first block holds the signature
    while (pos < a_Text.size()) {
        // Blocks are split at blank lines, and each keeps its trailing "\n\n", so the kept blocks
        // join back in the same layout.
        size_t end = a_Text.find("\n\n", pos);
        end = end == std::string::npos ? a_Text.size() : end + 2;
        const std::string block = a_Text.substr(pos, end - pos);
        pos = end;
        const size_t start = block.find_first_not_of("\n");
        if (start == std::string::npos)
            continue;
        // The first non-empty block (the signature and its header) and NOTE blocks pass through
        // untouched.
        if (header || block.compare(start, 4, "NOTE") == 0) {
            header = false;
            out += block;
            continue;
        }
        // A STYLE or REGION block that holds an arrow is handled as a cue instead.
        if ((block.compare(start, 5, "STYLE") == 0 || block.compare(start, 6, "REGION") == 0) &&
            block.find("-->") == std::string::npos)
            continue;
        // The timing line is the first, or the second after a cue identifier.
        size_t lineEnd = std::min(block.find('\n', start), block.size());
        size_t timing = start;
        if (block.substr(start, lineEnd - start).find("-->") == std::string::npos) {
            // A first line without an arrow is a cue identifier, so the next line is taken as the
            // timing line.
            timing = lineEnd + 1;
            lineEnd = std::min(block.find('\n', timing), block.size());
        }
        const std::string line =
            timing < block.size() ? WithPointFractions(block.substr(timing, lineEnd - timing)) : std::string();
        const size_t arrow = line.find("-->");
        const size_t second = arrow == std::string::npos ? arrow : line.find_first_not_of(" \t", arrow + 3);
        // Both the start (at the line's beginning) and the end (after the arrow and blanks) must
        // read as times. A block with no timing line arrives here as an empty string and is
        // dropped too.
        if (second == std::string::npos || !IsVttTime(line.c_str()) || !IsVttTime(line.c_str() + second)) {
            CF_LOG(kLog_Error, "ReadWithFfmpeg", "a WebVTT cue without readable times is left out: \"%s\"\n",
                   block.substr(start, std::min<size_t>(lineEnd - start, 80)).c_str());
            continue;
        }
        // The block is rebuilt around the rewritten timing line; the identifier and text lines
        // stay as they were.
        out += block.substr(0, timing) + line + block.substr(lineEnd);
    }
    return out;
}

// The decoders give each event as an ASS line "ReadOrder,Layer,Style,Name,MarginL,MarginR,
// MarginV,Effect,Text".
std::string EventText(const char* a_Ass)
{
    const char* p = a_Ass;
    // Skips the eight fields before Text: "0,0,Default,,0,0,0,,Hi, there" gives "Hi, there", and a
    // line with fewer than eight commas gives an empty text.
    for (int commas = 0; commas < 8 && p; ++commas) {
        p = std::strchr(p, ',');
        if (p)
            ++p;
    }
    return p ? std::string(p) : std::string();
}

int64_t ToMs(int64_t a_Value, AVRational a_TimeBase)
{
    // Clamped first, so that a begin plus a duration cannot overflow.
    return std::clamp<int64_t>(av_rescale_q(a_Value, a_TimeBase, AVRational{1, 1000}), -INT_MAX, INT_MAX);
}

// Negative times become 0.
int ClampMs(int64_t a_Ms) { return static_cast<int>(std::clamp<int64_t>(a_Ms, 0, INT_MAX)); }

class CFfSubReader {
public:
    ~CFfSubReader()
    {
        // The codec is freed first, then the demuxer, then the I/O context, because
        // avformat_close_input leaves a caller-supplied pb open.
        avcodec_free_context(&m_Codec);
        avformat_close_input(&m_Fmt);
        if (m_Io) {
            // The buffer is freed through m_Io because FFmpeg may have replaced the one allocated
            // in Read.
            av_freep(&m_Io->buffer);
            avio_context_free(&m_Io);
        }
        av_packet_free(&m_Packet);
    }

    int Read(const std::string& a_Utf8, const std::string& a_FileName, const std::string& a_Movie, SubItemList& a_Items)
    {
        // Points at the caller's string, which must stay alive while Read runs.
        m_Reader.mData = &a_Utf8;
        const int bufferSize = 16384;
        auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
        if (!buffer)
            return kTxtSubErr_Unknown;
        // From here on m_Io owns buffer; a write flag of 0 and no write callback make the context
        // read-only.
        m_Io = avio_alloc_context(buffer, bufferSize, 0, &m_Reader, ReadPacket, nullptr, Seek);
        if (!m_Io) {
            av_free(buffer);
            return kTxtSubErr_Unknown;
        }
        const char* known = FormatOfFirstCue(a_Utf8);
        const AVInputFormat* format = known ? av_find_input_format(known) : nullptr;
        // The probe reads through m_Io and uses the file name as a hint. A failed probe leaves
        // format null, which ends the read below.
        if (!format && av_probe_input_buffer2(m_Io, &format, a_FileName.c_str(), nullptr, 0, 0) < 0)
            format = nullptr;
        if (!format || !IsTextSubDemuxer(format->name)) {
            CF_LOG(kLog_Error, "ReadWithFfmpeg", "no subtitle format recognised (%s)\n",
                   format ? format->name : "none");
            return kTxtSubErr_Parse;
        }

        m_Fmt = avformat_alloc_context();
        if (!m_Fmt)
            return kTxtSubErr_Unknown;
        m_Fmt->pb = m_Io;
        AVDictionary* opts = nullptr;
        // The protocol whitelist is set empty, since the text comes only through m_Io.
        av_dict_set(&opts, "protocol_whitelist", "", 0);
        // Without a frame rate line, MicroDVD frames count at the movie's rate where the caller
        // named the movie, else at FFmpeg's own 23.976.
        if (std::strcmp(format->name, "microdvd") == 0 && !HasMicroDvdFrameRate(a_Utf8)) {
            const AVRational fps = MovieFrameRate(a_Movie);
            if (fps.num > 0)
                av_dict_set(&opts, "subfps", (std::to_string(fps.num) + "/" + std::to_string(fps.den)).c_str(), 0);
        }
        // The empty URL is not opened, because reading goes through the preset pb.
        int ret = avformat_open_input(&m_Fmt, "", format, &opts);
        av_dict_free(&opts);
        if (ret < 0) { // m_Fmt is freed and cleared by avformat_open_input
            CF_LOG(kLog_Error, "ReadWithFfmpeg", "%s cannot read the text\n", format->name);
            return kTxtSubErr_Parse;
        }
        int stream = -1;
        // The first subtitle stream is used; packets of other streams are read but dropped in the
        // loop below.
        for (unsigned i = 0; i < m_Fmt->nb_streams; ++i)
            if (m_Fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE) {
                stream = static_cast<int>(i);
                break;
            }
        if (stream < 0)
            return kTxtSubErr_Parse;
        AVStream* st = m_Fmt->streams[stream];
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        const AVCodecDescriptor* desc = avcodec_descriptor_get(st->codecpar->codec_id);
        // Only decoders marked as text subtitle decoders are accepted, since events are taken from
        // each rect's ASS line.
        if (!codec || !desc || !(desc->props & AV_CODEC_PROP_TEXT_SUB)) {
            CF_LOG(kLog_Error, "ReadWithFfmpeg", "no text decoder for %s\n", format->name);
            return kTxtSubErr_Parse;
        }
        m_Codec = avcodec_alloc_context3(codec);
        m_Packet = av_packet_alloc();
        if (!m_Codec || !m_Packet)
            return kTxtSubErr_Unknown;
        if (avcodec_parameters_to_context(m_Codec, st->codecpar) < 0)
            return kTxtSubErr_Parse;
        // Lets the decoder read packet timestamps in the stream's time base.
        m_Codec->pkt_timebase = st->time_base;
        if (avcodec_open2(m_Codec, codec, nullptr) < 0) {
            CF_LOG(kLog_Error, "ReadWithFfmpeg", "cannot open the %s decoder\n", codec->name);
            return kTxtSubErr_Parse;
        }

        while (av_read_frame(m_Fmt, m_Packet) >= 0) {
            // Packets without a timestamp cannot be placed in time and are skipped. Every packet
            // is unreferenced, so m_Packet can be reused.
            if (m_Packet->stream_index == stream && m_Packet->pts != AV_NOPTS_VALUE)
                DecodePacket(st->time_base, a_Items);
            av_packet_unref(m_Packet);
        }
        // Returns success even when no packet yielded an item.
        return 0;
    }

private:
    void DecodePacket(AVRational a_TimeBase, SubItemList& a_Items)
    {
        AVSubtitle sub{};
        int got = 0;
        // A failed decode, or a packet that yields no subtitle, adds no item.
        if (avcodec_decode_subtitle2(m_Codec, &sub, &got, m_Packet) < 0 || !got)
            return;
        std::string text;
        for (unsigned i = 0; i < sub.num_rects; ++i) {
            if (!sub.rects[i]->ass)
                continue;
            if (!text.empty())
                text += "\\N";
            text += EventText(sub.rects[i]->ass);
        }
        // The ASS lines were copied into text before the subtitle is freed.
        avsubtitle_free(&sub);
        SSubItem item;
        const int64_t begin = ToMs(m_Packet->pts, a_TimeBase);
        item.mBeginMs = ClampMs(begin);
        // Without a positive duration the item ends where it begins. Both parts are clamped to
        // ±INT_MAX first, so their int64 sum cannot overflow before ClampMs.
        item.mEndMs = m_Packet->duration > 0 ? ClampMs(begin + ToMs(m_Packet->duration, a_TimeBase)) : item.mBeginMs;
        item.mText = CleanSubtitleText(text, kBraces_All);
        // Unlike in ParseAss, items whose cleaned text is empty are appended too.
        a_Items.push_back(std::move(item));
    }

    SMemReader m_Reader;
    AVIOContext* m_Io = nullptr;
    AVFormatContext* m_Fmt = nullptr;
    AVCodecContext* m_Codec = nullptr;
    AVPacket* m_Packet = nullptr;
};

} // namespace

int ReadWithFfmpeg(const std::string& a_Utf8, const std::string& a_FileName, const std::string& a_Movie,
                   SubItemList& a_Items)
{
    CFfSubReader reader;
    // The filtered text is a temporary that lives until Read returns, which is as long as m_Reader
    // uses it.
    if (IsWebVtt(a_Utf8))
        return reader.Read(ReadableVttBlocks(a_Utf8), a_FileName, a_Movie, a_Items);
    return reader.Read(a_Utf8, a_FileName, a_Movie, a_Items);
}

AVRational MovieFrameRate(const std::string& a_Movie)
{
    AVRational rate{0, 1};
    if (a_Movie.empty())
        return rate;
    AVFormatContext* fmt = nullptr;
    AVDictionary* opts = nullptr;
    // "file" is the only protocol allowed and the path gets a "file:" prefix, so a_Movie is always
    // opened as a local file path.
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    const int ret = avformat_open_input(&fmt, ("file:" + a_Movie).c_str(), nullptr, &opts);
    av_dict_free(&opts);
    if (ret < 0) {
        CF_LOG(kLog_Error, "MovieFrameRate", "cannot open the movie \"%s\"\n", a_Movie.c_str());
        return rate;
    }
    // Stream info is probed so that frame rates are filled in; if probing fails, the rate stays
    // 0/1.
    if (avformat_find_stream_info(fmt, nullptr) >= 0) {
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            const AVStream* st = fmt->streams[i];
            if (st->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || (st->disposition & AV_DISPOSITION_ATTACHED_PIC))
                continue;
            // The first video stream that is not an attached picture decides: its average rate is
            // used, else r_frame_rate, and it is kept only between 3 and 200 fps. 24000/1001
            // (23.976) is kept. Either way the search stops at this stream.
            const AVRational r = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
            const double fps = r.den > 0 ? av_q2d(r) : 0;
            if (fps > 3 && fps < 200)
                rate = r;
            break;
        }
    }
    avformat_close_input(&fmt);
    return rate;
}

} // namespace NmCaptionFeed
