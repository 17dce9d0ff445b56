#include "engines/transcodekit/StatedEnd.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace NmTranscodeKit {

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

uint32_t Le32(const unsigned char* a_P)
{
    return uint32_t(a_P[0]) | uint32_t(a_P[1]) << 8 | uint32_t(a_P[2]) << 16 | uint32_t(a_P[3]) << 24;
}

// Chunks before "data" are few and small in real files; past this the header is not looked at.
constexpr long kWavHeaderScan = 1 << 20;
// Enough of the file's end to hold its last pages.
constexpr long kOggTail = 1 << 18;
constexpr size_t kOggPageHeader = 27;
constexpr unsigned char kOggEndOfStream = 0x04;

} // namespace

double WavStatedSec(const std::string& a_Path)
{
    FilePtr file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    unsigned char riff[12];
    if (!file || std::fread(riff, 1, sizeof riff, file.get()) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    long at = sizeof riff;
    unsigned char chunk[20];
    while (at < kWavHeaderScan && std::fseek(file.get(), at, SEEK_SET) == 0 &&
           std::fread(chunk, 1, 8, file.get()) == 8) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // format, channels, sample rate, then the bytes per second
            if (size < 16 || std::fread(chunk + 8, 1, 12, file.get()) != 12)
                return 0;
            byteRate = Le32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0 || size == 0 || size == 0xFFFFFFFFu)
                return 0;
            return double(size) / byteRate;
        }
        at += 8 + long(size) + long(size & 1);
    }
    return 0;
}

bool OggStreamEnds(const std::string& a_Path)
{
    // A file that cannot be read here says nothing about its end.
    FilePtr file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return true;
    const long size = std::ftell(file.get());
    const long from = size > kOggTail ? size - kOggTail : 0;
    if (size <= 0 || std::fseek(file.get(), from, SEEK_SET) != 0)
        return true;
    std::vector<unsigned char> tail(size_t(size - from));
    if (std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
        return true;
    // From page to page; after bytes that are no page, on at the next capture pattern.
    bool lastEnds = false;
    for (size_t at = 0; at + kOggPageHeader <= tail.size();) {
        const unsigned char* page = tail.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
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
            break; // the last page is cut
        lastEnds = (page[5] & kOggEndOfStream) != 0;
        at += pageSize;
    }
    return lastEnds;
}

} // namespace NmTranscodeKit
