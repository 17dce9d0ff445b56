#pragma once
// The disc probe (probe/), the process in which the search and the title listing touch a disc. A
// disc or a mount that stalls (a network mount whose server is gone, a drive that stops
// answering) holds up whatever touches it, often beyond the reach of SIGKILL until the file
// system answers: only the probe touches it, and the engine waits for each of its answers only as
// long as a disc may take to answer.
//
// The probe is a program of its own, started fresh (no copy of the engine's process with its
// threads and their locks). It is a keeper that touches no disc and a worker it forks: the keeper
// dies at once when killed and is reaped at once, and the worker, which may have to wait for its
// file system before it can die, is then nobody's child here; the engine never waits for it. Both
// die with the thread that started them.
#include "engines/disccaption/ProbeRecord.h"

#include <atomic>
#include <string>
#include <vector>

#include <sys/types.h>

namespace NmDiscCaption {

// Where the probe program is; by default beside the engine's library. For tests that compile the
// engine's sources into themselves.
void SetProbeProgram(const std::string& a_Path);

class CDiscProbe {
public:
    enum class EnNext {
        kRecord,    // a record came
        kEnded,     // the probe has ended (or died) and sent everything
        kStalled,   // no record came within the limit
        kCancelled, // the cancel flag was set
        kFailed,    // the probe could not be started
    };

    CDiscProbe() = default;
    ~CDiscProbe() { Stop(); }
    CDiscProbe(const CDiscProbe&) = delete;
    CDiscProbe& operator=(const CDiscProbe&) = delete;

    // Starts the probe with a_Args (ProbeRequest.h). False when it could not be started.
    bool Start(const std::vector<std::string>& a_Args);

    // The probe's next record, waiting for it up to a_LimitMs; the probe's log lines are logged on
    // the way. a_Cancel, when given, is looked at every few milliseconds.
    EnNext Next(SProbeRecord& a_Record, int a_LimitMs, const std::atomic<bool>* a_Cancel);

    // Kills the probe and reaps its keeper.
    void Stop();

private:
    pid_t m_Keeper = -1;
    int m_Fd = -1;
    bool m_Eof = false;
    std::string m_Buffer;
};

} // namespace NmDiscCaption
