#pragma once
// The audio engine "AuralDeck.so", loaded once, after the main window's first paint, and unloaded
// at exit.
#include "engines/api/AudioDllIntf.h"

namespace NmDll {
namespace NmAudioDll {

class CAudioDllWrapper {
public:
    CAudioDllWrapper() = delete;

    // Loads the library (UTF-8 path), checks its version and initialises it. The library's own
    // Initialize result, or -1 after a failure that was reported to the user and the log.
    static int Initialize(const char* a_Path);
    // Shuts the engine down and unloads it. The engine keeps its log callback up to its
    // Uninitialize and must not log after it. Returns 0.
    static int Uninitialize();
    // True from the library's loading, whether or not its initialisation succeeded, up to
    // Uninitialize.
    static bool IsLoaded();

    // Null while the engine is not available. A new player has had its Init already.
    static IAudioPlayer* CreatePlayer();
    static IAudioProvider* CreateAudioProvider();
    static IAudioOut* CreateAudioOut();
};

} // namespace NmAudioDll
} // namespace NmDll
