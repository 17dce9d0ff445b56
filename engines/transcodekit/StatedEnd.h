#pragma once
// What a file says about its own end, read from its bytes where FFmpeg's demuxers do not pass
// it on: a cut-short file decodes without an error and would convert as if whole.
#include <string>

namespace NmTranscodeKit {

// The length in seconds a WAV file's header gives its data (data size over the byte rate);
// 0 when the file is no RIFF WAV or leaves the size open (0 or 0xFFFFFFFF, as streams write).
double WavStatedSec(const std::string& a_Path);

// True when the last whole page of the Ogg file ends a logical stream. Every Ogg stream closes
// with such a page, the last stream of a file last; a file cut short ends on a page that does
// not, or inside a page.
bool OggStreamEnds(const std::string& a_Path);

} // namespace NmTranscodeKit
