#pragma once
// Callback through which the conversion engine reports from its own threads: given to a
// conversion job or a decoder, owned by the program. Plain C++ without Qt.

namespace NmDll {
namespace NmFFmpeg {

class IFFmpegCallback {
public:
    // An engine message at the given level. Returns 0.
    virtual int OnLog(int a_Level, const char* a_Text) = 0;
    // An engine-defined notification the program ignores. Returns 0.
    virtual int OnNotify(int a_Arg1, int a_Arg2, int a_Arg3) = 0;
    // Fraction of the work done (1.0 = all; may run past it). Returns 0.
    virtual int OnProgress(double a_Fraction) = 0;
    // An engine-defined value. Returns 0.
    virtual int OnValue(int a_Value) = 0;
    virtual ~IFFmpegCallback() = default;
};

} // namespace NmFFmpeg
} // namespace NmDll
