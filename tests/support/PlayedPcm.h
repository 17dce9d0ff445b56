#pragma once
// What a player wrote through SDL's disk driver, compared with the ffmpeg command line's decode
// of the same audio: 16-bit interleaved PCM, silence the device played while idle dropped.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ParlaTest {

// The file's best audio stream as 16-bit interleaved PCM at its own rate and channel count;
// empty when ffmpeg fails.
std::vector<int16_t> DecodeS16(const QString& a_Path);

// A raw 16-bit file as written by the disk driver.
std::vector<int16_t> ReadS16(const QString& a_Path);

// Drops every run of at least 32 silent frames: what is left is the audio the device was given.
std::vector<int16_t> DropSilentRuns(const std::vector<int16_t>& a_Pcm, int a_Channels);

// How many frames from frame a_From of a_Played on equal the reference from frame a_RefFrame on.
size_t MatchingFrames(const std::vector<int16_t>& a_Played, size_t a_From, const std::vector<int16_t>& a_Ref,
                      size_t a_RefFrame, int a_Channels);

} // namespace ParlaTest
