/*
 * Loads the LAME encoder library once per process with dlopen and publishes its entry points
 * through one table guarded by a mutex. LoadLameDll looks every entry point up into a local table
 * and copies it into the shared one only when all are found, so GetLameDll never hands out a
 * partial table. FreeLameDll unloads the library and clears the table. Users such as the encoder
 * stream take the table from GetLameDll and must be done with it before FreeLameDll runs.
 */
#include "study/exportmp3/LameDll.h"

#include <dlfcn.h>

#include <mutex>

#include "foundation/dbglog/DbgLog.h"

namespace NmSoundExportMp3 {

namespace {

// Guards the three values below in all three public functions.
std::mutex g_LameLock;
void* g_LameModule = nullptr;
bool g_LameLoaded = false;
// Stays all null until a load succeeds, and again after FreeLameDll.
SLameDll g_Lame;

template <class T>
bool Lookup(void* aModule, const char* aName, T* aEntry)
{
    *aEntry = reinterpret_cast<T>(::dlsym(aModule, aName));
    return *aEntry != nullptr;
}

// Lookup is evaluated before the && in the macro, so every entry is still looked up after one has
// failed. The result is true only when all twenty are present.
bool LookupAll(void* m, SLameDll* l)
{
    bool ok = true;
#define PARLA_LAME_ENTRY(name) ok = Lookup(m, #name, &l->name) && ok
    PARLA_LAME_ENTRY(lame_init);
    PARLA_LAME_ENTRY(lame_set_in_samplerate);
    PARLA_LAME_ENTRY(lame_set_out_samplerate);
    PARLA_LAME_ENTRY(lame_set_num_channels);
    PARLA_LAME_ENTRY(lame_set_mode);
    PARLA_LAME_ENTRY(lame_set_brate);
    PARLA_LAME_ENTRY(lame_set_VBR);
    PARLA_LAME_ENTRY(lame_set_bWriteVbrTag);
    PARLA_LAME_ENTRY(lame_set_extension);
    PARLA_LAME_ENTRY(lame_set_copyright);
    PARLA_LAME_ENTRY(lame_set_original);
    PARLA_LAME_ENTRY(lame_set_error_protection);
    PARLA_LAME_ENTRY(lame_set_emphasis);
    PARLA_LAME_ENTRY(lame_set_strict_ISO);
    PARLA_LAME_ENTRY(lame_set_disable_reservoir);
    PARLA_LAME_ENTRY(lame_init_params);
    PARLA_LAME_ENTRY(lame_encode_buffer_interleaved);
    PARLA_LAME_ENTRY(lame_encode_flush);
    PARLA_LAME_ENTRY(lame_close);
    PARLA_LAME_ENTRY(get_lame_version);
#undef PARLA_LAME_ENTRY
    return ok;
}

} // namespace

// A second call while loaded returns 0 at once and ignores aPath.
int LoadLameDll(const char* aPath, std::string* aErrText)
{
    std::lock_guard<std::mutex> guard(g_LameLock);
    if (g_LameLoaded)
        return 0;
    std::string err;
    // A null aPath skips dlopen and takes the failure branch. It falls back to "no library name"
    // when the system has no pending reason.
    void* module = aPath ? ::dlopen(aPath, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!module) {
        const char* why = ::dlerror();
        err = std::string("Error loading lame_enc.DLL\n") + (why ? why : "no library name");
    } else {
        // The lookups go into a local table first, so a failed lookup leaves g_Lame untouched.
        SLameDll entries;
        if (LookupAll(module, &entries)) {
            g_Lame = entries;
            g_LameModule = module;
            g_LameLoaded = true;
            return 0;
        }
        // This is the system's reason for the most recent failed dlsym.
        const char* why = ::dlerror();
        err = std::string("Unable to get LAME interfaces\n") + (why ? why : "");
        ::dlclose(module);
    }
    // Every failure is both logged and handed to the caller.
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 1, "%s\n", err.c_str());
    if (aErrText)
        *aErrText = err;
    return -1;
}

void FreeLameDll()
{
    std::lock_guard<std::mutex> guard(g_LameLock);
    if (!g_LameLoaded)
        return;
    ::dlclose(g_LameModule);
    g_LameModule = nullptr;
    // The pointers are cleared with the unload, so none of them points into the unmapped library.
    g_Lame = SLameDll();
    g_LameLoaded = false;
}

const SLameDll* GetLameDll()
{
    std::lock_guard<std::mutex> guard(g_LameLock);
    // The pointer is to the shared table itself, so it stays meaningful only until FreeLameDll.
    return g_LameLoaded ? &g_Lame : nullptr;
}

} // namespace NmSoundExportMp3
