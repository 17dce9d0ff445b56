/*
 * Splits the index text at newlines and dispatches each trimmed "key: value" line on its key.
 * Size, palette and custom colours fill fields of a_Idx; "id:" appends a stream, and later "alt:"
 * and "timestamp:" lines go to the last stream appended. A "delay:" clock is added to each
 * following timestamp until the next "id:". Unreadable lines are logged with their number and
 * skipped, and fields no line sets keep what a_Idx held.
 */
#include "engines/disccaption/IdxFile.h"

#include "engines/disccaption/EngineLog.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::ParseIdx";
} // namespace FILE_LOCAL

// Only std::isspace decides, so a '\r' left by CRLF line ends is removed too.
std::string Trim(const std::string& a_Text)
{
    size_t b = 0, e = a_Text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(a_Text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(a_Text[e - 1])))
        --e;
    return a_Text.substr(b, e - b);
}

bool StartsWith(const std::string& a_Line, const char* a_Key)
{
    return a_Line.compare(0, std::strlen(a_Key), a_Key) == 0;
}

// Reads up to a_Max decimal digits at *a_Pos; false when there is none.
bool ReadNumber(const std::string& a_Text, size_t* a_Pos, int a_Max, long long* a_Value)
{
    size_t p = *a_Pos;
    long long v = 0;
    int n = 0;
    while (p < a_Text.size() && n < a_Max && std::isdigit(static_cast<unsigned char>(a_Text[p]))) {
        v = v * 10 + (a_Text[p] - '0');
        ++p, ++n;
    }
    if (n == 0)
        return false;
    *a_Pos = p;
    *a_Value = v;
    return true;
}

// "hh:mm:ss:mmm" (an optional sign in front for a delay) to ms.
bool ReadClock(const std::string& a_Text, size_t* a_Pos, bool a_Signed, long long* a_Ms)
{
    // The parts have digit caps of 9, 2, 2 and 3: "00:01:02:500" gives ((0*60+1)*60+2)*1000+500 =
    // 62500 ms, and "-00:00:01:000" as a delay gives -1000. A fourth millisecond digit is left
    // unread, not rejected.
    size_t p = *a_Pos;
    while (p < a_Text.size() && (a_Text[p] == ' ' || a_Text[p] == '\t'))
        ++p;
    long long sign = 1;
    if (a_Signed && p < a_Text.size() && (a_Text[p] == '-' || a_Text[p] == '+'))
        sign = a_Text[p++] == '-' ? -1 : 1;
    long long part[4] = {};
    const int digits[4] = {9, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p >= a_Text.size() || a_Text[p] != ':')
                return false;
            ++p;
        }
        if (!ReadNumber(a_Text, &p, digits[i], &part[i]))
            return false;
    }
    *a_Pos = p;
    *a_Ms = sign * (((part[0] * 60 + part[1]) * 60 + part[2]) * 1000 + part[3]);
    return true;
}

bool ReadHexColour(const std::string& a_Text, size_t* a_Pos, uint32_t* a_Colour)
{
    size_t p = *a_Pos;
    while (p < a_Text.size() && (a_Text[p] == ' ' || a_Text[p] == '\t' || a_Text[p] == ','))
        ++p;
    uint32_t v = 0;
    int n = 0;
    // At most six digits per colour, after blanks and commas, so "000000, ffffff" reads as two
    // colours.
    while (p < a_Text.size() && n < 6 && std::isxdigit(static_cast<unsigned char>(a_Text[p]))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(a_Text[p])));
        v = (v << 4) | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        ++p, ++n;
    }
    if (n == 0)
        return false;
    *a_Pos = p;
    *a_Colour = v & 0xFFFFFF;
    return true;
}

void ParsePalette(const std::string& a_Value, uint32_t* a_Colours, int a_Count)
{
    size_t p = 0;
    // Stops at the first colour that cannot be read, leaving the rest of a_Colours as they were.
    for (int i = 0; i < a_Count; ++i)
        if (!ReadHexColour(a_Value, &p, &a_Colours[i]))
            break;
}

