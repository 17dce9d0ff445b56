#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace ParlaTest {

int RunInChild(const std::function<int()>& body)
{
    // Unflushed output would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1000;
    if (pid == 0) {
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
