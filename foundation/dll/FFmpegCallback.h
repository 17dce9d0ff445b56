#pragma once
// Callbacks handed to the conversion engine's objects.
#include "engines/api/FFmpegCallback.h"
#include "foundation/dll/CallbackInfoQueue.h"
#include "engines/api/Object.h"

namespace NmDll {
namespace NmFFmpeg {

// The conversion job's callback: the engine's thread queues its reports, the GUI thread pops
// them. Engine messages from level 1 are also written to the debug log at once.
class CFFmpegCallback : public IFFmpegCallback, public NmObject::CObject {
public:
    CFFmpegCallback();

    int OnLog(int a_Level, const char* a_Text) override;
    int OnNotify(int a_Arg1, int a_Arg2, int a_Arg3) override;
    int OnProgress(double a_Fraction) override;
    int OnValue(int a_Value) override;

    // The oldest record, now the caller's; null when the queue is empty.
    SCallbackInfo* PopInfo();

private:
    const int m_MinLevel;
    CCallbackInfoQueue m_Queue;
};

// A decoder's callback: only writes the engine's messages from level 1 into the debug log.
class CFFmpegCallback_SysLogOnly : public IFFmpegCallback, public NmObject::CObject {
public:
    CFFmpegCallback_SysLogOnly();

    int OnLog(int a_Level, const char* a_Text) override;
    int OnNotify(int a_Arg1, int a_Arg2, int a_Arg3) override;
    int OnProgress(double a_Fraction) override;
    int OnValue(int a_Value) override;

private:
    const int m_MinLevel;
};

} // namespace NmFFmpeg
} // namespace NmDll
