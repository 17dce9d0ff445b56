/*
 * Runs a test body in a forked child under uid/gid 65534 when the tests run as root, and opens
 * folder permissions so that user can reach and write there.
 */
#include "Unprivileged.h"

#include "ChildProcess.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace ParlaTest {

bool CanDropPrivileges() { return geteuid() == 0; }

int RunUnprivileged(const std::function<int()>& body)
{
    return RunInChild([&] {
        // Checked in the child: a run that is not root keeps its own user and goes straight to
        // body.
        if (geteuid() == 0) {
            const gid_t gid = 65534;
            const uid_t uid = 65534;
            // Groups and gid are dropped before uid, since a process no longer root cannot change
            // them; 120 reports that failure as the child's exit code.
            if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0)
                return 120;
        }
        return body();
    });
}

void OpenFolderToEverybody(const std::string& path)
{
    chmod(path.c_str(), 0777);
    // Walks up one parent at a time, stopping before "/": for "/tmp/a/b" it adds o+x to "/tmp/a"
    // and "/tmp", keeping their other mode bits.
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

bool OpenStickyFolderToEverybody(const std::string& path)
{
    OpenFolderToEverybody(path);
    // 01777 is the 0777 already set plus the sticky bit.
    return chmod(path.c_str(), 01777) == 0;
}

} // namespace ParlaTest
