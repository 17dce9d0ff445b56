// The library's one exported entry: the function table the program loads.
#include "engines/api/EngineExport.h"
#include "engines/api/VobSubDllIntf.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/VobSubLoader.h"

#include <new>

namespace {

using namespace NmDiscCaption;

void SetLogCallback(NmDbg::IDllDbgLogCallback* a_Callback) { CEngineLog::Instance().SetCallback(a_Callback); }

// Loaders work on the caller's thread and hold no shared state: nothing to start or stop.
int Initialize() { return 0; }

void Uninitialize() {}

IVobSubLoader* CreateVobSubLoader() { return new (std::nothrow) CVobSubLoader(); }

// The DVD ripper is not part of this library yet: the program gets no ripper.
NmDll::NmDVDRipper::IDVDSubRipper* CreateDVDRipper() { return nullptr; }

const SVobSubDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateVobSubLoader, CreateDVDRipper};

} // namespace

PARLA_ENGINE_EXPORT const SVobSubDllIntf* GetIntf(void) { return &s_Intf; }
