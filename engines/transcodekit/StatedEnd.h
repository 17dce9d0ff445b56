#pragma once
// What a file says about its own end, read from its bytes where FFmpeg's demuxers do not pass
// it on: a cut-short file decodes without an error and would convert as if whole.
#include <string>

namespace NmTranscodeKit {

// What a RIFF WAV file's header states about its data. Both are 0 when it states nothing: the
// file is no RIFF WAV, or its data size is a stream writer's placeholder (0, or 2 GiB and more
// that the file does not hold).
struct SWavStated {
    // The data's length in seconds (data size over the byte rate); 0 where the format's byte rate
    // is only nominal (ADPCM and the other compressed formats, whose frame count FFmpeg reads
    // where there is one).
    double m_Sec = 0;
    // Bytes of the stated data that the file does not hold: the file is cut short, whatever its
    // codec and whether or not its length in seconds is known.
    long long m_MissingBytes = 0;
};
SWavStated WavStated(const std::string& a_Path);

enum class EnOggEnd {
    kClosed, // the last whole page ends a logical stream, as every stream's last page does
    kOpen,   // the last page is whole and ends the file, but no stream (a recording stopped there)
    kCut,    // the file ends inside a page, or its last pages end no stream and bytes follow them
};

// How an Ogg file ends; a file that cannot be read here counts as closed.
EnOggEnd OggFileEnd(const std::string& a_Path);

} // namespace NmTranscodeKit
