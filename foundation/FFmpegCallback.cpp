/*
 * Two receivers of engine callbacks. CFFmpegCallback queues log lines, progress and values as
 * heap-allocated SCallbackInfo entries, which PopInfo hands out under m_Lock, and it also writes
 * log lines to g_DbgLogMain. CFFmpegCallback_SysLogOnly only forwards log lines and queues
 * nothing.
 */
#include "foundation/FFmpegCallback.h"

#include <QMutexLocker>

#include "foundation/DbgLogMain.h"

namespace NmDll {
namespace NmFFmpeg {

namespace {
const int kEngineMsgIndent = 1;

void LogEngineMsg(int a_Level, const char* a_Text) {
    g_DbgLogMain.LogText(a_Level, NmDbg::kDbgCat_FFmpegDll, kEngineMsgIndent, a_Text);
}
} // namespace

CFFmpegCallback::CFFmpegCallback() : m_MinLevel(1) {}

CFFmpegCallback::~CFFmpegCallback() {
    for (SCallbackInfo* info : m_Infos)
        delete info;
}

// Push takes no lock of its own: every caller here already holds m_Lock when it calls it.
void CFFmpegCallback::Push(SCallbackInfo* a_pInfo) {
    m_Infos.push_back(a_pInfo);
}

int CFFmpegCallback::OnLog(int a_Level, const char* a_Text) {
    QMutexLocker lock(&m_Lock);
    // Lines below m_MinLevel, which starts at 1, are neither queued nor logged.
    if (a_Level >= m_MinLevel) {
        auto* info = new SCallbackInfo;
        info->mKind = kCallbackInfo_Log;
        info->mValue = 0;
        info->mText = a_Text ? a_Text : "";
        Push(info);
        // The queued copy is what gets logged, so a null a_Text is logged as an empty string.
        LogEngineMsg(a_Level, info->mText.c_str());
    }
    return 0;
}

int CFFmpegCallback::OnNotify(int, int, int) {
    return 0;
}

// The allocation happens before locking; a_Fraction 0.25 is queued as 25.
int CFFmpegCallback::OnProgress(double a_Fraction) {
    auto* info = new SCallbackInfo;
    info->mKind = kCallbackInfo_Progress;
    info->mPercent = static_cast<float>(a_Fraction * 100);
    QMutexLocker lock(&m_Lock);
    Push(info);
    return 0;
}

int CFFmpegCallback::OnValue(int a_Value) {
    auto* info = new SCallbackInfo;
    info->mKind = kCallbackInfo_Value;
    info->mValue = a_Value;
    QMutexLocker lock(&m_Lock);
    Push(info);
    return 0;
}

// The caller owns the returned entry and must delete it; entries that are never popped are deleted
// by the destructor.
SCallbackInfo* CFFmpegCallback::PopInfo() {
    QMutexLocker lock(&m_Lock);
    if (m_Infos.empty())
        return nullptr;
    SCallbackInfo* info = m_Infos.front();
    m_Infos.pop_front();
    return info;
}

CFFmpegCallback_SysLogOnly::CFFmpegCallback_SysLogOnly() : m_MinLevel(1) {}

// Nothing is queued and no lock is taken: a line at or above m_MinLevel goes straight to the log.
int CFFmpegCallback_SysLogOnly::OnLog(int a_Level, const char* a_Text) {
    if (a_Level >= m_MinLevel)
        LogEngineMsg(a_Level, a_Text ? a_Text : "");
    return 0;
}

int CFFmpegCallback_SysLogOnly::OnNotify(int, int, int) {
    return 0;
}

int CFFmpegCallback_SysLogOnly::OnProgress(double) {
    return 0;
}

int CFFmpegCallback_SysLogOnly::OnValue(int) {
    return 0;
}

} // namespace NmFFmpeg
} // namespace NmDll
