// The library's one exported entry: the function table the program loads.
#include "engines/api/ConverterDllIntf.h"
#include "engines/api/EngineExport.h"
#include "engines/transcodekit/AudioProvider.h"
#include "engines/transcodekit/ConvertJob.h"
#include "engines/transcodekit/Engine.h"
#include "engines/transcodekit/EngineLog.h"

#include <new>

namespace {

using namespace NmTranscodeKit;

void SetLogCallback(NmDbg::IDllDbgLogCallback* a_Callback) { CEngineLog::Instance().SetCallback(a_Callback); }

int Initialize() { return 0; }

void Uninitialize()
{
    CEngine::Instance().Uninitialize();
    // Every job thread is joined now: from here on nothing may reach the program's log.
    CEngineLog::Instance().Detach();
}

IConvertJob* CreateConverter() { return new (std::nothrow) CConvertJob(); }

NmDll::NmFFmpeg::IAudioProvider* CreateAudioProvider() { return new (std::nothrow) CAudioProvider(); }

const SConverterDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateConverter, CreateAudioProvider};

} // namespace

PARLA_ENGINE_EXPORT const SConverterDllIntf* GetConverterIntf(void) { return &s_Intf; }
