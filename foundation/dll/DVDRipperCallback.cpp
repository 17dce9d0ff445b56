/*
 * Keeps ripper messages by type and maps each kept type to a debug-log level. Each kept message is
 * queued in m_Queue along with progress and value reports, for the GUI thread to pop.
 */
#include "foundation/dll/DVDRipperCallback.h"

#include "foundation/dbglog/DbgLogMain.h"

namespace NmDll {
namespace NmDVDRipper {

namespace {
const int kRipperMsgIndent = 1;
}

CDVDRipperCallback::CDVDRipperCallback() : m_MinLevel(0) {}

int CDVDRipperCallback::LogLevelOfType(int a_Type)
{
    // Types 1, 2 and 3 become levels 3, 4 and 5; any other type logs at level 2.
    switch (a_Type) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return 2;
    }
}

int CDVDRipperCallback::OnLog(int a_Type, int a_Value, const char* a_Text)
{
    // With m_MinLevel 0, only negative types are dropped, from both the queue and the log.
    if (a_Type >= m_MinLevel) {
        const int level = LogLevelOfType(a_Type);
        m_Queue.PushLog(a_Value, a_Text, [level](const char* a_Msg) {
            g_DbgLogMain.LogText(level, NmDbg::kDbgCat_DVDRipper, kRipperMsgIndent, a_Msg);
        });
    }
    return 0;
}

int CDVDRipperCallback::OnProgress(double a_Fraction)
{
    m_Queue.PushProgress(a_Fraction);
    return 0;
}

int CDVDRipperCallback::OnValue(int a_Value)
{
    m_Queue.PushValue(a_Value);
    return 0;
}

SCallbackInfo* CDVDRipperCallback::PopInfo() { return m_Queue.Pop(); }

} // namespace NmDVDRipper
} // namespace NmDll
