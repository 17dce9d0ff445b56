#include "foundation/dll/FfmpegAudioWrapper.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/dll/DllWrapperLoader.h"

namespace NmDll {
namespace NmFFmpeg {

namespace {
NmDllLoad::TLazyDll<SConverterDllIntf> s_Dll(kConverterDllEntryName, NmDbg::kDbgCat_FFmpegDll,
                                             "NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll");
}

void CFfmpegAudioWrapper::SetDllPath(const char16_t* a_Path)
{
    s_Dll.SetPath(a_Path ? QString::fromUtf16(a_Path) : QString());
    s_Dll.ForgetLogCallback();
    s_Dll.ForgetIntf();
}

int CFfmpegAudioWrapper::LoadDll() { return s_Dll.Load(); }

int CFfmpegAudioWrapper::UnloadDll()
{
    s_Dll.Unload();
    return 0;
}

IConvertJob* CFfmpegAudioWrapper::CreateConverter()
{
    const SConverterDllIntf* intf = s_Dll.Use();
    return intf ? intf->CreateConverter() : nullptr;
}

IAudioProvider* CFfmpegAudioWrapper::CreateAudioProvider()
{
    const SConverterDllIntf* intf = s_Dll.Use();
    return intf ? intf->CreateAudioProvider() : nullptr;
}

} // namespace NmFFmpeg
} // namespace NmDll
