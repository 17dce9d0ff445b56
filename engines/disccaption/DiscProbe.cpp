/*
 * Runs the probe program through posix_spawn with a pipe whose write end becomes its record
 * descriptor, reads its records under a deadline and a cancel flag, and kills it. A CDiscProbe
 * goes Start, then Next until it returns anything but kRecord, then Stop, which Start and the
 * destructor also run. Every instance shares two things under s_Lock: the program's path and the
 * keepers that outlived kKeeperReapMs, which each Start tries once more to reap.
 */
#include "engines/disccaption/DiscProbe.h"

#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/ProbeRequest.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::CDiscProbe";
using Clock = std::chrono::steady_clock;
} // namespace FILE_LOCAL

// How often a wait looks at the cancel flag.
constexpr int kCancelLookMs = 10;
// A killed keeper is gone within moments: it touches no disc.
constexpr int kKeeperReapMs = 2000;
// The pipe's ends are kept clear of the descriptors the probe is given.
constexpr int kLowestPipeFd = 10;

std::mutex s_Lock;
std::string s_ProbeProgram;
// Keepers that were not gone within kKeeperReapMs, reaped at the next start.
std::vector<pid_t> s_LeftKeepers;

// Polls waitpid without blocking, sleeping 1, 2, 4, 8 and then 10 ms between tries until a_LimitMs
// has passed; a limit of 0 makes exactly one try. ECHILD counts as reaped, as nothing is then left
// to wait for.
bool KeeperReaped(pid_t a_Pid, int a_LimitMs)
{
    const auto end = FILE_LOCAL::Clock::now() + std::chrono::milliseconds(a_LimitMs);
    for (int pause = 1;; pause = std::min(pause * 2, 10)) {
        const pid_t done = ::waitpid(a_Pid, nullptr, WNOHANG);
        if (done == a_Pid || (done < 0 && errno == ECHILD))
            return true;
        if (FILE_LOCAL::Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}

void ReapLeftKeepers()
{
    std::lock_guard<std::mutex> lock(s_Lock);
    s_LeftKeepers.erase(
        std::remove_if(s_LeftKeepers.begin(), s_LeftKeepers.end(), [](pid_t a_Pid) { return KeeperReaped(a_Pid, 0); }),
        s_LeftKeepers.end());
}

// A path set by SetProbeProgram wins; otherwise dladdr names the file holding this function and
// kProgram is put beside it, so "a/b/libengine.so" gives "a/b/" plus kProgram. The found path is
// not stored, so each call looks it up again.
std::string ProbeProgram()
{
    {
        std::lock_guard<std::mutex> lock(s_Lock);
        if (!s_ProbeProgram.empty())
            return s_ProbeProgram;
    }
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ProbeProgram), &info) == 0 || !info.dli_fname)
        return NmProbe::kProgram;
    const std::string library = info.dli_fname;
    const size_t slash = library.find_last_of('/');
    return (slash == std::string::npos ? std::string() : library.substr(0, slash + 1)) + NmProbe::kProgram;
}

// a_Fd moved to kLowestPipeFd or above, still closed on exec.
int AbovePipeFloor(int a_Fd)
{
    // Moving an end up keeps the child's opens onto 0 to 2 and its dup2 onto kRecordFd from
    // replacing a pipe end that sat on one of those numbers. On failure the old descriptor is
    // still closed and -1 returned, which Start reports as EMFILE.
    if (a_Fd >= kLowestPipeFd)
        return a_Fd;
    const int moved = ::fcntl(a_Fd, F_DUPFD_CLOEXEC, kLowestPipeFd);
    ::close(a_Fd);
    return moved;
}

} // namespace

void SetProbeProgram(const std::string& a_Path)
{
    std::lock_guard<std::mutex> lock(s_Lock);
    s_ProbeProgram = a_Path;
}

