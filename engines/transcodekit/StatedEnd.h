#pragma once
// What a file says about its own end, read from its bytes where FFmpeg's demuxers do not pass
// it on: a cut-short file decodes without an error and would convert as if whole.
#include <string>

namespace NmTranscodeKit {

// The length in seconds a WAV file's header gives its data (data size over the byte rate);
// 0 when the file is no RIFF WAV or leaves the size open (0 or 0xFFFFFFFF, as streams write).
double WavStatedSec(const std::string& a_Path);

// False when the Ogg file lacks the complete end-of-stream page of its logical stream
// a_StreamIndex (FFmpeg's numbering) near its end: every Ogg stream closes with such a page, and
// a file cut short has none. True as well when the file's streams cannot be told apart.
bool OggStreamEnds(const std::string& a_Path, int a_StreamIndex);

} // namespace NmTranscodeKit
