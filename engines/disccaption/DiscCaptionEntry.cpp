// The library's one exported entry: the function table the program loads.
#include "engines/api/EngineExport.h"
#include "engines/api/VobSubDllIntf.h"
#include "engines/disccaption/DVDSubRipper.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/VobSubLoader.h"

#include <new>

namespace {

using namespace NmDiscCaption;

void SetLogCallback(NmDbg::IDllDbgLogCallback* a_Callback) { CEngineLog::Instance().SetCallback(a_Callback); }

// Loaders and rippers hold no shared state (a ripper's thread ends with the ripper): nothing to
// start or stop.
int Initialize() { return 0; }

void Uninitialize() {}

IVobSubLoader* CreateVobSubLoader() { return new (std::nothrow) CVobSubLoader(); }

NmDll::NmDVDRipper::IDVDSubRipper* CreateDVDRipper() { return new (std::nothrow) CDVDSubRipper(); }

const SVobSubDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateVobSubLoader, CreateDVDRipper};

} // namespace

PARLA_ENGINE_EXPORT const SVobSubDllIntf* GetIntf(void) { return &s_Intf; }
