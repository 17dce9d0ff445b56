/*
 * Frames the probe's messages as a kind byte, a 4-byte little-endian length and the payload. The
 * probe writes records with SendRecord to the descriptor given to SetRecordFd. The engine appends
 * what it reads to a buffer and takes records off the front with PopRecord. LogFromProbe packs a
 * formatted log line into one such record.
 */
#include "engines/disccaption/ProbeRecord.h"

#include "engines/disccaption/EngineLog.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
// A record: its kind, its length as 4 bytes little-endian, its bytes.
constexpr size_t kRecordHead = 5;
// Far more than a disc's title tree; a length beyond it is no record of the probe's.
constexpr uint32_t kRecordMax = 64u << 20;
} // namespace FILE_LOCAL

// Stays -1 until SetRecordFd; InDiscProbe tests it, so only a process that has set a descriptor
// counts as the probe.
int s_RecordFd = -1;

} // namespace

void AppendRecord(std::string& a_Bytes, char a_Kind, const std::string& a_Text)
{
    const auto size = static_cast<uint32_t>(a_Text.size());
    a_Bytes += a_Kind;
    // A text of 300 bytes gives the length bytes 0x2C, 0x01, 0, 0 after the kind.
    for (int shift = 0; shift < 32; shift += 8)
        a_Bytes += char(size >> shift & 0xFF);
    a_Bytes += a_Text;
}

EnPop PopRecord(std::string& a_Bytes, SProbeRecord& a_Record)
{
    if (a_Bytes.size() < FILE_LOCAL::kRecordHead)
        return EnPop::kNone;
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= uint32_t(static_cast<unsigned char>(a_Bytes[size_t(1 + i)])) << (8 * i);
    // Checked before waiting for the body, so a garbage length is reported at once rather than
    // waited on.
    if (size > FILE_LOCAL::kRecordMax)
        return EnPop::kBroken;
    if (a_Bytes.size() < FILE_LOCAL::kRecordHead + size)
        return EnPop::kNone;
    a_Record.mKind = a_Bytes[0];
    a_Record.mText.assign(a_Bytes, FILE_LOCAL::kRecordHead, size);
    a_Bytes.erase(0, FILE_LOCAL::kRecordHead + size);
    return EnPop::kRecord;
}

void SetRecordFd(int a_Fd) { s_RecordFd = a_Fd; }

void SendRecord(char a_Kind, const std::string& a_Text)
{
    std::string bytes;
    AppendRecord(bytes, a_Kind, a_Text);
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(s_RecordFd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero write, or any error other than an interrupt, ends the process at once with _exit,
        // which skips atexit handlers and stdio flushing.
        if (n <= 0)
            ::_exit(1);
        at += size_t(n);
    }
}

bool InDiscProbe() { return s_RecordFd >= 0; }

void LogFromProbe(int a_Level, const char* a_Where, const char* a_Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, a_Format);
    std::vsnprintf(text, sizeof text, a_Format, args);
    va_end(args);
    // The payload is the level as one byte, the place, a NUL, then the message; vsnprintf cuts a
    // message beyond 1023 bytes.
    std::string line(1, char(a_Level));
    line += a_Where ? a_Where : "";
    line += '\0';
    line += text;
    SendRecord(kProbeLogRecord, line);
}

} // namespace NmDiscCaption
