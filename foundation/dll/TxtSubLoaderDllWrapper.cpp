/*
 * Forwards to one file-local TLazyDll. CreateLoader loads the library on first use through Use;
 * ReleaseLoader reads the table through Intf and so never triggers a load.
 */
#include "foundation/dll/TxtSubLoaderDllWrapper.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/dll/DllWrapperLoader.h"

namespace NmDll {
namespace NmTxtSubsLoader {

namespace {
NmDllLoad::TLazyDll<STxtSubDllIntf>
    s_DllTxtSubLoaderDllWrapper(kTxtSubDllEntryName, NmDbg::kDbgCat_TxtSubDll,
                                "NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::LoadDll");
}

void CTxtSubLoaderDllWrapper::SetDllPath(const char16_t* a_Path)
{
    // Only the path, the module and the loaded flag are reset here; any table and log callback
    // pointer from an earlier load stay stored.
    s_DllTxtSubLoaderDllWrapper.SetPath(a_Path ? QString::fromUtf16(a_Path) : QString());
}

int CTxtSubLoaderDllWrapper::LoadDll() { return s_DllTxtSubLoaderDllWrapper.Load(); }

int CTxtSubLoaderDllWrapper::UnloadDll()
{
    s_DllTxtSubLoaderDllWrapper.Unload();
    return 0;
}

ITxtSubLoader* CTxtSubLoaderDllWrapper::CreateLoader()
{
    const STxtSubDllIntf* intf = s_DllTxtSubLoaderDllWrapper.Use();
    return intf ? intf->CreateLoader() : nullptr;
}

int CTxtSubLoaderDllWrapper::ReleaseLoader(ITxtSubLoader* a_pLoader)
{
    const STxtSubDllIntf* intf = s_DllTxtSubLoaderDllWrapper.Intf();
    // Without a table there is no engine to hand the loader back to, so 0 is returned.
    return intf ? intf->ReleaseLoader(a_pLoader) : 0;
}

} // namespace NmTxtSubsLoader
} // namespace NmDll
