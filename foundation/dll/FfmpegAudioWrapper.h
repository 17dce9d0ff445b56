#pragma once
// The conversion engine "TranscodeKit.so", loaded on first use and unloaded at exit.
#include "engines/api/ConverterDllIntf.h"

namespace NmDll {
namespace NmFFmpeg {

class CFfmpegAudioWrapper {
public:
    CFfmpegAudioWrapper() = delete;

    // Remembers where the library is (UTF-16 path); nothing is loaded yet.
    static void SetDllPath(const char16_t* a_Path);
    // Loads and initialises the library: its own Initialize result, or -1 after a reported
    // failure. A library that could not be loaded is tried again by the next factory call.
    static int LoadDll();
    // Shuts the engine down and unloads it when loaded. Returns 0.
    static int UnloadDll();

    // Load the library on first use; null while the engine is not available.
    static IConvertJob* CreateConverter();
    static IAudioProvider* CreateAudioProvider();
};

} // namespace NmFFmpeg
} // namespace NmDll
