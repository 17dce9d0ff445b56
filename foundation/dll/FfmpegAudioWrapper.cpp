/*
 * Forwards each static call to one file-local TLazyDll, so the library's state exists once per
 * program. Both factories go through Use, which loads the library while it is not yet loaded.
 */
#include "foundation/dll/FfmpegAudioWrapper.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/dll/DllWrapperLoader.h"

namespace NmDll {
namespace NmFFmpeg {

namespace {
NmDllLoad::TLazyDll<SConverterDllIntf> s_DllFfmpegAudioWrapper(kConverterDllEntryName, NmDbg::kDbgCat_FFmpegDll,
                                                               "NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll");
}

void CFfmpegAudioWrapper::SetDllPath(const char16_t* a_Path)
{
    // A null path becomes an empty one, which OpenLibrary reports as a failed load instead of
    // opening it.
    s_DllFfmpegAudioWrapper.SetPath(a_Path ? QString::fromUtf16(a_Path) : QString());
    // The stored callback and table pointers are cleared too, so Intf and Unload see no engine
    // until the next Load.
    s_DllFfmpegAudioWrapper.ForgetLogCallback();
    s_DllFfmpegAudioWrapper.ForgetIntf();
}

int CFfmpegAudioWrapper::LoadDll() { return s_DllFfmpegAudioWrapper.Load(); }

int CFfmpegAudioWrapper::UnloadDll()
{
    s_DllFfmpegAudioWrapper.Unload();
    return 0;
}

IConvertJob* CFfmpegAudioWrapper::CreateConverter()
{
    const SConverterDllIntf* intf = s_DllFfmpegAudioWrapper.Use();
    return intf ? intf->CreateConverter() : nullptr;
}

IAudioProvider* CFfmpegAudioWrapper::CreateAudioProvider()
{
    const SConverterDllIntf* intf = s_DllFfmpegAudioWrapper.Use();
    return intf ? intf->CreateAudioProvider() : nullptr;
}

} // namespace NmFFmpeg
} // namespace NmDll
