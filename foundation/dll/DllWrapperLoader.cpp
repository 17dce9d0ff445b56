#include "foundation/dll/DllWrapperLoader.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>

#include "foundation/app/DllLoadErr.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/DllLoadErrReport.h"

namespace NmDll {
namespace NmDllLoad {

namespace {

std::string TakeDlError()
{
    const char* text = dlerror();
    return text ? std::string(text) : std::string();
}

const char* SysErrOrNull(const std::string& a_SysErr) { return a_SysErr.empty() ? nullptr : a_SysErr.c_str(); }

} // namespace

void* TryOpenLibrary(const QString& a_Path, std::string* a_SysErr)
{
    // dlopen searches the library paths for a name without "/": never let it.
    const QString absPath = a_Path.isEmpty() ? a_Path : QFileInfo(a_Path).absoluteFilePath();
    dlerror();
    void* module = a_Path.isEmpty() ? nullptr : dlopen(QFile::encodeName(absPath).constData(), RTLD_NOW | RTLD_LOCAL);
    a_SysErr->clear();
    if (!module)
        *a_SysErr = TakeDlError();
    return module;
}

void* TryFindEntry(void* a_Module, const char* a_EntryName, std::string* a_SysErr)
{
    dlerror();
    void* entry = dlsym(a_Module, a_EntryName);
    a_SysErr->clear();
    if (!entry)
        *a_SysErr = TakeDlError();
    return entry;
}

void* OpenLibrary(const QString& a_Path, const char* a_FuncName)
{
    std::string sysErr;
    void* module = TryOpenLibrary(a_Path, &sysErr);
    if (!module)
        CErrorProcessing::ReportDllLoadErr(kDllLoadErr_LoadDll, a_Path, SysErrOrNull(sysErr), a_FuncName);
    return module;
}

void* FindEntry(void* a_Module, const char* a_EntryName, const char* a_FuncName)
{
    std::string sysErr;
    void* entry = TryFindEntry(a_Module, a_EntryName, &sysErr);
    if (!entry)
        CErrorProcessing::ReportDllLoadErr(kDllLoadErr_GetIntf, QString::fromUtf8(a_EntryName), SysErrOrNull(sysErr),
                                           a_FuncName);
    return entry;
}

void ReportNoTable(const char* a_EntryName, const char* a_FuncName)
{
    CErrorProcessing::ReportDllLoadErr(kDllLoadErr_GetIntf, QString::fromUtf8(a_EntryName), nullptr, a_FuncName);
}

void CloseLibrary(void* a_Module) { dlclose(a_Module); }

} // namespace NmDllLoad
} // namespace NmDll
