#include "engines/transcodekit/MediaInput.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <sys/stat.h>

namespace NmTranscodeKit {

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

void CMediaInput::Close()
{
    if (m_Fmt)
        avformat_close_input(&m_Fmt);
    avio_closep(&m_Io);
    m_Fmt = nullptr;
    m_Audio.clear();
    m_Path.clear();
}

int CMediaInput::OpenFormat(const std::string& a_Url, const char* a_Where)
{
    // Only the file protocol: nothing named inside a file may reach the network or a device.
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    int ret = avio_open2(&m_Io, a_Url.c_str(), AVIO_FLAG_READ, nullptr, &opts);
    av_dict_free(&opts);
    if (ret < 0) {
        TK_LOG(kLog_Error, a_Where, "cannot open \"%s\": %s\n", a_Url.c_str(), AvErrText(ret).c_str());
        return kConvertErr_OpenInput;
    }
    const AVInputFormat* format = nullptr;
    ret = av_probe_input_buffer2(m_Io, &format, a_Url.c_str(), nullptr, 0, 0);
    if (ret < 0 || !format) {
        TK_LOG(kLog_Error, a_Where, "unknown format: \"%s\"\n", a_Url.c_str());
        return kConvertErr_UnsupportedFormat;
    }
    if (IsRefusedDemuxer(format->name)) {
        TK_LOG(kLog_Error, a_Where, "refused playlist or stream description (%s): \"%s\"\n", format->name,
               a_Url.c_str());
        return kConvertErr_UnsupportedFormat;
    }
    m_Fmt = avformat_alloc_context();
    if (!m_Fmt)
        return kConvertErr_Internal;
    m_Fmt->pb = m_Io;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    ret = avformat_open_input(&m_Fmt, a_Url.c_str(), format, &opts);
    av_dict_free(&opts);
    if (ret < 0) { // m_Fmt is freed and cleared by avformat_open_input
        TK_LOG(kLog_Error, a_Where, "cannot read \"%s\": %s\n", a_Url.c_str(), AvErrText(ret).c_str());
        return kConvertErr_UnsupportedFormat;
    }
    return 0;
}

int CMediaInput::Open(const char* a_Path, const char* a_Where)
{
    Close();
    if (!a_Path || !*a_Path)
        return kConvertErr_OpenInput;
    // A folder or a pipe is no media file (and opening a pipe would block).
    struct stat info {};
    if (stat(a_Path, &info) != 0 || !S_ISREG(info.st_mode)) {
        TK_LOG(kLog_Error, a_Where, "no such file: \"%s\"\n", a_Path);
        return kConvertErr_OpenInput;
    }
    // The explicit protocol keeps a ':' in a relative name from being read as a protocol.
    int ret = OpenFormat(std::string("file:") + a_Path, a_Where);
    if (ret == 0 && avformat_find_stream_info(m_Fmt, nullptr) < 0) {
        TK_LOG(kLog_Error, a_Where, "no stream information: \"%s\"\n", a_Path);
        ret = kConvertErr_NoInputStream;
    }
    if (ret != 0) {
        Close();
        return ret;
    }
    for (unsigned i = 0; i < m_Fmt->nb_streams; ++i)
        if (m_Fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            m_Audio.push_back(int(i));
    m_Path = a_Path;
    return 0;
}

int CMediaInput::StreamIndex(int a_Ordinal) const
{
    return a_Ordinal >= 0 && a_Ordinal < AudioCount() ? m_Audio[size_t(a_Ordinal)] : -1;
}

bool CMediaInput::IsDecodable(int a_Ordinal) const
{
    const int index = StreamIndex(a_Ordinal);
    if (index < 0)
        return false;
    const AVCodecParameters* par = m_Fmt->streams[index]->codecpar;
    return avcodec_find_decoder(par->codec_id) && par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
}

double CMediaInput::StartSec() const
{
    return m_Fmt && m_Fmt->start_time != AV_NOPTS_VALUE ? m_Fmt->start_time / double(AV_TIME_BASE) : 0.0;
}

double CMediaInput::DurationSec() const
{
    return m_Fmt && m_Fmt->duration > 0 ? m_Fmt->duration / double(AV_TIME_BASE) : 0.0;
}

} // namespace NmTranscodeKit
