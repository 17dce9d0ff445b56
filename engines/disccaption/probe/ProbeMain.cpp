// The disc probe: the program in which the DVD ripper's search and title listing touch a disc
// (DiscProbe.h). The engine starts it with its own process id and a request (ProbeRequest.h); its
// records go to descriptor NmProbe::kRecordFd.
//
// It is a keeper and the worker it forks. The keeper touches no disc: killed, it dies at once,
// and the engine reaps it at once. The worker may wait on a stalled disc beyond the reach of a
// kill until its file system answers; it dies with the keeper whenever it can, and the keeper with
// the engine's thread that started it.
#include "engines/disccaption/ProbeRecord.h"
#include "engines/disccaption/ProbeRequest.h"
#include "engines/disccaption/probe/DiscWalk.h"
#include "engines/disccaption/probe/TitleRead.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Dies with a_Parent; false when a_Parent is gone already.
bool DiesWith(pid_t a_Parent) { return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == a_Parent; }

} // namespace

int main(int argc, char** argv)
{
    using namespace NmDiscCaption;
    if (argc < 3 || !DiesWith(static_cast<pid_t>(std::atol(argv[1]))))
        return 2;
    // Nothing of the program's but the records' pipe.
    ::close_range(NmProbe::kRecordFd + 1, ~0U, 0);
    const std::string request = argv[2];
    const std::vector<std::string> args(argv + 3, argv + argc);
    const pid_t keeper = ::getpid();
    const pid_t worker = ::fork();
    if (worker == 0) {
        if (!DiesWith(keeper))
            ::_exit(2);
        SetRecordFd(NmProbe::kRecordFd);
        if (request == NmProbe::kWalk)
            RunWalk(args);
        else if (request == NmProbe::kTitles && args.size() == 1)
            RunTitleRead(args[0]);
        ::_exit(0);
    }
    ::close(NmProbe::kRecordFd);
    int status = 0;
    if (worker > 0)
        while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {}
    return worker > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
