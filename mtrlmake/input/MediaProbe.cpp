/*
 * Creates the decoder and its log callback on demand, and closes and releases both on destruction.
 */
#include "mtrlmake/input/MediaProbe.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/FFmpegCallback.h"
#include "foundation/dll/FfmpegAudioWrapper.h"

namespace NmMtrlMake {
namespace NmCommon {

CMediaProbe::~CMediaProbe()
{
    // Closes any open file before releasing the decoder.
    if (m_IAudioProvider) {
        m_IAudioProvider->CloseFile();
        m_IAudioProvider->Release(1);
    }
    if (m_pFFmpegCallback)
        m_pFFmpegCallback->Release();
}

bool CMediaProbe::Ensure(const char* aFuncName, int aIndent)
{
    if (m_IAudioProvider)
        return true;
    DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, aIndent, "Create FFmpeg audio provider.\n");
    m_IAudioProvider = NmDll::NmFFmpeg::CFfmpegAudioWrapper::CreateAudioProvider();
    // No callback is made when the decoder fails, so the destructor has nothing to release.
    if (!m_IAudioProvider)
        return false;
    m_pFFmpegCallback = new NmDll::NmFFmpeg::CFFmpegCallback_SysLogOnly();
    m_IAudioProvider->SetCallback(m_pFFmpegCallback);
    return true;
}

} // namespace NmCommon
} // namespace NmMtrlMake
