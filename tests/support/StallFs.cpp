#include "StallFs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ParlaTest {

namespace {

using Clock = std::chrono::steady_clock;

// Limits that show a hang, far above what a loaded machine takes.
constexpr auto kMountLimit = std::chrono::seconds(20);
constexpr auto kEndLimit = std::chrono::seconds(20);

const char* ListName(EnStallCall a_Call)
{
    switch (a_Call) {
    case EnStallCall::Getattr:
        return "getattr";
    case EnStallCall::Readdir:
        return "readdir";
    case EnStallCall::Open:
        return "open";
    case EnStallCall::Read:
        return "read";
    }
    return "";
}

// A field of /proc/self/mountinfo with its octal escapes ("\040" for a blank) undone.
std::string Unescaped(const std::string& a_Field)
{
    std::string text;
    for (size_t i = 0; i < a_Field.size(); ++i) {
        if (a_Field[i] == '\\' && i + 3 < a_Field.size()) {
            text += static_cast<char>(std::stoi(a_Field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += a_Field[i];
        }
    }
    return text;
}

// Waits for a_Pid within a_Limit; true once it is reaped.
bool Reap(pid_t a_Pid, Clock::duration a_Limit)
{
    for (const auto end = Clock::now() + a_Limit;;) {
        int status = 0;
        const pid_t done = ::waitpid(a_Pid, &status, WNOHANG);
        if (done == a_Pid || (done < 0 && errno == ECHILD))
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Starts a_Argv with its output going to a_Log; -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& a_Argv, const QString& a_Log)
{
    std::vector<char*> argv;
    for (const std::string& arg : a_Argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int log = ::open(QFile::encodeName(a_Log).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (log < 0 || null < 0) {
        ::close(log);
        ::close(null);
        return -1;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what is safe after a fork of a threaded process; none of this process's files
        // stays open in the daemon, which could otherwise hold a pipe a test waits on.
        ::dup2(null, 0);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::close_range(3, ~0U, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(log);
    ::close(null);
    return pid;
}

// Detaches the mount at a_Point at once, even while calls in it wait.
bool DetachMount(const QString& a_Point)
{
    const QByteArray point = QFile::encodeName(a_Point);
    if (::geteuid() == 0)
        return ::umount2(point.constData(), MNT_DETACH) == 0;
    const pid_t pid = Spawn({"/usr/bin/fusermount3", "-u", "-z", point.toStdString()}, "/dev/null");
    return pid > 0 && Reap(pid, kEndLimit);
}

} // namespace

CStallFs::CStallFs(const QString& a_Backing, const QString& a_MountPoint)
{
    struct stat device {};
    if (::stat("/dev/fuse", &device) != 0 || !S_ISCHR(device.st_mode)) {
        m_NoFuseDevice = true;
        m_Error = "no FUSE device (/dev/fuse)";
        return;
    }
    const QString program = QStringLiteral(PARLA_STALLFS_PROGRAM);
    if (!QFileInfo(program).isExecutable()) {
        m_Error = "the stallfs daemon is missing: " + program;
        return;
    }
    if (!m_Work.isValid() || !QDir().mkpath(a_MountPoint)) {
        m_Error = "no folder for the control files or the mount point";
        return;
    }
    m_MountPoint = QFileInfo(a_MountPoint).canonicalFilePath();
    m_Daemon = Spawn({QFile::encodeName(program).toStdString(), QFile::encodeName(a_Backing).toStdString(),
                      QFile::encodeName(m_MountPoint).toStdString(), QFile::encodeName(m_Work.path()).toStdString()},
                     m_Work.filePath("daemon.log"));
    if (m_Daemon < 0) {
        m_Error = "the stallfs daemon could not be started";
        return;
    }
    m_Source = "stallfs-" + std::to_string(m_Daemon);
    const QString ready = m_Work.filePath("ready");
    for (const auto end = Clock::now() + kMountLimit;;) {
        int status = 0;
        if (::waitpid(m_Daemon, &status, WNOHANG) == m_Daemon) {
            m_Daemon = -1;
            m_Ended = true;
            m_Error = "the mount was refused: " + DaemonLog();
            return;
        }
        if (QFile::exists(ready) && Mounted())
            return;
        if (Clock::now() >= end) {
            m_Error = "the mount did not answer within its limit: " + DaemonLog();
            End();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

CStallFs::~CStallFs()
{
    const QString problem = End();
    if (!problem.isEmpty())
        ADD_FAILURE() << "stallfs at " << m_MountPoint.toStdString() << ": " << problem.toStdString();
}

bool CStallFs::Stall(EnStallCall a_Call, const QString& a_Path)
{
    m_Stalled[a_Call].insert(a_Path);
    return WriteList(a_Call);
}

bool CStallFs::Unstall(EnStallCall a_Call, const QString& a_Path)
{
    m_Stalled[a_Call].erase(a_Path);
    return WriteList(a_Call);
}

// The daemon reads the list at each call: it is replaced whole, never seen half written.
bool CStallFs::WriteList(EnStallCall a_Call)
{
    const QString path = m_Work.filePath(ListName(a_Call));
    QFile file(path + ".new");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& line : m_Stalled[a_Call])
        file.write(QFile::encodeName(line) + '\n');
    file.close();
    return file.error() == QFileDevice::NoError &&
           ::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0;
}

// Read from the mount table, never from the mount itself, which may be stalled.
bool CStallFs::Mounted() const
{
    if (m_Source.empty())
        return false;
    const std::string point = QFile::encodeName(m_MountPoint).toStdString();
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        // "id parent major:minor root point options [optional...] - type source super-options"
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, word;
        fields >> id >> parent >> device >> root >> mountPoint;
        while (fields >> word && word != "-") {}
        std::string type, mountSource;
        fields >> type >> mountSource;
        if (Unescaped(mountPoint) == point && Unescaped(mountSource) == m_Source)
            return true;
    }
    return false;
}

QString CStallFs::DaemonLog() const
{
    QFile log(m_Work.filePath("daemon.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
}

QString CStallFs::End()
{
    if (m_Ended)
        return {};
    m_Ended = true;
    if (m_Daemon < 0)
        return {};
    // The kernel aborts the connection once the daemon's device file is closed, at its death:
    // every call waiting in the mount then fails.
    ::kill(m_Daemon, SIGKILL);
    QString problem;
    if (Mounted() && !DetachMount(m_MountPoint))
        problem = "the mount could not be detached: " + QString::fromLocal8Bit(std::strerror(errno));
    if (!Reap(m_Daemon, kEndLimit))
        problem += (problem.isEmpty() ? "" : "; ") + QString("the daemon did not end within its limit");
    else if (Mounted())
        problem += (problem.isEmpty() ? "" : "; ") + QString("the mount is still there");
    m_Daemon = -1;
    return problem;
}

} // namespace ParlaTest
