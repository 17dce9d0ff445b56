/*
 * Runs test bodies in forked children and hands back their exit values, mapping a child that never
 * started or ended abnormally to -1000 and an overdue child that had to be killed to -1001.
 * StartChild is the only place that forks. RunInChild blocks until its child ends, StartInChild
 * and WaitForChild split starting from collecting, and RunInChildWithin polls against a deadline.
 * ChildrenOf lists a parent's children by reading /proc.
 */
#include "ChildProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace ParlaTest {

namespace {

// Forks; the child runs aBody and exits with its return value. The child's id, -1 when none.
pid_t StartChild(const std::function<int()>& aBody)
{
    // Unflushed output would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // Only the child sees 0. _exit skips stdio flushing, hence the explicit fflush, and the mask
    // keeps the low 8 bits, so a body returning 256 exits with 0.
    if (pid == 0) {
        const int rc = aBody();
        std::fflush(nullptr);
        _exit(rc & 0xff);
    }
    return pid;
}

} // namespace

int RunInChild(const std::function<int()>& body) { return WaitForChild(StartChild(body)); }

pid_t StartInChild(const std::function<int()>& body) { return StartChild(body); }

int WaitForChild(pid_t child)
{
    int status = 0;
    // A pid of -1 from a failed fork skips waitpid, and a child killed by a signal fails
    // WIFEXITED; both give -1000.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1000;
    return WEXITSTATUS(status);
}

int RunInChildWithin(const std::function<int()>& body, int timeoutMs)
{
    const pid_t pid = StartChild(body);
    if (pid < 0)
        return -1000;
    int status = 0;
    // Polls every 10 ms and counts only the sleeps, so with timeoutMs 50 the kill comes after the
    // sixth unfinished poll.
    for (int waited = 0;; waited += 10) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0)
            return -1000;
        if (waited >= timeoutMs) {
            kill(pid, SIGKILL);
            // Reaps the killed child so it does not stay behind as a zombie.
            waitpid(pid, &status, 0);
            return -1001;
        }
        usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

std::vector<pid_t> ChildrenOf(pid_t aParent)
{
    std::vector<pid_t> children;
    for (const QString& name : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const pid_t pid = name.toInt(&isPid);
        std::ifstream file(("/proc/" + name + "/stat").toStdString());
        std::string stat;
        if (!isPid || !std::getline(file, stat))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        std::istringstream rest(stat.substr(stat.rfind(')') + 1));
        std::string state;
        pid_t parent = 0;
        // A process that ends between the listing and the read fails getline above and is skipped.
        if (rest >> state >> parent && parent == aParent)
            children.push_back(pid);
    }
    return children;
}

} // namespace ParlaTest
