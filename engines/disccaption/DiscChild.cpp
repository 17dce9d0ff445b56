#include "engines/disccaption/DiscChild.h"

#include "engines/disccaption/EngineLog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::CDiscChild";
using Clock = std::chrono::steady_clock;
} // namespace FILE_LOCAL

// A record: its kind, its length as 4 bytes little-endian, its bytes.
constexpr size_t kRecordHead = 5;
// Far more than a disc's title tree; a length beyond it is no record of a worker.
constexpr uint32_t kRecordMax = 64u << 20;
// The kind of a log line of the worker's, which the engine logs itself.
constexpr char kLogRecord = '\x01';
// How often a wait looks at the cancel flag.
constexpr int kCancelLookMs = 10;
// A killed keeper is gone within moments: it touches no disc.
constexpr int kKeeperReapMs = 2000;

// Set in a worker process only, after the fork.
int s_WorkerFd = -1;

// Keepers that were not gone within kKeeperReapMs, reaped at the next start.
std::mutex s_LeftLock;
std::vector<pid_t> s_LeftKeepers;

bool WriteAllTo(int a_Fd, const char* a_Data, size_t a_Size)
{
    while (a_Size > 0) {
        const ssize_t n = ::write(a_Fd, a_Data, a_Size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        a_Data += n;
        a_Size -= size_t(n);
    }
    return true;
}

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
    std::lock_guard<std::mutex> lock(s_LeftLock);
    s_LeftKeepers.erase(
        std::remove_if(s_LeftKeepers.begin(), s_LeftKeepers.end(), [](pid_t a_Pid) { return KeeperReaped(a_Pid, 0); }),
        s_LeftKeepers.end());
}

void SetDefaultAction(int a_Signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    ::sigaction(a_Signal, &action, nullptr);
}

// The keeper: starts the worker and waits for it, and dies with the engine's process. Whatever
// it waits for is its own; the engine's process never waits for the worker.
[[noreturn]] void RunKeeper(pid_t a_Parent, const int a_Pipe[2], const std::function<void(int)>& a_Work)
{
    ::setpgid(0, 0);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != a_Parent)
        ::_exit(1);
    SetDefaultAction(SIGCHLD);
    ::close(a_Pipe[0]);
    const pid_t keeper = ::getpid();
    const pid_t worker = ::fork();
    if (worker == 0) {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != keeper)
            ::_exit(1);
        SetDefaultAction(SIGPIPE);
        s_WorkerFd = a_Pipe[1];
        a_Work(a_Pipe[1]);
        ::_exit(0);
    }
    ::close(a_Pipe[1]);
    int status = 0;
    if (worker > 0)
        while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {}
    ::_exit(worker > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace

void SendRecord(int a_Fd, char a_Kind, const std::string& a_Text)
{
    const auto size = static_cast<uint32_t>(a_Text.size());
    const char head[kRecordHead] = {a_Kind, char(size & 0xFF), char(size >> 8 & 0xFF), char(size >> 16 & 0xFF),
                                    char(size >> 24 & 0xFF)};
    if (!WriteAllTo(a_Fd, head, sizeof head) || !WriteAllTo(a_Fd, a_Text.data(), a_Text.size()))
        ::_exit(1);
}

bool InDiscWorker() { return s_WorkerFd >= 0; }

void LogFromWorker(int a_Level, const char* a_Where, const char* a_Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, a_Format);
    std::vsnprintf(text, sizeof text, a_Format, args);
    va_end(args);
    std::string line(1, char(a_Level));
    line += a_Where ? a_Where : "";
    line += '\0';
    line += text;
    SendRecord(s_WorkerFd, kLogRecord, line);
}

bool CDiscChild::Start(const std::function<void(int)>& a_Work)
{
    Stop();
    ReapLeftKeepers();
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot make a pipe to a process of the disc's\n");
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t keeper = ::fork();
    if (keeper == 0)
        RunKeeper(parent, pipe, a_Work);
    ::close(pipe[1]);
    if (keeper < 0) {
        ::close(pipe[0]);
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot start a process to read the disc\n");
        return false;
    }
    // Set on both sides: the group exists once fork returns, whichever runs first.
    ::setpgid(keeper, keeper);
    m_Keeper = keeper;
    m_Fd = pipe[0];
    m_Eof = false;
    m_Buffer.clear();
    return true;
}

bool CDiscChild::PopRecord(SWorkerRecord& a_Record)
{
    if (m_Buffer.size() < kRecordHead)
        return false;
    const auto* head = reinterpret_cast<const unsigned char*>(m_Buffer.data());
    const uint32_t size =
        uint32_t(head[1]) | uint32_t(head[2]) << 8 | uint32_t(head[3]) << 16 | uint32_t(head[4]) << 24;
    if (size > kRecordMax) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "a process of the disc's sent a record of %u bytes\n", size);
        m_Buffer.clear();
        m_Eof = true;
        return false;
    }
    if (m_Buffer.size() < kRecordHead + size)
        return false;
    a_Record.mKind = char(head[0]);
    a_Record.mText.assign(m_Buffer, kRecordHead, size);
    m_Buffer.erase(0, kRecordHead + size);
    return true;
}

CDiscChild::EnNext CDiscChild::Next(SWorkerRecord& a_Record, int a_LimitMs, const std::atomic<bool>* a_Cancel)
{
    if (m_Fd < 0)
        return EnNext::kFailed;
    const auto deadline = FILE_LOCAL::Clock::now() + std::chrono::milliseconds(a_LimitMs);
    for (;;) {
        while (PopRecord(a_Record)) {
            if (a_Record.mKind != kLogRecord)
                return EnNext::kRecord;
            const std::string& line = a_Record.mText;
            const size_t where = line.find('\0', 1);
            if (!line.empty() && where != std::string::npos)
                DC_LOG(line[0], line.substr(1, where - 1).c_str(), "%s", line.c_str() + where + 1);
        }
        if (m_Eof)
            return EnNext::kEnded;
        if (a_Cancel && a_Cancel->load())
            return EnNext::kCancelled;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - FILE_LOCAL::Clock::now()).count();
        if (left <= 0)
            return EnNext::kStalled;
        pollfd ready{m_Fd, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(std::min<long long>(left, kCancelLookMs))) <= 0)
            continue;
        char chunk[16384];
        const ssize_t n = ::read(m_Fd, chunk, sizeof chunk);
        if (n > 0)
            m_Buffer.append(chunk, size_t(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            m_Eof = true;
    }
}

void CDiscChild::Stop()
{
    if (m_Keeper > 0) {
        // The keeper is not reaped yet, so its group cannot be another's.
        ::kill(-m_Keeper, SIGKILL);
        ::kill(m_Keeper, SIGKILL);
        if (!KeeperReaped(m_Keeper, kKeeperReapMs)) {
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "process %d did not end when killed: it is reaped later\n",
                   int(m_Keeper));
            std::lock_guard<std::mutex> lock(s_LeftLock);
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
