#pragma once
// What a player wrote through SDL's disk driver, compared with the ffmpeg command line's decode
// of the same audio: 16-bit interleaved PCM, silence the device played while idle dropped.
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ParlaTest {

// A raw 16-bit file as written by the disk driver.
std::vector<int16_t> ReadS16(const QString& a_Path);

// Drops every run of at least 32 frames of a_Silence: what is left is the audio the device was
// given, without the silence it played while nothing was queued, paused or stopped.
template <typename T>
std::vector<T> DropSilentRuns(const std::vector<T>& a_Pcm, int a_Channels, T a_Silence = T(0))
{
    const size_t channels = size_t(a_Channels);
    const size_t frames = a_Pcm.size() / channels;
    auto silent = [&](size_t a_Frame) {
        return std::all_of(a_Pcm.begin() + long(a_Frame * channels), a_Pcm.begin() + long((a_Frame + 1) * channels),
                           [&](T a_V) { return a_V == a_Silence; });
    };
    std::vector<T> out;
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

// How many frames from frame a_From of a_Played on equal the reference from frame a_RefFrame on.
size_t MatchingFrames(const std::vector<int16_t>& a_Played, size_t a_From, const std::vector<int16_t>& a_Ref,
                      size_t a_RefFrame, int a_Channels);

} // namespace ParlaTest
