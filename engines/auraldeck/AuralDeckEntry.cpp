// The library's one exported entry: the function table the program loads.
#include "engines/api/AudioDllIntf.h"
#include "engines/api/EngineExport.h"
#include "engines/auraldeck/AudioOut.h"
#include "engines/auraldeck/AudioPlayer.h"
#include "engines/auraldeck/AudioProvider.h"
#include "engines/auraldeck/Engine.h"
#include "engines/auraldeck/EngineLog.h"

#include <new>

namespace {

using namespace NmAuralDeck;

int GetVersion() { return kAudioDllVersion; }

void SetLogCallback(NmDbg::IDllDbgLogCallback* a_Callback) { CEngineLog::Instance().SetCallback(a_Callback); }

int Initialize() { return CEngine::Instance().Initialize(); }

void Uninitialize()
{
    CEngine::Instance().Uninitialize();
    // Every engine thread is joined now: from here on nothing may reach the program's log.
    CEngineLog::Instance().Detach();
}

IAudioPlayer* CreatePlayer() { return new (std::nothrow) CAudioPlayer(); }

NmDll::NmAudioDll::IAudioProvider* CreateAudioProvider() { return new (std::nothrow) CAudioProvider(); }

IAudioOut* CreateAudioOut() { return new (std::nothrow) CAudioOut(); }

const SAudioDllIntf s_Intf = {GetVersion,   SetLogCallback,      Initialize,    Uninitialize,
                              CreatePlayer, CreateAudioProvider, CreateAudioOut};

} // namespace

PARLA_ENGINE_EXPORT const SAudioDllIntf* AudioGetIntf(void) { return &s_Intf; }
