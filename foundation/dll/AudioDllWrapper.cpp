#include "foundation/dll/AudioDllWrapper.h"

#include <QFile>

#include <string>
#include <thread>

#include "foundation/app/DllLoadErr.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/dll/DllLoadErrReport.h"
#include "foundation/dll/DllWrapperLoader.h"

namespace NmDll {
namespace NmAudioDll {

namespace {
const char kInitFuncName[] = "NmDll::NmAudioDll::CAudioDllWrapper::Initialize";

void* s_Module = nullptr;
const SAudioDllIntf* s_pIntf = nullptr;
NmDbg::CDllDbgLogCallback* s_pLogCallback = nullptr;

// What a load leaves for the report: the failure's code (0: none), the name it names and the
// system's text.
struct SLoadResult {
    int mResult = 0;
    int mErrCode = 0;
    QString mErrName;
    std::string mSysErr;
};

// A load begun by StartInitialize; only the GUI thread starts, finishes and looks at it.
std::thread s_Loader;
SLoadResult s_Pending;
int s_LastResult = 0; // of the last load, once finished

// The steps of a load, touching no widget, so that they may run on any thread.
SLoadResult Load(const QString& a_Path)
{
    SLoadResult r;
    r.mResult = -1;
    s_pIntf = nullptr;
    s_Module = NmDllLoad::TryOpenLibrary(a_Path, &r.mSysErr);
    if (!s_Module) {
        r.mErrCode = kDllLoadErr_LoadDll;
        r.mErrName = a_Path;
        return r;
    }
    void* entry = NmDllLoad::TryFindEntry(s_Module, kAudioDllEntryName, &r.mSysErr);
    if (!entry) {
        r.mErrCode = kDllLoadErr_GetIntf;
        r.mErrName = QString::fromUtf8(kAudioDllEntryName);
        return r;
    }
    s_pIntf = reinterpret_cast<PfnAudioGetIntf>(entry)();
    if (!s_pIntf) {
        r.mErrCode = kDllLoadErr_GetIntf;
        r.mErrName = QString::fromUtf8(kAudioDllEntryName);
        return r;
    }
    if (s_pIntf->GetVersion() != kAudioDllVersion) {
        s_pIntf = nullptr;
        r.mErrCode = kDllLoadErr_Version;
        r.mErrName = a_Path;
        return r;
    }
    s_pLogCallback = new NmDbg::CDllDbgLogCallback(NmDbg::kDbgCat_AudioDll);
    s_pIntf->SetLogCallback(s_pLogCallback);
    r.mResult = s_pIntf->Initialize();
    return r;
}

int Report(const SLoadResult& a_Result)
{
    s_LastResult = a_Result.mResult;
    if (a_Result.mErrCode != 0)
        CErrorProcessing::ReportDllLoadErr(a_Result.mErrCode, a_Result.mErrName,
                                           a_Result.mSysErr.empty() ? nullptr : a_Result.mSysErr.c_str(),
                                           kInitFuncName);
    return a_Result.mResult;
}

QString PathOf(const char* a_Path) { return QFile::decodeName(a_Path ? a_Path : ""); }

} // namespace

int CAudioDllWrapper::Initialize(const char* a_Path)
{
    FinishInitialize();
    return Report(Load(PathOf(a_Path)));
}

void CAudioDllWrapper::StartInitialize(const char* a_Path)
{
    FinishInitialize();
    const QString path = PathOf(a_Path);
    s_Loader = std::thread([path] { s_Pending = Load(path); });
}

int CAudioDllWrapper::FinishInitialize()
{
    if (!s_Loader.joinable())
        return s_LastResult;
    s_Loader.join();
    const SLoadResult result = s_Pending;
    s_Pending = SLoadResult();
    return Report(result);
}

int CAudioDllWrapper::Uninitialize()
{
    FinishInitialize();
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
    s_LastResult = 0;
    return 0;
}

IAudioPlayer* CAudioDllWrapper::CreatePlayer()
{
    FinishInitialize();
    if (!s_pIntf)
        return nullptr;
    IAudioPlayer* player = s_pIntf->CreatePlayer();
    if (player)
        player->Init();
    return player;
}

IAudioProvider* CAudioDllWrapper::CreateAudioProvider()
{
    FinishInitialize();
    return s_pIntf ? s_pIntf->CreateAudioProvider() : nullptr;
}

IAudioOut* CAudioDllWrapper::CreateAudioOut()
{
    FinishInitialize();
    return s_pIntf ? s_pIntf->CreateAudioOut() : nullptr;
}

} // namespace NmAudioDll
} // namespace NmDll
