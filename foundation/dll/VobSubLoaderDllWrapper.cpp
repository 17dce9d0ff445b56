/*
 * Forwards each static call to a file-local TLazyDll. Both factories, for VobSub loaders and DVD
 * rippers, go through Use, so whichever is called first loads the library.
 */
#include "foundation/dll/VobSubLoaderDllWrapper.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/dll/DllWrapperLoader.h"

namespace NmDll {
namespace NmVobSubDll {

namespace {
NmDllLoad::TLazyDll<SVobSubDllIntf> s_DllVobSubLoaderDllWrapper(kVobSubDllEntryName, NmDbg::kDbgCat_VobSubDll,
                                                                "NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::LoadDll");
}

void CVobSubLoaderDllWrapper::SetDllPath(const char16_t* a_Path)
{
    s_DllVobSubLoaderDllWrapper.SetPath(a_Path ? QString::fromUtf16(a_Path) : QString());
    // The stored log callback pointer is dropped with the path. The table pointer stays until the
    // next Load or Unload clears it.
    s_DllVobSubLoaderDllWrapper.ForgetLogCallback();
}

int CVobSubLoaderDllWrapper::LoadDll() { return s_DllVobSubLoaderDllWrapper.Load(); }

int CVobSubLoaderDllWrapper::UnloadDll()
{
    s_DllVobSubLoaderDllWrapper.Unload();
    return 0;
}

IVobSubLoader* CVobSubLoaderDllWrapper::CreateVobSubLoader()
{
    const SVobSubDllIntf* intf = s_DllVobSubLoaderDllWrapper.Use();
    return intf ? intf->CreateVobSubLoader() : nullptr;
}

NmDVDRipper::IDVDSubRipper* CVobSubLoaderDllWrapper::CreateDVDRipper()
{
    const SVobSubDllIntf* intf = s_DllVobSubLoaderDllWrapper.Use();
    return intf ? intf->CreateDVDRipper() : nullptr;
}

} // namespace NmVobSubDll
} // namespace NmDll
