/*
 * Holds reports as heap records in a deque. Push appends under m_Lock, while PushProgress and
 * PushValue fill a new record before taking the lock. Pop hands the oldest record, and its
 * ownership, to the caller.
 */
#include "foundation/dll/CallbackInfoQueue.h"

namespace NmDll {

CCallbackInfoQueue::~CCallbackInfoQueue()
{
    // Records still queued belong to the queue, so they are freed here.
    for (SCallbackInfo* info : m_Infos)
        delete info;
}

void CCallbackInfoQueue::Push(SCallbackInfo* a_pInfo)
{
    QMutexLocker lock(&m_Lock);
    m_Infos.push_back(a_pInfo);
}

void CCallbackInfoQueue::PushProgress(double a_Fraction)
{
    auto* info = new SCallbackInfo;
    info->mKind = kCallbackInfo_Progress;
    info->mPercent = static_cast<float>(a_Fraction * 100);
    Push(info);
}

void CCallbackInfoQueue::PushValue(int a_Value)
{
    auto* info = new SCallbackInfo;
    info->mKind = kCallbackInfo_Value;
    info->mValue = a_Value;
    Push(info);
}

SCallbackInfo* CCallbackInfoQueue::Pop()
{
    QMutexLocker lock(&m_Lock);
    if (m_Infos.empty())
        return nullptr;
    SCallbackInfo* info = m_Infos.front();
    m_Infos.pop_front();
    return info;
}

} // namespace NmDll
