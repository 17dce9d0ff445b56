/*
 * Holds two callbacks for the conversion engine. CFFmpegCallback queues log, progress and value
 * reports for the GUI thread and writes kept messages to the debug log under the queue's lock.
 * CFFmpegCallback_SysLogOnly writes kept messages to the log and ignores everything else.
 */
#include "foundation/dll/FFmpegCallback.h"

#include "foundation/dbglog/DbgLogMain.h"

namespace NmDll {
namespace NmFFmpeg {

namespace {
const int kEngineMsgIndent = 1;

void LogEngineMsg(int a_Level, const char* a_Text)
{
    g_DbgLogMain.LogText(a_Level, NmDbg::kDbgCat_FFmpegDll, kEngineMsgIndent, a_Text);
}
} // namespace

CFFmpegCallback::CFFmpegCallback() : m_MinLevel(1) {}

int CFFmpegCallback::OnLog(int a_Level, const char* a_Text)
{
    // Levels 0 and below are dropped. A kept level is passed to the debug log unchanged, so level
    // 2 logs at level 2.
    if (a_Level >= m_MinLevel)
        m_Queue.PushLog(0, a_Text, [a_Level](const char* a_Msg) { LogEngineMsg(a_Level, a_Msg); });
    return 0;
}

int CFFmpegCallback::OnNotify(int, int, int) { return 0; }

int CFFmpegCallback::OnProgress(double a_Fraction)
{
    m_Queue.PushProgress(a_Fraction);
    return 0;
}

int CFFmpegCallback::OnValue(int a_Value)
{
    m_Queue.PushValue(a_Value);
    return 0;
}

SCallbackInfo* CFFmpegCallback::PopInfo() { return m_Queue.Pop(); }

CFFmpegCallback_SysLogOnly::CFFmpegCallback_SysLogOnly() : m_MinLevel(1) {}

int CFFmpegCallback_SysLogOnly::OnLog(int a_Level, const char* a_Text)
{
    if (a_Level >= m_MinLevel)
        LogEngineMsg(a_Level, a_Text ? a_Text : "");
    return 0;
}

int CFFmpegCallback_SysLogOnly::OnNotify(int, int, int) { return 0; }

int CFFmpegCallback_SysLogOnly::OnProgress(double) { return 0; }

int CFFmpegCallback_SysLogOnly::OnValue(int) { return 0; }

} // namespace NmFFmpeg
} // namespace NmDll
