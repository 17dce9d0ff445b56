#include "engines/transcodekit/MediaInput.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/transcodekit/EngineLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace NmTranscodeKit {

void CMediaInput::Close()
{
    m_Input.Close();
    m_Audio.clear();
    m_Path.clear();
}

int CMediaInput::Open(const char* a_Path, const char* a_Where)
{
    Close();
    switch (m_Input.Open(a_Path, a_Where)) {
    case NmEngineCommon::kFfOpen_Done:
        break;
    case NmEngineCommon::kFfOpen_NoFile:
        return kConvertErr_OpenInput;
    case NmEngineCommon::kFfOpen_Unsupported:
        return kConvertErr_UnsupportedFormat;
    case NmEngineCommon::kFfOpen_NoMemory:
        return kConvertErr_Internal;
    }
    AVFormatContext* fmt = m_Input.Fmt();
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        TK_LOG(kLog_Error, a_Where, "no stream information: \"%s\"\n", a_Path);
        Close();
        return kConvertErr_NoInputStream;
    }
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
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
    const AVCodecParameters* par = Fmt()->streams[index]->codecpar;
    return avcodec_find_decoder(par->codec_id) && par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
}

double CMediaInput::StartSec() const
{
    return Fmt() && Fmt()->start_time != AV_NOPTS_VALUE ? Fmt()->start_time / double(AV_TIME_BASE) : 0.0;
}

double CMediaInput::DurationSec() const
{
    return Fmt() && Fmt()->duration > 0 ? Fmt()->duration / double(AV_TIME_BASE) : 0.0;
}

} // namespace NmTranscodeKit
