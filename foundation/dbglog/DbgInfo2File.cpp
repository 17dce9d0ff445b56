#include "foundation/dbglog/DbgInfo2File.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <new>

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/dbglog/DbgLogText.h"

namespace NmDbg {

namespace {

// "Err: " for an error level, the tabs, the prefix and the message, cut to the line.
size_t BuildLine(const SDbgLogRecord& aRecord, char* aLine)
{
    const size_t kLast = CDbgInfo2File::kLineSize - 1;
    const size_t kBackOff = CDbgInfo2File::kLineSize - 10;
    size_t pos = 0;
    if (aRecord.m_Level >= kDbgErrLevel)
        pos = AppendCut(aLine, pos, kLast, "Err: ", 5);
    for (int32_t i = 0; i < aRecord.m_Indent && pos < kLast; ++i)
        aLine[pos++] = '\t';
    if (pos >= kLast)
        pos = kBackOff;
    if (aRecord.m_Prefix[0] != 0)
        pos = AppendCut(aLine, pos, kLast, aRecord.m_Prefix, ::strnlen(aRecord.m_Prefix, sizeof aRecord.m_Prefix));
    if (pos >= kLast)
        pos = kBackOff;
    if (aRecord.m_Msg[0] != 0)
        pos = AppendCut(aLine, pos, kLast, aRecord.m_Msg, ::strnlen(aRecord.m_Msg, sizeof aRecord.m_Msg));
    aLine[pos] = 0;
    return pos;
}

} // namespace

CDbgInfo2File::CDbgInfo2File()
    : m_pFile(nullptr), m_WriteQueue(kRecordCount), m_FreeList(kRecordCount), m_pThread(nullptr), m_State(kState_Idle)
{
    for (int i = 0; i < kRecordCount; ++i) {
        SDbgLogRecord* record = new (std::nothrow) SDbgLogRecord;
        if (record == nullptr)
            break; // a smaller pool still logs
        m_FreeList.Push(record);
    }
}

CDbgInfo2File::~CDbgInfo2File()
{
    StopWriter();
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    // The lists free the records.
}

int CDbgInfo2File::Open(const char* aPath)
{
    if (aPath == nullptr)
        return -1;
    const char* mode = "we";
    struct stat status;
    if (::stat(aPath, &status) == 0) {
        int64_t age = static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(status.st_mtime);
        if (age <= kAppendAgeSec) // a modification time in the future continues the log too
            mode = "a+e";
    }
    FILE* file = std::fopen(aPath, mode);
    if (file == nullptr)
        return -1;
    NmThread::CThread* thread = NmThread::CreateWin32Thread();
    if (thread == nullptr) {
        std::fclose(file);
        return -1;
    }

    // Opening again: the previous log is finished and closed first.
    StopWriter();
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    m_pFile = file;
    m_pThread = thread;
    if (!m_pThread->Start(&CDbgInfo2File::WriterRoutine, this)) {
        delete m_pThread;
        m_pThread = nullptr;
        std::fclose(m_pFile);
        m_pFile = nullptr;
        return -1;
    }
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_State = kState_Running;
    return 0;
}

int CDbgInfo2File::Close()
{
    StopWriter();
    return 0;
}

void CDbgInfo2File::StopWriter()
{
    if (m_pThread != nullptr) {
        {
            // Notified under the lock, so the writer cannot be between its look at the state
            // and its wait.
            std::lock_guard<std::mutex> guard(m_StateLock);
            m_State = kState_StopAsked;
            m_Wake.notify_one();
        }
        m_pThread->Wait();
        m_pThread->Terminate();
        delete m_pThread;
        m_pThread = nullptr;
    }
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_State = kState_Idle;
}

SDbgLogRecord* CDbgInfo2File::TakeFreeRecord()
{
    SDbgLogRecord* record = nullptr;
    m_FreeList.Pop(record);
    return record;
}

void CDbgInfo2File::Hand(SDbgLogRecord* aRecord)
{
    bool queued = false;
    {
        // Under the state lock: once a stop is asked nothing more enters the queue, so the
        // writer's last pass empties it for good. The notice goes under the same lock as the
        // writer's look at the queue, so it cannot fall between that look and the wait.
        std::lock_guard<std::mutex> guard(m_StateLock);
        if (m_State == kState_Running)
            queued = m_WriteQueue.Push(aRecord) == 0;
        if (queued)
            m_Wake.notify_one();
    }
    if (!queued)
        m_FreeList.Push(aRecord);
}

void CDbgInfo2File::WriterRoutine(void* aArg) { static_cast<CDbgInfo2File*>(aArg)->WriterLoop(); }

void CDbgInfo2File::WriterLoop()
{
    char* line = new (std::nothrow) char[kLineSize];
    for (;;) {
        SDbgLogRecord* record = nullptr;
        if (m_WriteQueue.Pop(record) != 0) {
            // Sleeps until a record or the stop comes, however long that is: an idle program
            // is not woken for nothing. Both are only ever announced under this lock.
            std::unique_lock<std::mutex> lock(m_StateLock);
            m_Wake.wait(lock, [&] { return m_WriteQueue.Pop(record) == 0 || m_State == kState_StopAsked; });
            // Empty and stopped: nothing can be queued after the stop, so this is for good.
            if (record == nullptr)
                break;
        }
        if (line != nullptr) {
            size_t length = BuildLine(*record, line);
            // Written as it is: the text is never read as a format. Errors are ignored.
            std::fwrite(line, 1, length, m_pFile);
            std::fflush(m_pFile);
        }
        m_FreeList.Push(record);
    }
    delete[] line;
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_State = kState_Finished;
}

} // namespace NmDbg
