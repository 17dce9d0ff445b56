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
// The end-of-stream page of an audio stream comes within the last pages of the file.
constexpr long kOggTail = 1 << 18;
constexpr size_t kOggPageHeader = 27;
constexpr unsigned char kOggBeginOfStream = 0x02;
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

bool OggStreamEnds(const std::string& a_Path, int a_StreamIndex)
{
    FilePtr file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    if (!file)
        return true;
    // The logical streams begin with one page each, in the order FFmpeg numbers them.
    unsigned char head[kOggPageHeader + 255];
    uint32_t serial = 0;
    for (int index = 0;; ++index) {
        if (std::fread(head, 1, kOggPageHeader, file.get()) != kOggPageHeader || std::memcmp(head, "OggS", 4) != 0 ||
            !(head[5] & kOggBeginOfStream) || index > a_StreamIndex)
            return true; // not a stream this check knows
        if (index == a_StreamIndex) {
            serial = Le32(head + 14);
            break;
        }
        const size_t segments = head[26];
        if (std::fread(head + kOggPageHeader, 1, segments, file.get()) != segments)
            return true;
        long body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += head[kOggPageHeader + i];
        if (std::fseek(file.get(), body, SEEK_CUR) != 0)
            return true;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    const long from = size > kOggTail ? size - kOggTail : 0;
    if (size <= 0 || std::fseek(file.get(), from, SEEK_SET) != 0)
        return false;
    std::vector<unsigned char> tail(size_t(size - from));
    if (std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
        return false;
    for (size_t at = 0; at + kOggPageHeader <= tail.size(); ++at) {
        const unsigned char* page = tail.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0)
            continue;
        const size_t segments = page[26];
        if (at + kOggPageHeader + segments > tail.size())
            break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += page[kOggPageHeader + i];
        const bool whole = at + kOggPageHeader + segments + body <= tail.size();
        if (whole && (page[5] & kOggEndOfStream) && Le32(page + 14) == serial)
            return true;
    }
    return false;
}

} // namespace NmTranscodeKit
