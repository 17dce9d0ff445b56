#pragma once
// The debug log's writer: owns the record pool, the write queue and the log file, and a
// thread that turns queued records into lines.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "foundation/dbglog/DbgLogInfoLockList.h"
#include "foundation/dbglog/DbgLogRecord.h"
#include "foundation/core/Thread.h"

namespace NmDbg {

class CDbgInfo2File {
public:
    static const int kRecordCount = 100;
    static const int kLineSize = 2048;
    // A log last written at most this many seconds ago is continued, an older one restarted.
    static const int64_t kAppendAgeSec = 21600;

    enum EnState { kState_Idle = 0, kState_Running = 1, kState_StopAsked = 2, kState_Finished = 3 };

    CDbgInfo2File();
    virtual ~CDbgInfo2File();

    CDbgInfo2File(const CDbgInfo2File&) = delete;
    CDbgInfo2File& operator=(const CDbgInfo2File&) = delete;

    // aPath is UTF-8. 0, or -1 when the file cannot be opened or the writer cannot start
    // (then nothing changes).
    int Open(const char* aPath);
    // Writes what is queued, then stops the writer; the file stays open. Always 0.
    int Close();

    // A free record, or null when the pool is exhausted.
    SDbgLogRecord* TakeFreeRecord();
    // Queues a filled record while the writer runs; otherwise the message is dropped and the
    // record goes back to the pool.
    void Hand(SDbgLogRecord* aRecord);

private:
    static void WriterRoutine(void* aArg);
    void WriterLoop();
    void StopWriter();

    FILE* m_pFile;
    CDbgLogInfoLockList m_WriteQueue;
    CDbgLogInfoLockList m_FreeList;
    NmThread::CThread* m_pThread;
    std::atomic<int> m_State;
    std::mutex m_StateLock;         // every change of the state, queuing against it, and the writer's wait
    std::condition_variable m_Wake; // a record was queued or the stop asked
};

} // namespace NmDbg
