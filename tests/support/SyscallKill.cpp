/*
 * Runs code in a forked child under ptrace and kills it with SIGKILL on entry to a chosen system
 * call, then uses this to kill a save at each of its steps in turn. RunKilledAtSyscall counts only
 * system call entries after the child's SIGSTOP. KillSaveAtEveryStep resets the folder before each
 * run and checks what the killed save left on disk.
 */
#include "SyscallKill.h"

#include "Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ParlaTest {

int RunKilledAtSyscall(const std::function<void()>& before, const std::function<int()>& counted, int step)
{
    // Flushes stdio buffers so that the child does not write the parent's pending output a second
    // time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1000;
    if (pid == 0) {
        before();
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(125);
        // The parent starts counting from here.
        ::raise(SIGSTOP);
        const int rc = counted();
        // Leaving by _exit skips the exit handlers and destructors of the copied test process;
        // only the low 8 bits of the result reach the parent.
        std::fflush(nullptr);
        ::_exit(rc & 0xff);
    }
    int status = 0;
    const auto fail = [&] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1000;
    };
    if (::waitpid(pid, &status, 0) != pid)
        return -1000;
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 125 ? -1000 : WEXITSTATUS(status);
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != SIGSTOP)
        return fail();
    // TRACESYSGOOD makes system call stops report SIGTRAP | 0x80, which tells them apart from a
    // real SIGTRAP; EXITKILL kills the child if this process dies.
    if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        return fail();
    // Stops at system calls come in pairs, entry then exit; the first one after the SIGSTOP is
    // an entry.
    bool entry = true;
    int entered = 0;
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(long(signal))) != 0)
            return fail();
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return fail();
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        if (!WIFSTOPPED(status))
            return -1000;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal goes on to it
            continue;
        }
        // Only entries count: with step 1 the child dies as it enters its first call, before that
        // call runs.
        if (entry && ++entered == step) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return kKilledAtStep;
        }
        entry = !entry;
    }
}

void KillSaveAtEveryStep(const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes,
                         const std::function<void()>& before, const std::function<int()>& save,
                         const std::function<void(bool)>& nextSave)
{
    const QDir dir = QFileInfo(path).dir();
    const QByteArray path8 = QFile::encodeName(path);
    for (int step = 1;; ++step) {
        SCOPED_TRACE(testing::Message() << "killed at system call " << step);
        ASSERT_LT(step, 1000) << "the save never finished";
        // Hidden files are removed too, so nothing a killed save left in the folder carries over
        // into the next run.
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(f));
        ASSERT_TRUE(WriteAll(path, oldBytes));
        ASSERT_EQ(0, ::chmod(path8.constData(), 0640));
        const int rc = RunKilledAtSyscall(before, save, step);
        ASSERT_TRUE(rc == kKilledAtStep || rc == 0) << rc;

        const QByteArray onDisk = ReadAll(path);
        EXPECT_TRUE(onDisk == oldBytes || onDisk == newBytes) << onDisk.toHex().toStdString();
        struct stat st {};
        ASSERT_EQ(0, ::stat(path8.constData(), &st));
        EXPECT_EQ(mode_t(0640), st.st_mode & 07777);
        nextSave(onDisk == newBytes);
        EXPECT_EQ(QStringList{QFileInfo(path).fileName()}, dir.entryList(QDir::Files | QDir::Hidden));
        // A run that ends on its own before its step closes the loop, and then only the new bytes
        // may be on disk.
        if (rc == 0) {
            EXPECT_EQ(newBytes, onDisk);
            return;
        }
    }
}

} // namespace ParlaTest
