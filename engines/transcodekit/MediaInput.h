#pragma once
// A media file opened for reading its audio streams. Audio streams are numbered by their order
// among the file's audio streams (0 = the first audio stream), the same numbering for the
// conversion job and the decoder.
#include "engines/common/FfInput.h"

#include <string>
#include <vector>

namespace NmTranscodeKit {

class CMediaInput {
public:
    CMediaInput() = default;
    ~CMediaInput() { Close(); }
    CMediaInput(const CMediaInput&) = delete;
    CMediaInput& operator=(const CMediaInput&) = delete;

    // 0, or kConvertErr_OpenInput / kConvertErr_UnsupportedFormat / kConvertErr_NoInputStream.
    // a_Where names the caller in the log.
    int Open(const char* a_Path, const char* a_Where);
    void Close();
    bool IsOpen() const { return m_Input.Fmt() != nullptr; }
    AVFormatContext* Fmt() const { return m_Input.Fmt(); }
    const std::string& Path() const { return m_Path; }

    int AudioCount() const { return int(m_Audio.size()); }
    // The container's stream index of audio stream a_Ordinal; -1 when there is none.
    int StreamIndex(int a_Ordinal) const;
    // True when the engine has a decoder for it and it names its rate and channels.
    bool IsDecodable(int a_Ordinal) const;
    // Where the container's time starts, in seconds: the output's time 0.
    double StartSec() const;
    // The container's length in seconds; 0 when unknown.
    double DurationSec() const;
    // Where the file's packets end, in seconds from the container's start: the latest end of a
    // packet of any stream, read from the last seek point before a_FromSec to the end of the
    // file (from its start where that seek fails). Leaves every stream read and the input at its
    // end; 0 when no packet can be read.
    double PacketsEndSec(double a_FromSec);

private:
    NmEngineCommon::CFfInput m_Input;
    std::vector<int> m_Audio; // stream indexes of the audio streams in order
    std::string m_Path;
};

using NmEngineCommon::AvErrText;

} // namespace NmTranscodeKit