// "ON, tridx: 1000, colors: 000000, ffffff, 808080, 000000"
void ParseCustomColours(const std::string& a_Value, SIdxFile& a_Idx)
{
    // Only "ON" or "on" switches it on; "On" does not.
    a_Idx.mCustomOn = StartsWith(a_Value, "ON") || StartsWith(a_Value, "on");
    size_t p = a_Value.find("tridx:");
    if (p != std::string::npos) {
        p += 6;
        while (p < a_Value.size() && a_Value[p] == ' ')
            ++p;
        // Up to four 0/1 characters, the k-th setting bit k: "1000" gives bit 0, value 1. Bits are
        // only added to what a_Idx held, never cleared.
        for (int k = 0; k < 4 && p < a_Value.size() && (a_Value[p] == '0' || a_Value[p] == '1'); ++k, ++p)
            if (a_Value[p] == '1')
                a_Idx.mTransparentCodes |= 1u << k;
    }
    p = a_Value.find("colors:");
    if (p != std::string::npos)
        ParsePalette(a_Value.substr(p + 7), a_Idx.mCustom, 4);
}

} // namespace

bool ParseIdx(const std::string& a_Text, SIdxFile& a_Idx)
{
    if (a_Text.find('\0') != std::string::npos) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "binary bytes in the index\n");
        return false;
    }
    long long delay = 0;
    int lineNo = 0;
    size_t start = 0;
    while (start < a_Text.size()) {
        // A last line without a newline is still read.
        size_t end = a_Text.find('\n', start);
        if (end == std::string::npos)
            end = a_Text.size();
        const std::string line = Trim(a_Text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        // The first colon splits key from value, so the colons of a clock stay in the value; keys
        // must then match exactly, case included.
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        const std::string value = Trim(line.substr(colon + 1));

        if (key == "size") {
            int w = 0, h = 0;
            // Both sides must be 1 to 4096, as in "720x576"; a bad size leaves the fields
            // unchanged.
            if (std::sscanf(value.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096)
                a_Idx.mWidth = w, a_Idx.mHeight = h, a_Idx.mHasSize = true;
            else
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "line %d: bad size \"%s\"\n", lineNo, value.c_str());
        } else if (key == "palette") {
            ParsePalette(value, a_Idx.mPalette, 16);
        } else if (key == "custom colors") {
            ParseCustomColours(value, a_Idx);
        } else if (key == "id") {
            SIdxStream stream;
            // "en, index: 0" gives id "en" and index 0; without "index:" the index stays 0.
            const size_t comma = value.find(',');
            stream.mId = Trim(value.substr(0, comma));
            const size_t index = value.find("index:");
            if (index != std::string::npos)
                stream.mIndex = std::atoi(value.c_str() + index + 6);
            if (stream.mIndex < 0 || stream.mIndex > 31) {
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "line %d: stream index %d out of range\n", lineNo,
                       stream.mIndex);
                // An index outside 0 to 31 is replaced by the stream's position wrapped to 32: the
                // fourth stream gets 3.
                stream.mIndex = static_cast<int>(a_Idx.mStreams.size()) & 31;
            }
            a_Idx.mStreams.push_back(stream);
            // A delay holds only for the stream it follows, so each new stream starts with none.
            delay = 0;
        } else if (key == "alt") {
            // An alt line before any id is ignored.
            if (!a_Idx.mStreams.empty())
                a_Idx.mStreams.back().mAltName = value;
        } else if (key == "delay") {
            size_t p = 0;
            long long ms = 0;
            if (ReadClock(value, &p, true, &ms))
                delay = ms;
            else
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "line %d: bad delay \"%s\"\n", lineNo, value.c_str());
        } else if (key == "timestamp") {
            size_t p = 0;
            long long ms = 0;
            const size_t filePos = value.find("filepos:");
            if (a_Idx.mStreams.empty() || !ReadClock(value, &p, false, &ms) || filePos == std::string::npos) {
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "line %d: bad timestamp \"%s\"\n", lineNo, value.c_str());
                continue;
            }
            char* after = nullptr;
            const char* hex = value.c_str() + filePos + 8;
            const long long pos = std::strtoll(hex, &after, 16);
            if (after == hex || pos < 0) {
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "line %d: bad file position \"%s\"\n", lineNo, value.c_str());
                continue;
            }
            // "00:00:01:000, filepos: 000001800" after a delay of 500 gives begin 1500 and
            // position 0x1800 = 6144; entries stay in file order.
            a_Idx.mStreams.back().mEntries.push_back({ms + delay, pos});
        }
    }
    if (a_Idx.mStreams.empty()) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "no language stream in the index\n");
        return false;
    }
    return true;
}

} // namespace NmDiscCaption
