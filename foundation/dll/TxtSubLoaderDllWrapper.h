#pragma once
// The text-subtitle engine "CaptionFeed.so", loaded on first use and unloaded at exit.
#include "engines/api/TxtSubDllIntf.h"

namespace NmDll {
namespace NmTxtSubsLoader {

class CTxtSubLoaderDllWrapper {
public:
    CTxtSubLoaderDllWrapper() = delete;

    // Remembers where the library is (UTF-16 path); nothing is loaded yet.
    static void SetDllPath(const char16_t* a_Path);
    // Loads and initialises the library: its own Initialize result, or -1 after a reported
    // failure. A library that could not be loaded is tried again by the next factory call.
    static int LoadDll();
    // Shuts the engine down and unloads it when loaded. Returns 0.
    static int UnloadDll();

    // Loads the library on first use; null while the engine is not available.
    static ITxtSubLoader* CreateLoader();
    // Gives a loader back to the engine; 0 when the engine is not available.
    static int ReleaseLoader(ITxtSubLoader* a_pLoader);
};

} // namespace NmTxtSubsLoader
} // namespace NmDll