bool CDiscProbe::Start(const std::vector<std::string>& a_Args)
{
    Stop();
    ReapLeftKeepers();
    const std::string program = ProbeProgram();
    int pipe[2];
    // Both ends close on exec so no other spawned program inherits them; the probe gets the write
    // end only through the dup2 below, whose copy stays open across exec.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot make a pipe to the disc probe: %s\n", std::strerror(errno));
        return false;
    }
    const int readEnd = AbovePipeFloor(pipe[0]), writeEnd = AbovePipeFloor(pipe[1]);
    // The probe's arguments: its own path, then this process's id as decimal text, then a_Args.
    std::vector<std::string> args{program, std::to_string(::getpid())};
    args.insert(args.end(), a_Args.begin(), a_Args.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attr);
    // Nothing of the program's: a worker stuck on a disc would otherwise hold its terminal or
    // its output pipe open for as long as it is stuck.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, writeEnd, NmProbe::kRecordFd);
    // A group of its own, which the keeper's worker joins: one kill ends both. No signal the
    // program ignores or blocks stays so there.
    sigset_t all, none;
    ::sigfillset(&all);
    ::sigemptyset(&none);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    ::posix_spawnattr_setpgroup(&attr, 0);
    ::posix_spawnattr_setsigdefault(&attr, &all);
    ::posix_spawnattr_setsigmask(&attr, &none);
    pid_t keeper = -1;
    const int failed = readEnd < 0 || writeEnd < 0
                           ? EMFILE
                           : ::posix_spawn(&keeper, program.c_str(), &actions, &attr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attr);
    // The engine's copy of the write end is closed whether or not the spawn worked: read returns 0
    // only once every writer has closed it, and Next turns that into kEnded.
    if (writeEnd >= 0)
        ::close(writeEnd);
    if (failed != 0) {
        if (readEnd >= 0)
            ::close(readEnd);
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot start the disc probe \"%s\": %s\n", program.c_str(),
               std::strerror(failed));
        return false;
    }
    m_Keeper = keeper;
    m_Fd = readEnd;
    m_Eof = false;
    m_Buffer.clear();
    return true;
}

CDiscProbe::EnNext CDiscProbe::Next(SProbeRecord& a_Record, int a_LimitMs, const std::atomic<bool>* a_Cancel)
{
    if (m_Fd < 0)
        return EnNext::kFailed;
    const auto deadline = FILE_LOCAL::Clock::now() + std::chrono::milliseconds(a_LimitMs);
    for (;;) {
        // Records already buffered are handed out first, even past the deadline or after a cancel;
        // log records are logged and skipped, and the time spent on them counts against the
        // deadline fixed above.
        for (EnPop popped; (popped = PopRecord(m_Buffer, a_Record)) != EnPop::kNone;) {
            if (popped == EnPop::kBroken) {
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the disc probe sent bytes that are no record\n");
                m_Buffer.clear();
                m_Eof = true;
                break;
            }
            if (a_Record.mKind != kProbeLogRecord)
                return EnNext::kRecord;
            const std::string& line = a_Record.mText;
            // A log record holds a level byte, the where text, a NUL and the message:
            // "\x02Probe\0text" logs "text" at level 2 from "Probe". The search starts past the
            // level byte; a record without a NUL is dropped.
            const size_t where = line.find('\0', 1);
            if (!line.empty() && where != std::string::npos)
                DC_LOG(line[0], line.substr(1, where - 1).c_str(), "%s", line.c_str() + where + 1);
        }
        if (m_Eof)
            return EnNext::kEnded;
        if (a_Cancel && a_Cancel->load())
            return EnNext::kCancelled;
        // Rounded up, so 0.4 ms still left counts as 1 ms and does not end the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - FILE_LOCAL::Clock::now()).count();
        if (left <= 0)
            return EnNext::kStalled;
        pollfd ready{m_Fd, POLLIN, 0};
        // Each wait lasts at most kCancelLookMs, so the cancel flag is looked at every 10 ms; a
        // timeout or an interrupted poll goes round to the checks above.
        if (::poll(&ready, 1, static_cast<int>(std::min<long long>(left, kCancelLookMs))) <= 0)
            continue;
        char chunk[16384];
        const ssize_t n = ::read(m_Fd, chunk, sizeof chunk);
        // A read may bring part of a record or several; m_Buffer keeps the rest. EINTR and EAGAIN
        // are retried, any other error counts as the end.
        if (n > 0)
            m_Buffer.append(chunk, size_t(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            m_Eof = true;
    }
}

// The negative pid reaches the whole group the keeper leads, which its worker joined; the worker
// is never waited for. A keeper not gone within kKeeperReapMs is left for ReapLeftKeepers, and
// every field is reset either way, so a second Stop does nothing.
void CDiscProbe::Stop()
{
    if (m_Keeper > 0) {
        // The keeper is not reaped yet, so its group cannot be another's.
        ::kill(-m_Keeper, SIGKILL);
        ::kill(m_Keeper, SIGKILL);
        if (!KeeperReaped(m_Keeper, kKeeperReapMs)) {
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the disc probe %d did not end when killed: it is reaped later\n",
                   int(m_Keeper));
            std::lock_guard<std::mutex> lock(s_Lock);
            s_LeftKeepers.push_back(m_Keeper);
        }
        m_Keeper = -1;
    }
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
    m_Eof = false;
    m_Buffer.clear();
}

} // namespace NmDiscCaption
