/*
 * Reads raw 16-bit PCM written by the disk driver and counts how many whole frames of a played
 * stream equal a reference stream.
 */
#include "support/PlayedPcm.h"

#include <algorithm>
#include <cstring>

#include <QByteArray>

#include "support/Tools.h"

namespace ParlaTest {

namespace {

std::vector<int16_t> ToS16(const QByteArray& a_Raw)
{
    // A trailing odd byte is dropped: 7 bytes give 3 samples.
    std::vector<int16_t> pcm(size_t(a_Raw.size()) / 2);
    if (!pcm.empty())
        std::memcpy(pcm.data(), a_Raw.constData(), pcm.size() * 2);
    return pcm;
}

} // namespace

std::vector<int16_t> ReadS16(const QString& a_Path) { return ToS16(ReadAll(a_Path)); }

size_t MatchingFrames(const std::vector<int16_t>& a_Played, size_t a_From, const std::vector<int16_t>& a_Ref,
                      size_t a_RefFrame, int a_Channels)
{
    const size_t channels = size_t(a_Channels);
    const size_t played = a_Played.size() / channels;
    const size_t ref = a_Ref.size() / channels;
    size_t n = 0;
    // Frames are compared whole and counting stops at the first difference or at the end of either
    // stream. Starting at frame 10 of a 12-frame recording, the result is at most 2.
    while (a_From + n < played && a_RefFrame + n < ref &&
           std::equal(a_Played.begin() + long((a_From + n) * channels),
                      a_Played.begin() + long((a_From + n + 1) * channels),
                      a_Ref.begin() + long((a_RefFrame + n) * channels)))
        ++n;
    return n;
}

} // namespace ParlaTest
