#pragma once
// Audio fixtures generated with sox and ffmpeg, and the ffmpeg command line's decode of a file as
// the reference PCM that decoders are compared with.
#include <cstdint>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

namespace ParlaTest {

// Runs sox with a_Args, where the argument "OUT" stands for a_Out; true when the file was written.
bool MakeWithSox(const QString& a_Out, const QStringList& a_Args);

// Runs ffmpeg with a_Args followed by a_Out; true when the file was written.
bool MakeWithFfmpeg(const QString& a_Out, const QStringList& a_Args);

// Interleaved 16-bit PCM of the file's best audio stream at its own rate and channel count, as
// the ffmpeg command line decodes it; empty when it cannot.
std::vector<int16_t> FfmpegS16(const QString& a_Path);

// The path as the engines take it: UTF-8.
std::string Utf8(const QString& a_Path);

} // namespace ParlaTest
