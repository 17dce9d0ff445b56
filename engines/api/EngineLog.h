#pragma once
// The engine's side of the program's log callback, the same for every engine library. Header
// only: each engine library keeps its own instance (its symbols are hidden). Any engine thread
// may log; the pointer is swapped and used under one lock, so after Detach nothing reaches the
// program any more.
#include "engines/api/DllDbgLogCallback.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace NmEngineLog {

enum EnLogLevel { kLog_Trace = 1, kLog_Info = 2, kLog_Error = 4 };

class CEngineLog {
public:
    static CEngineLog& Instance()
    {
        static CEngineLog s_Log;
        return s_Log;
    }

    // Holds a reference on the new callback and drops the one on the old.
    void SetCallback(NmDbg::IDllDbgLogCallback* a_Callback)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (a_Callback == m_Callback)
            return;
        if (a_Callback)
            a_Callback->AddRef();
        if (m_Callback)
            m_Callback->Release();
        m_Callback = a_Callback;
    }

    // Drops the callback: nothing is logged afterwards until the next SetCallback.
    void Detach() { SetCallback(nullptr); }

    // Logs "<a_Where> <formatted text>"; the text is cut at 1 KiB.
    void Log(int a_Level, const char* a_Where, const char* a_Format, ...) __attribute__((format(printf, 4, 5)))
    {
        char text[1024];
        va_list args;
        va_start(args, a_Format);
        std::vsnprintf(text, sizeof text, a_Format, args);
        va_end(args);
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Callback)
            m_Callback->Log(a_Level, a_Where ? a_Where : "", text);
    }

private:
    std::mutex m_Lock;
    NmDbg::IDllDbgLogCallback* m_Callback = nullptr;
};

} // namespace NmEngineLog
