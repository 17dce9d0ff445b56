/*
 * Keeps one process-wide callback and forwards formatted lines to it under a mutex.
 */
#include "engines/disccaption/EngineLog.h"

#include "engines/api/DllDbgLogCallback.h"

#include <cstdarg>
#include <cstdio>

namespace NmDiscCaption {

CEngineLog& CEngineLog::Instance()
{
    static CEngineLog s_Log;
    return s_Log;
}

void CEngineLog::SetCallback(NmDbg::IDllDbgLogCallback* a_Callback)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The same pointer again changes nothing; a new one gets AddRef before the old one's Release.
    if (a_Callback == m_Callback)
        return;
    if (a_Callback)
        a_Callback->AddRef();
    if (m_Callback)
        m_Callback->Release();
    m_Callback = a_Callback;
}

void CEngineLog::Log(int a_Level, const char* a_Where, const char* a_Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, a_Format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(text, sizeof text, a_Format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Callback)
        m_Callback->Log(a_Level, a_Where ? a_Where : "", text);
}

} // namespace NmDiscCaption
