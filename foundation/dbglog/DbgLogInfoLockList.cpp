/*
 * Keeps record pointers in a fixed ring under one mutex: Push writes behind the last record, Pop
 * takes from the head, both wrap modulo the ring size, and the destructor deletes the records
 * still held.
 */
#include "foundation/dbglog/DbgLogInfoLockList.h"

namespace NmDbg {

// A capacity of zero or less still gets one slot, so the modulo never divides by zero.
CDbgLogInfoLockList::CDbgLogInfoLockList(int aCapacity)
    : m_Ring(aCapacity > 0 ? static_cast<size_t>(aCapacity) : 1, nullptr)
{}

CDbgLogInfoLockList::~CDbgLogInfoLockList()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    for (; m_Count > 0; --m_Count) {
        delete m_Ring[m_Head];
        m_Head = (m_Head + 1) % m_Ring.size();
    }
}

int CDbgLogInfoLockList::Push(SDbgLogRecord* aRecord)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_Count == m_Ring.size())
        return -1;
    m_Ring[(m_Head + m_Count) % m_Ring.size()] = aRecord;
    ++m_Count;
    return 0;
}

int CDbgLogInfoLockList::Pop(SDbgLogRecord*& aRecord)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_Count == 0) {
        aRecord = nullptr;
        return -1;
    }
    aRecord = m_Ring[m_Head];
    m_Ring[m_Head] = nullptr;
    m_Head = (m_Head + 1) % m_Ring.size();
    --m_Count;
    return 0;
}

} // namespace NmDbg
