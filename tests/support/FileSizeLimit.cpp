#include "FileSizeLimit.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ParlaTest {

int RunWithFileSizeLimit(long aMaxBytes, const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1000;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = rlim_t(aMaxBytes);
        limit.rlim_max = rlim_t(aMaxBytes);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(121);
        const int rc = body();
        std::fflush(nullptr);
        _exit(rc & 0xff);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1000;
    return WEXITSTATUS(status);
}

} // namespace ParlaTest
