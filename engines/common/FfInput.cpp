#include "engines/common/FfInput.h"

#include "engines/api/EngineLog.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <sys/stat.h>

namespace NmEngineCommon {

using NmEngineLog::CEngineLog;
using NmEngineLog::kLog_Error;

namespace {

// Demuxers that open further files or network resources named inside the input.
bool IsRefusedDemuxer(const char* a_Names)
{
    static const char* const kRefused[] = {"concat", "hls",  "applehttp", "dash",       "imf",
                                           "sdp",    "rtsp", "rtp",       "rtp_mpegts", "webm_dash_manifest"};
    const std::string names = a_Names ? a_Names : "";
    size_t begin = 0;
    while (begin <= names.size()) {
        size_t end = names.find(',', begin);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(begin, end - begin);
        for (const char* refused : kRefused)
            if (name == refused)
                return true;
        begin = end + 1;
    }
    return false;
}

} // namespace

std::string AvErrText(int a_Err)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(a_Err, text, sizeof text);
    return text;
}

void CFfInput::Close()
{
    if (m_Fmt)
        avformat_close_input(&m_Fmt);
    avio_closep(&m_Io);
    m_Fmt = nullptr;
}

EnFfOpen CFfInput::OpenUrl(const std::string& a_Url, const char* a_Where)
{
    CEngineLog& log = CEngineLog::Instance();
    // Only the file protocol: nothing named inside a file may reach the network or a device.
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    int ret = avio_open2(&m_Io, a_Url.c_str(), AVIO_FLAG_READ, nullptr, &opts);
    av_dict_free(&opts);
    if (ret < 0) {
        log.Log(kLog_Error, a_Where, "cannot open \"%s\": %s\n", a_Url.c_str(), AvErrText(ret).c_str());
        return kFfOpen_NoFile;
    }
    const AVInputFormat* format = nullptr;
    ret = av_probe_input_buffer2(m_Io, &format, a_Url.c_str(), nullptr, 0, 0);
    if (ret < 0 || !format) {
        log.Log(kLog_Error, a_Where, "unknown format: \"%s\"\n", a_Url.c_str());
        return kFfOpen_Unsupported;
    }
    if (IsRefusedDemuxer(format->name)) {
        log.Log(kLog_Error, a_Where, "refused playlist or stream description (%s): \"%s\"\n", format->name,
                a_Url.c_str());
        return kFfOpen_Unsupported;
    }
    m_Fmt = avformat_alloc_context();
    if (!m_Fmt)
        return kFfOpen_NoMemory;
    m_Fmt->pb = m_Io;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    ret = avformat_open_input(&m_Fmt, a_Url.c_str(), format, &opts);
    av_dict_free(&opts);
    if (ret < 0) { // m_Fmt is freed and cleared by avformat_open_input
        log.Log(kLog_Error, a_Where, "cannot read \"%s\": %s\n", a_Url.c_str(), AvErrText(ret).c_str());
        return kFfOpen_Unsupported;
    }
    return kFfOpen_Done;
}

EnFfOpen CFfInput::Open(const char* a_Path, const char* a_Where)
{
    Close();
    if (!a_Path || !*a_Path)
        return kFfOpen_NoFile;
    // A folder or a pipe is no media file (and opening a pipe would block).
    struct stat info {};
    if (stat(a_Path, &info) != 0 || !S_ISREG(info.st_mode)) {
        CEngineLog::Instance().Log(kLog_Error, a_Where, "no such file: \"%s\"\n", a_Path);
        return kFfOpen_NoFile;
    }
    // The explicit protocol keeps a ':' in a relative name from being read as a protocol.
    const EnFfOpen result = OpenUrl(std::string("file:") + a_Path, a_Where);
    if (result != kFfOpen_Done)
        Close();
    return result;
}

} // namespace NmEngineCommon
