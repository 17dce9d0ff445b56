#include "Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace ParlaTest {

bool CanDropPrivileges() { return geteuid() == 0; }

int RunUnprivileged(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1000;
    if (pid == 0) {
        if (geteuid() == 0) {
            const gid_t gid = 65534;
            const uid_t uid = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0)
                _exit(120);
        }
        const int rc = body();
        std::fflush(nullptr);
        _exit(rc & 0xff);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1000;
    return WEXITSTATUS(status);
}

void OpenFolderToEverybody(const std::string& path)
{
    chmod(path.c_str(), 0777);
    std::string p = path;
    while (true) {
        const auto slash = p.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            break;
        p.resize(slash);
        struct stat st {};
        if (stat(p.c_str(), &st) == 0)
            chmod(p.c_str(), st.st_mode | S_IXOTH);
    }
}

} // namespace ParlaTest
