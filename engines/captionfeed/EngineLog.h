#pragma once
// The engine's side of the program's log callback. The pointer is swapped and used under one
// lock, so after Detach nothing reaches the program any more.
#include <mutex>

namespace NmDbg {
class IDllDbgLogCallback;
}

namespace NmCaptionFeed {

enum EnLogLevel { kLog_Trace = 1, kLog_Info = 2, kLog_Error = 4 };

class CEngineLog {
public:
    static CEngineLog& Instance();

    // Holds a reference on the new callback and drops the one on the old.
    void SetCallback(NmDbg::IDllDbgLogCallback* a_Callback);
    void Detach() { SetCallback(nullptr); }

    // Logs "<a_Where> <formatted text>"; the text is cut at 1 KiB.
    void Log(int a_Level, const char* a_Where, const char* a_Format, ...) __attribute__((format(printf, 4, 5)));

private:
    std::mutex m_Lock;
    NmDbg::IDllDbgLogCallback* m_Callback = nullptr;
};

#define CF_LOG(level, where, ...) ::NmCaptionFeed::CEngineLog::Instance().Log(level, where, __VA_ARGS__)

} // namespace NmCaptionFeed
