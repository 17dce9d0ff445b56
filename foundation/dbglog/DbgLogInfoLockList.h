#pragma once
// First-in first-out list of log records with its own lock. Its room is fixed when it is
// made, so pushing and popping never allocate on a logging thread.
#include <mutex>
#include <vector>

#include "foundation/dbglog/DbgLogRecord.h"

namespace NmDbg {

class CDbgLogInfoLockList {
public:
    // aCapacity: the most records the list can ever hold (the size of the pool).
    explicit CDbgLogInfoLockList(int aCapacity);
    virtual ~CDbgLogInfoLockList(); // frees every record still in the list

    CDbgLogInfoLockList(const CDbgLogInfoLockList&) = delete;
    CDbgLogInfoLockList& operator=(const CDbgLogInfoLockList&) = delete;

    // Appends at the back; 0, or -1 when the list is full (only a record that does not
    // belong to the pool could get there).
    int Push(SDbgLogRecord* aRecord);
    // Removes the front record; 0, or -1 with a null result when the list is empty.
    int Pop(SDbgLogRecord*& aRecord);

private:
    std::mutex m_Lock;
    std::vector<SDbgLogRecord*> m_Ring;
    size_t m_Head = 0;
    size_t m_Count = 0;
};

} // namespace NmDbg
