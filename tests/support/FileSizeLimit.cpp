/*
 * Runs a body in a forked child under a per-file size limit, with SIGXFSZ ignored so that
 * oversized writes fail with EFBIG.
 */
#include "FileSizeLimit.h"

#include "ChildProcess.h"

#include <csignal>
#include <sys/resource.h>

namespace ParlaTest {

int RunWithFileSizeLimit(long aMaxBytes, const std::function<int()>& body)
{
    // Capturing by reference is fine because RunInChild waits for the child.
    return RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = rlim_t(aMaxBytes);
        limit.rlim_max = rlim_t(aMaxBytes);
        // Exit code 121 reports a failed setrlimit.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 121;
        return body();
    });
}

} // namespace ParlaTest
