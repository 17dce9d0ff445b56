// The library's one exported entry: the function table the program loads.
#include "engines/api/EngineExport.h"
#include "engines/api/TxtSubDllIntf.h"
#include "engines/captionfeed/EngineLog.h"
#include "engines/captionfeed/TxtSubLoader.h"

#include <new>

namespace {

using namespace NmCaptionFeed;

void SetLogCallback(NmDbg::IDllDbgLogCallback* a_Callback) { CEngineLog::Instance().SetCallback(a_Callback); }

// Loaders work on the caller's thread and hold no shared state: nothing to start or stop.
int Initialize() { return 0; }

void Uninitialize() {}

ITxtSubLoader* CreateLoader() { return new (std::nothrow) CTxtSubLoader(); }

int ReleaseLoader(ITxtSubLoader* a_Loader)
{
    delete static_cast<CTxtSubLoader*>(a_Loader);
    return 0;
}

const STxtSubDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateLoader, ReleaseLoader};

} // namespace

PARLA_ENGINE_EXPORT const STxtSubDllIntf* GetIntf(void) { return &s_Intf; }
