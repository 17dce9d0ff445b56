#pragma once
// Disc work done in a process of its own. A disc or a mount that stalls (a network mount whose
// server is gone, a drive that stops answering) holds up whatever touches it, often beyond the
// reach of SIGKILL until the file system answers; only a process of its own may touch it, and the
// engine waits for it only as long as a disc may take to answer.
//
// The work runs in a worker process under a keeper process. The keeper touches no disc, so it
// dies at once when killed and is reaped at once; the worker, which may have to wait for its file
// system before it can die, is then nobody's child here, and the engine never waits for it. Both
// die with the process that started them.
#include <atomic>
#include <functional>
#include <string>

#include <sys/types.h>

namespace NmDiscCaption {

// One report of a worker: a kind (a letter the work chooses) and its bytes.
struct SWorkerRecord {
    char mKind = 0;
    std::string mText;
};

// In a worker: sends a record to the engine. A worker whose engine is gone ends.
void SendRecord(int a_Fd, char a_Kind, const std::string& a_Text);

class CDiscChild {
public:
    enum class EnNext {
        kRecord,    // a record came
        kEnded,     // the worker has ended (or died) and sent everything
        kStalled,   // no record came within the limit
        kCancelled, // the cancel flag was set
        kFailed,    // the worker could not be started
    };

    CDiscChild() = default;
    ~CDiscChild() { Stop(); }
    CDiscChild(const CDiscChild&) = delete;
    CDiscChild& operator=(const CDiscChild&) = delete;

    // Starts a_Work(fd) in a worker, which reports through SendRecord(fd, ...). False when no
    // process could be started.
    bool Start(const std::function<void(int a_Fd)>& a_Work);

    // The worker's next record, waiting for it up to a_LimitMs; a worker's log lines are logged
    // on the way. a_Cancel, when given, is looked at every few milliseconds.
    EnNext Next(SWorkerRecord& a_Record, int a_LimitMs, const std::atomic<bool>* a_Cancel);

    // Kills the worker and its keeper and reaps the keeper.
    void Stop();

private:
    bool PopRecord(SWorkerRecord& a_Record);

    pid_t m_Keeper = -1;
    int m_Fd = -1;
    bool m_Eof = false;
    std::string m_Buffer;
};

} // namespace NmDiscCaption
