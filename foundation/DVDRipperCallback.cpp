/*
 * Queues log lines, progress and values reported by the DVD ripper so that another thread can
 * collect them with PopInfo. Every push and pop happens under m_Lock. Each queued SCallbackInfo is
 * allocated here and owned by the queue until it is popped. Log lines also go to g_DbgLogMain.
 */
#include "foundation/DVDRipperCallback.h"

#include <QMutexLocker>

#include "foundation/DbgLogMain.h"

namespace NmDll {
namespace NmDVDRipper {

namespace {
const int kRipperMsgIndent = 1;
}

CDVDRipperCallback::CDVDRipperCallback() : m_MinLevel(0) {}

CDVDRipperCallback::~CDVDRipperCallback() {
    for (SCallbackInfo* info : m_Infos)
        delete info;
}

// Maps a ripper message type to a log level: types 1, 2 and 3 give levels 3, 4 and 5, and any
// other type gives 2.
int CDVDRipperCallback::LogLevelOfType(int a_Type) {
    switch (a_Type) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    default: return 2;
    }
}

int CDVDRipperCallback::OnLog(int a_Type, int a_Value, const char* a_Text) {
    QMutexLocker lock(&m_Lock);
    if (a_Type >= m_MinLevel) {
        auto* info = new SCallbackInfo;
        info->mKind = kCallbackInfo_Log;
        info->mValue = a_Value;
        // A null text is queued and logged as an empty string.
        info->mText = a_Text ? a_Text : "";
        m_Infos.push_back(info);
        g_DbgLogMain.LogText(LogLevelOfType(a_Type), NmDbg::kDbgCat_DVDRipper, kRipperMsgIndent,
                             info->mText.c_str());
    }
    return 0;
}

// The entry is built before the lock is taken, so the lock covers only the push; a_Fraction 0.5 is
// queued as 50.
int CDVDRipperCallback::OnProgress(double a_Fraction) {
    auto* info = new SCallbackInfo;
    info->mKind = kCallbackInfo_Progress;
    info->mPercent = static_cast<float>(a_Fraction * 100);
    QMutexLocker lock(&m_Lock);
    m_Infos.push_back(info);
    return 0;
}

int CDVDRipperCallback::OnValue(int a_Value) {
    auto* info = new SCallbackInfo;
    info->mKind = kCallbackInfo_Value;
    info->mValue = a_Value;
    QMutexLocker lock(&m_Lock);
    m_Infos.push_back(info);
    return 0;
}

// The caller takes ownership of the returned entry and must delete it.
SCallbackInfo* CDVDRipperCallback::PopInfo() {
    QMutexLocker lock(&m_Lock);
    if (m_Infos.empty())
        return nullptr;
    SCallbackInfo* info = m_Infos.front();
    m_Infos.pop_front();
    return info;
}

} // namespace NmDVDRipper
} // namespace NmDll
