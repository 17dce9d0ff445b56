#include "support/PlayedPcm.h"

#include <algorithm>
#include <cstring>

#include <QByteArray>

#include "support/Tools.h"

namespace ParlaTest {

namespace {

std::vector<int16_t> ToS16(const QByteArray& a_Raw)
{
    std::vector<int16_t> pcm(size_t(a_Raw.size()) / 2);
    if (!pcm.empty())
        std::memcpy(pcm.data(), a_Raw.constData(), pcm.size() * 2);
    return pcm;
}

} // namespace

std::vector<int16_t> DecodeS16(const QString& a_Path)
{
    const ToolResult r =
        RunTool("ffmpeg", {"-v", "error", "-nostdin", "-threads", "1", "-i", a_Path, "-f", "s16le", "-"}, 600000);
    return r.exitCode == 0 ? ToS16(r.out) : std::vector<int16_t>();
}

std::vector<int16_t> ReadS16(const QString& a_Path) { return ToS16(ReadAll(a_Path)); }

std::vector<int16_t> DropSilentRuns(const std::vector<int16_t>& a_Pcm, int a_Channels)
{
    const size_t channels = size_t(a_Channels);
    const size_t frames = a_Pcm.size() / channels;
    auto silent = [&](size_t a_Frame) {
        return std::all_of(a_Pcm.begin() + long(a_Frame * channels), a_Pcm.begin() + long((a_Frame + 1) * channels),
                           [](int16_t a_V) { return a_V == 0; });
    };
    std::vector<int16_t> out;
    size_t f = 0;
    while (f < frames) {
        size_t end = f + 1;
        if (silent(f)) {
            while (end < frames && silent(end))
                ++end;
            if (end - f >= 32) {
                f = end;
                continue;
            }
        }
        out.insert(out.end(), a_Pcm.begin() + long(f * channels), a_Pcm.begin() + long(end * channels));
        f = end;
    }
    return out;
}

size_t MatchingFrames(const std::vector<int16_t>& a_Played, size_t a_From, const std::vector<int16_t>& a_Ref,
                      size_t a_RefFrame, int a_Channels)
{
    const size_t channels = size_t(a_Channels);
    const size_t played = a_Played.size() / channels;
    const size_t ref = a_Ref.size() / channels;
    size_t n = 0;
    while (a_From + n < played && a_RefFrame + n < ref &&
           std::equal(a_Played.begin() + long((a_From + n) * channels),
                      a_Played.begin() + long((a_From + n + 1) * channels),
                      a_Ref.begin() + long((a_RefFrame + n) * channels)))
        ++n;
    return n;
}

} // namespace ParlaTest
