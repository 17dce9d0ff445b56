/*
 * Wraps dlopen, dlsym and dlclose for the engine wrappers. Each failure goes to ReportDllLoadErr
 * with an error code, the path or entry name, the dlerror text and the caller's function name.
 */
#include "foundation/dll/DllWrapperLoader.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>

#include "foundation/app/DllLoadErr.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/DllLoadErrReport.h"

namespace NmDll {
namespace NmDllLoad {

void* OpenLibrary(const QString& a_Path, const char* a_FuncName)
{
    // dlopen searches the library paths for a name without "/": never let it.
    const QString absPath = a_Path.isEmpty() ? a_Path : QFileInfo(a_Path).absoluteFilePath();
    // Clears any earlier error, so the dlerror read after a failure belongs to this call.
    dlerror();
    // An empty path is not opened at all: it is reported as a load failure, and after the clear
    // above its system text is null.
    void* module = a_Path.isEmpty() ? nullptr : dlopen(QFile::encodeName(absPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* sysErr = dlerror();
        CErrorProcessing::ReportDllLoadErr(kDllLoadErr_LoadDll, a_Path, sysErr, a_FuncName);
    }
    return module;
}

void* FindEntry(void* a_Module, const char* a_EntryName, const char* a_FuncName)
{
    dlerror();
    void* entry = dlsym(a_Module, a_EntryName);
    if (!entry) {
        const char* sysErr = dlerror();
        CErrorProcessing::ReportDllLoadErr(kDllLoadErr_GetIntf, QString::fromUtf8(a_EntryName), sysErr, a_FuncName);
    }
    return entry;
}

void ReportNoTable(const char* a_EntryName, const char* a_FuncName)
{
    CErrorProcessing::ReportDllLoadErr(kDllLoadErr_GetIntf, QString::fromUtf8(a_EntryName), nullptr, a_FuncName);
}

void CloseLibrary(void* a_Module) { dlclose(a_Module); }

} // namespace NmDllLoad
} // namespace NmDll
