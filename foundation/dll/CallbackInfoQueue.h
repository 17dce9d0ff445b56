#pragma once
// The first-in first-out queue behind the conversion and DVD-ripping callbacks: engine threads
// append records, the GUI thread pops them, all under one QMutex.
#include <deque>

#include <QMutex>
#include <QMutexLocker>

#include "foundation/dll/CallbackInfo.h"

namespace NmDll {

class CCallbackInfoQueue {
public:
    CCallbackInfoQueue() = default;
    ~CCallbackInfoQueue(); // frees the records nobody popped

    CCallbackInfoQueue(const CCallbackInfoQueue&) = delete;
    CCallbackInfoQueue& operator=(const CCallbackInfoQueue&) = delete;

    // Appends {log, a_Value, a_Text} (a null text is an empty one). a_Write(text) runs under the
    // same lock, so the debug log shows the messages in the order they were queued.
    template <class TWrite>
    void PushLog(int a_Value, const char* a_Text, TWrite a_Write)
    {
        auto* info = new SCallbackInfo;
        info->mKind = kCallbackInfo_Log;
        info->mValue = a_Value;
        info->mText = a_Text ? a_Text : "";
        QMutexLocker lock(&m_Lock);
        m_Infos.push_back(info);
        a_Write(info->mText.c_str());
    }
    // Appends {progress, fraction x 100 as float}.
    void PushProgress(double a_Fraction);
    // Appends {value, a_Value}.
    void PushValue(int a_Value);

    // The oldest record, now the caller's; null when the queue is empty.
    SCallbackInfo* Pop();

private:
    void Push(SCallbackInfo* a_pInfo);

    std::deque<SCallbackInfo*> m_Infos;
    QMutex m_Lock;
};

} // namespace NmDll
