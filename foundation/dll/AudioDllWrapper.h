#pragma once
// The audio engine "AuralDeck.so", loaded once at start-up and unloaded at exit.
#include "engines/api/AudioDllIntf.h"

namespace NmDll {
namespace NmAudioDll {

class CAudioDllWrapper {
public:
    CAudioDllWrapper() = delete;

    // Loads the library (UTF-8 path), checks its version and initialises it. The library's own
    // Initialize result, or -1 after a failure that was reported to the user and the log.
    static int Initialize(const char* a_Path);
    // The same load on a thread of its own, so that the program's window is built and painted
    // meanwhile. Nothing is reported yet: FinishInitialize does that on the GUI thread, and
    // every factory and Uninitialize finish a pending load first.
    static void StartInitialize(const char* a_Path);
    // Waits for a load StartInitialize began and reports its failure, once; then the result of
    // the last load, as Initialize returned it (0 before any). GUI thread only.
    static int FinishInitialize();
    // Shuts the engine down and unloads it. The engine keeps its log callback up to its
    // Uninitialize and must not log after it. Returns 0.
    static int Uninitialize();

    // Null while the engine is not available. A new player has had its Init already.
    static IAudioPlayer* CreatePlayer();
    static IAudioProvider* CreateAudioProvider();
    static IAudioOut* CreateAudioOut();
};

} // namespace NmAudioDll
} // namespace NmDll
