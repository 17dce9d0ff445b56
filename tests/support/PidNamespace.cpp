#include "PidNamespace.h"

#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <unistd.h>

namespace ParlaTest {

namespace {

// An id that no process of this namespace has now.
pid_t FreeProcessId()
{
    long max = 32768;
    if (FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
        if (std::fscanf(f, "%ld", &max) != 1)
            max = 32768;
        std::fclose(f);
    }
    for (pid_t id = pid_t(max / 2); id > 1000; --id)
        if (::kill(id, 0) != 0 && errno == ESRCH)
            return id;
    return -1;
}

// Makes aId the next id given in the pid namespace of this process.
bool NextIdIs(pid_t aId)
{
    const int fd = ::open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string last = std::to_string(aId - 1);
    const bool written = ::write(fd, last.data(), last.size()) == ssize_t(last.size());
    ::close(fd);
    return written;
}

} // namespace

bool CanMakePidNamespace()
{
    return RunInChild([] { return ::unshare(CLONE_NEWPID) == 0 ? 0 : 1; }) == 0;
}

pid_t StartInPidNamespace(const std::function<int()>& body)
{
    const pid_t id = FreeProcessId();
    if (id < 0)
        return -1;
    return StartInChild([&body, id] {
        if (::unshare(CLONE_NEWPID) != 0)
            return 120;
        // The namespace's first process is its init, whose end ends every process in it: the
        // body runs in a child of it.
        const int init = WaitForChild(StartInChild([&body, id] {
            if (!NextIdIs(id))
                return 121;
            const int held = WaitForChild(StartInChild([&body, id] { return ::getpid() == id ? body() : 122; }));
            return held < 0 ? 123 : held;
        }));
        return init < 0 ? 124 : init;
    });
}

} // namespace ParlaTest
