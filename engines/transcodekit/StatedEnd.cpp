#include "engines/transcodekit/StatedEnd.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace NmTranscodeKit {

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

uint16_t Le16(const unsigned char* a_P) { return uint16_t(a_P[0] | a_P[1] << 8); }

uint32_t Le32(const unsigned char* a_P)
{
    return uint32_t(a_P[0]) | uint32_t(a_P[1]) << 8 | uint32_t(a_P[2]) << 16 | uint32_t(a_P[3]) << 24;
}

long FileSize(FILE* a_File) { return std::fseek(a_File, 0, SEEK_END) == 0 ? std::ftell(a_File) : -1; }

// Chunks before "data" are few and small in real files; past this the header is not looked at.
constexpr long kWavHeaderScan = 1 << 20;
// Writers that cannot go back to the header (to a pipe) put a size there that no file of theirs
// reaches: 0x7FFFF000 (espeak-ng, sox), 0xFFFFFFFF (FFmpeg). A real file this large cut short is
// taken as whole.
constexpr uint32_t kWavPlaceholderSize = 0x7FFF0000u;
// Format tags whose byte rate is exact: PCM, IEEE float, A-law, mu-law. The others (ADPCM, GSM,
// MP3 ...) give a rounded or nominal one.
constexpr uint16_t kWavExactFormats[] = {0x0001, 0x0003, 0x0006, 0x0007};
constexpr uint16_t kWavExtensible = 0xFFFE;

// Enough of the file's end to hold its last pages.
constexpr long kOggTail = 1 << 18;
constexpr size_t kOggPageHeader = 27;
constexpr unsigned char kOggEndOfStream = 0x04;
constexpr char kOggCapture[] = "OggS";

bool ExactByteRate(const unsigned char* a_Fmt, uint32_t a_FmtSize)
{
    uint16_t tag = Le16(a_Fmt);
    // WAVE_FORMAT_EXTENSIBLE names its format in the first two bytes of its subformat GUID.
    if (tag == kWavExtensible) {
        if (a_FmtSize < 40)
            return false;
        tag = Le16(a_Fmt + 24);
    }
    bool exact = false;
    for (const uint16_t format : kWavExactFormats)
        exact = exact || tag == format;
    const uint32_t rate = Le32(a_Fmt + 4), byteRate = Le32(a_Fmt + 8), blockAlign = Le16(a_Fmt + 12);
    return exact && blockAlign > 0 && uint64_t(rate) * blockAlign == byteRate;
}

// Ogg's CRC-32 of a page, taken with its checksum field as zeros.
uint32_t OggPageCrc(const unsigned char* a_Page, size_t a_Size)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < a_Size; ++i) {
        crc ^= uint32_t(i >= 22 && i < 26 ? 0 : a_Page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

SWavStated WavStated(const std::string& a_Path)
{
    SWavStated stated;
    FilePtr file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    unsigned char riff[12];
    if (!file || std::fread(riff, 1, sizeof riff, file.get()) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return stated;
    const long fileSize = FileSize(file.get());
    uint32_t byteRate = 0;
    bool exact = false;
    long at = sizeof riff;
    unsigned char chunk[8];
    while (at < kWavHeaderScan && std::fseek(file.get(), at, SEEK_SET) == 0 &&
           std::fread(chunk, 1, 8, file.get()) == 8) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {};
            const size_t want = size < sizeof fmt ? size : sizeof fmt;
            if (size < 16 || std::fread(fmt, 1, want, file.get()) != want)
                return stated;
            byteRate = Le32(fmt + 8);
            exact = ExactByteRate(fmt, size);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const long held = fileSize - (at + 8);
            if (size == 0 || (size >= kWavPlaceholderSize && long(size) > held))
                return stated;
            if (exact && byteRate > 0)
                stated.m_Sec = double(size) / byteRate;
            if (fileSize >= 0 && long(size) > held)
                stated.m_MissingBytes = long(size) - held;
            return stated;
        }
        at += 8 + long(size) + long(size & 1);
    }
    return stated;
}

EnOggEnd OggFileEnd(const std::string& a_Path)
{
    FilePtr file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    const long size = file ? FileSize(file.get()) : -1;
    const long from = size > kOggTail ? size - kOggTail : 0;
    if (size <= 0 || std::fseek(file.get(), from, SEEK_SET) != 0)
        return EnOggEnd::kClosed;
    std::vector<unsigned char> tail(size_t(size - from));
    if (std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
        return EnOggEnd::kClosed;
    // From page to page; after bytes that are no page, on at the next capture pattern.
    size_t lastAt = 0, lastEnd = 0;
    bool whole = false;
    for (size_t at = 0; at + kOggPageHeader <= tail.size();) {
        const unsigned char* page = tail.data() + at;
        if (std::memcmp(page, kOggCapture, 4) != 0 || page[4] != 0) {
            ++at;
            continue;
        }
        const size_t segments = page[26];
        if (at + kOggPageHeader + segments > tail.size())
            break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += page[kOggPageHeader + i];
        const size_t pageSize = kOggPageHeader + segments + body;
        if (at + pageSize > tail.size())
            break;
        whole = true;
        lastAt = at;
        lastEnd = at + pageSize;
        at = lastEnd;
    }
    if (!whole)
        return EnOggEnd::kCut;
    // What follows the last whole page: nothing, the start of a page the file breaks off in, or
    // bytes that are no page.
    const size_t rest = tail.size() - lastEnd;
    if (rest > 0 && std::memcmp(tail.data() + lastEnd, kOggCapture, rest < 4 ? rest : 4) == 0)
        return EnOggEnd::kCut;
    const unsigned char* last = tail.data() + lastAt;
    if (last[5] & kOggEndOfStream)
        return EnOggEnd::kClosed;
    if (rest == 0 && OggPageCrc(last, lastEnd - lastAt) == Le32(last + 22))
        return EnOggEnd::kOpen;
    return EnOggEnd::kCut;
}

} // namespace NmTranscodeKit
