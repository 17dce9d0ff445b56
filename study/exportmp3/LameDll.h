#pragma once
// The system's LAME encoder library, loaded at run time and shared by the whole process.
// Only the types come from <lame/lame.h>; the program does not link the library.
#include <lame/lame.h>

#include <string>

namespace NmSoundExportMp3 {

// The name the library is loaded by.
constexpr const char* kLameLibName = "libmp3lame.so.0";

// The entry points the encoder stream uses; every one must be present.
struct SLameDll {
    decltype(&::lame_init) lame_init = nullptr;
    decltype(&::lame_set_in_samplerate) lame_set_in_samplerate = nullptr;
    decltype(&::lame_set_out_samplerate) lame_set_out_samplerate = nullptr;
    decltype(&::lame_set_num_channels) lame_set_num_channels = nullptr;
    decltype(&::lame_set_mode) lame_set_mode = nullptr;
    decltype(&::lame_set_brate) lame_set_brate = nullptr;
    decltype(&::lame_set_VBR) lame_set_VBR = nullptr;
    decltype(&::lame_set_bWriteVbrTag) lame_set_bWriteVbrTag = nullptr;
    decltype(&::lame_set_extension) lame_set_extension = nullptr;
    decltype(&::lame_set_copyright) lame_set_copyright = nullptr;
    decltype(&::lame_set_original) lame_set_original = nullptr;
    decltype(&::lame_set_error_protection) lame_set_error_protection = nullptr;
    decltype(&::lame_set_emphasis) lame_set_emphasis = nullptr;
    decltype(&::lame_set_strict_ISO) lame_set_strict_ISO = nullptr;
    decltype(&::lame_set_disable_reservoir) lame_set_disable_reservoir = nullptr;
    decltype(&::lame_init_params) lame_init_params = nullptr;
    decltype(&::lame_encode_buffer_interleaved) lame_encode_buffer_interleaved = nullptr;
    decltype(&::lame_encode_flush) lame_encode_flush = nullptr;
    decltype(&::lame_close) lame_close = nullptr;
    decltype(&::get_lame_version) get_lame_version = nullptr;
};

// Loads the library by aPath (a file name is looked up the system's way) unless it is loaded.
// 0, or -1 with the user's text in *aErrText ("Error loading lame_enc.DLL" or "Unable to get
// LAME interfaces", then the system's reason on a second line). Never throws.
int LoadLameDll(const char* aPath, std::string* aErrText);
// Unloads it when loaded.
void FreeLameDll();
// The entry points while loaded, else null.
const SLameDll* GetLameDll();

} // namespace NmSoundExportMp3
