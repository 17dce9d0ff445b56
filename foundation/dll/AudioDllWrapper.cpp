/*
 * Loads the audio library into file-scoped state: Initialize opens the module, calls its exported
 * entry for the interface table, checks the version, installs a log callback in the audio category
 * and runs the library's own initialization. The Create functions return null until that table is
 * set. Uninitialize tears down in reverse order: interface, callback, then module.
 */
#include "foundation/dll/AudioDllWrapper.h"

#include <QFile>

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/app/DllLoadErr.h"
#include "foundation/dll/DllWrapperLoader.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/DllLoadErrReport.h"

namespace NmDll {
namespace NmAudioDll {

namespace {
const char kInitFuncName[] = "NmDll::NmAudioDll::CAudioDllWrapper::Initialize";

void* s_Module = nullptr;
const SAudioDllIntf* s_pIntf = nullptr;
NmDbg::CDllDbgLogCallback* s_pLogCallback = nullptr;
} // namespace

int CAudioDllWrapper::Initialize(const char* a_Path)
{
    // Cleared first, so the Create functions return null while loading and after a failed load.
    s_pIntf = nullptr;
    const QString path = QFile::decodeName(a_Path ? a_Path : "");
    s_Module = NmDllLoad::OpenLibrary(path, kInitFuncName);
    if (!s_Module)
        return -1;
    void* entry = NmDllLoad::FindEntry(s_Module, kAudioDllEntryName, kInitFuncName);
    if (!entry)
        return -1;
    s_pIntf = reinterpret_cast<PfnAudioGetIntf>(entry)();
    if (!s_pIntf) {
        NmDllLoad::ReportNoTable(kAudioDllEntryName, kInitFuncName);
        return -1;
    }
    // A mismatch clears the table, so a library of another version is never called through it.
    if (s_pIntf->GetVersion() != kAudioDllVersion) {
        CErrorProcessing::ReportDllLoadErr(kDllLoadErr_Version, path, nullptr, kInitFuncName);
        s_pIntf = nullptr;
        return -1;
    }
    s_pLogCallback = new NmDbg::CDllDbgLogCallback(NmDbg::kDbgCat_AudioDll);
    s_pIntf->SetLogCallback(s_pLogCallback);
    return s_pIntf->Initialize();
}

int CAudioDllWrapper::Uninitialize()
{
    if (s_pIntf) {
        s_pIntf->Uninitialize();
        s_pIntf = nullptr;
    }
    if (s_pLogCallback) {
        s_pLogCallback->Release();
        s_pLogCallback = nullptr;
    }
    if (s_Module) {
        NmDllLoad::CloseLibrary(s_Module);
        s_Module = nullptr;
    }
    return 0;
}

bool CAudioDllWrapper::IsLoaded() { return s_Module != nullptr; }

IAudioPlayer* CAudioDllWrapper::CreatePlayer()
{
    if (!s_pIntf)
        return nullptr;
    // A player is initialized here before it is handed out; providers and outputs are returned as
    // the library makes them.
    IAudioPlayer* player = s_pIntf->CreatePlayer();
    if (player)
        player->Init();
    return player;
}

IAudioProvider* CAudioDllWrapper::CreateAudioProvider() { return s_pIntf ? s_pIntf->CreateAudioProvider() : nullptr; }

IAudioOut* CAudioDllWrapper::CreateAudioOut() { return s_pIntf ? s_pIntf->CreateAudioOut() : nullptr; }

} // namespace NmAudioDll
} // namespace NmDll
