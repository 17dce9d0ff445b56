/*
 * Starts a process directly with posix_spawn, with its standard output piped back and its input
 * and error on /dev/null, and times it on the steady clock from just before the spawn. The output
 * is read until an awaited line appears, at which point the process is killed, or until the pipe
 * ends. wait4 then collects the exit status and the CPU usage. Spread sorts its own copy of the
 * values to find the minimum, median and maximum.
 */
#include "support/ProcessTiming.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

extern char** environ;

namespace ParlaTest {

namespace {

double Seconds(const timeval& aTime) { return double(aTime.tv_sec) + double(aTime.tv_usec) / 1e6; }

} // namespace

SProcessTime TimeProcess(const QStringList& aArgv, const QStringList& aEnv, const QByteArray& aUntilLine,
                         int aTimeoutMs)
{
    SProcessTime result;
    // With no program to run the result stays not ok, with zero times.
    if (aArgv.isEmpty())
        return result;
    std::vector<std::string> args, env;
    for (const QString& arg : aArgv)
        args.push_back(arg.toStdString());
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const QString& e : aEnv)
        env.push_back(e.toStdString());
    std::vector<char*> argp, envp;
    // argp points into the strings of args, so args must not change after this.
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    // dup2 into the child's standard output clears close-on-exec on that copy only, so the child
    // keeps its standard output but not the other pipe ends.
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return result;
    }

    // Reads the output up to the awaited line or the end; the time stops there.
    bool seen = aUntilLine.isEmpty();
    QByteArray text;
    auto elapsed = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        // This is the time left in the budget. Running out of time, a poll error or a poll timeout
        // all end the loop.
        const int left = aTimeoutMs - int(elapsed() * 1000);
        if (left <= 0 || ::poll(&p, 1, left) <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        // Once the line is seen, or when no line is awaited, further output is read and discarded
        // so the child never blocks on a full pipe.
        if (seen)
            continue;
        text.append(buf, int(n));
        // The whole accumulated text is split again after each read, so a line that arrived in
        // pieces is matched once it is complete.
        if (text.split('\n').contains(aUntilLine)) {
            result.wallSec = elapsed();
            seen = true;
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(out[0]);
    if (!seen)
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // When no line is awaited, the wall time includes the wait for the exit, and the result is ok
    // only on exit status 0.
    if (aUntilLine.isEmpty()) {
        result.wallSec = elapsed();
        seen = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    result.cpuSec = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.ok = seen;
    return result;
}

SSpread Spread(std::vector<double> aValues)
{
    SSpread s;
    if (aValues.empty())
        return s;
    std::sort(aValues.begin(), aValues.end());
    s.min = aValues.front();
    s.max = aValues.back();
    const size_t n = aValues.size();
    // For {1, 3, 5, 7} the median is (3 + 5) / 2 = 4.
    s.median = n % 2 ? aValues[n / 2] : (aValues[n / 2 - 1] + aValues[n / 2]) / 2;
    return s;
}

} // namespace ParlaTest
