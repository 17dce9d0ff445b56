#pragma once
// A local media file opened by FFmpeg's demuxer. Only the file protocol is allowed, and
// demuxers that would open further files or network resources named inside the input are
// refused, so a file cannot make the engine read anything but itself.
#include <string>

struct AVFormatContext;
struct AVIOContext;

namespace NmEngineCommon {

// FFmpeg's text of an AVERROR code.
std::string AvErrText(int a_Err);

enum EnFfOpen {
    kFfOpen_Done = 0,
    kFfOpen_NoFile,      // no such regular file, or it cannot be opened
    kFfOpen_Unsupported, // no known or allowed format, or the demuxer refused it
    kFfOpen_NoMemory,
};

class CFfInput {
public:
    CFfInput() = default;
    ~CFfInput() { Close(); }
    CFfInput(const CFfInput&) = delete;
    CFfInput& operator=(const CFfInput&) = delete;

    // Opens a_Path (a file-system path, not a URL) up to the demuxer's header; the stream
    // information is the caller's to find. a_Where names the caller in the engine's log. On a
    // failure nothing stays open.
    EnFfOpen Open(const char* a_Path, const char* a_Where);
    void Close();
    AVFormatContext* Fmt() const { return m_Fmt; }

private:
    EnFfOpen OpenUrl(const std::string& a_Url, const char* a_Where);

    AVFormatContext* m_Fmt = nullptr;
    AVIOContext* m_Io = nullptr; // ours: avformat_close_input leaves it open
};

} // namespace NmEngineCommon
