#pragma once
// Loading steps shared by the four engine wrappers: open the library, find its entry function,
// hand it the log callback, and take it all down again. Failures are reported to the user and
// the debug log under the calling wrapper's function name.
#include <QString>

#include "foundation/dll/DllDbgLogCallback.h"

namespace NmDll {
namespace NmDllLoad {

// Opens the library (UTF-8 form of its absolute path, bound at once, symbols kept local).
// Null after reporting the failure with the path and the system's text.
void* OpenLibrary(const QString& a_Path, const char* a_FuncName);

// The entry function; null after reporting it missing with its name and the system's text.
void* FindEntry(void* a_Module, const char* a_EntryName, const char* a_FuncName);

// Reports an entry function that answered no table.
void ReportNoTable(const char* a_EntryName, const char* a_FuncName);

void CloseLibrary(void* a_Module);

// State and steps of a wrapper that loads its library on first use. TIntf is the function
// table, which starts with SetLogCallback, Initialize and Uninitialize.
template <class TIntf>
class TLazyDll {
public:
    TLazyDll(const char* a_EntryName, int a_LogCategory, const char* a_LoadFuncName)
        : m_EntryName(a_EntryName), m_LogCategory(a_LogCategory), m_LoadFuncName(a_LoadFuncName)
    {}

    // Remembers the path and forgets the module; the three wrappers each forget a little more.
    void SetPath(const QString& a_Path)
    {
        m_Path = a_Path;
        m_bLoaded = false;
        m_Module = nullptr;
    }
    void ForgetLogCallback() { m_pLogCallback = nullptr; }
    void ForgetIntf() { m_pIntf = nullptr; }

    // -1 after a reported failure, else the library's own Initialize result. Once the library
    // itself has loaded, the loaded flag stays set, so a missing entry is not tried again.
    int Load()
    {
        m_pIntf = nullptr;
        m_Module = OpenLibrary(m_Path, m_LoadFuncName);
        if (!m_Module)
            return -1;
        m_bLoaded = true;
        void* entry = FindEntry(m_Module, m_EntryName, m_LoadFuncName);
        if (!entry)
            return -1;
        m_pIntf = reinterpret_cast<const TIntf* (*)()>(entry)();
        if (!m_pIntf) {
            ReportNoTable(m_EntryName, m_LoadFuncName);
            return -1;
        }
        m_pLogCallback = new NmDbg::CDllDbgLogCallback(m_LogCategory);
        m_pIntf->SetLogCallback(m_pLogCallback);
        return m_pIntf->Initialize();
    }

    // The table, loading the library first when that has not been done yet.
    const TIntf* Use()
    {
        if (!m_bLoaded)
            Load();
        return m_pIntf;
    }

    // The engine is shut down and told to stop logging before its callback goes.
    void Unload()
    {
        if (m_pIntf) {
            m_pIntf->Uninitialize();
            m_pIntf->SetLogCallback(nullptr);
            m_pIntf = nullptr;
        }
        if (m_pLogCallback) {
            m_pLogCallback->Release();
            m_pLogCallback = nullptr;
        }
        if (m_Module) {
            CloseLibrary(m_Module);
            m_Module = nullptr;
        }
        m_bLoaded = false;
    }

    const TIntf* Intf() const { return m_pIntf; }

private:
    const char* const m_EntryName;
    const int m_LogCategory;
    const char* const m_LoadFuncName;
    QString m_Path;
    bool m_bLoaded = false;
    void* m_Module = nullptr;
    const TIntf* m_pIntf = nullptr;
    NmDbg::CDllDbgLogCallback* m_pLogCallback = nullptr;
};

} // namespace NmDllLoad
} // namespace NmDll
