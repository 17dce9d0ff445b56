// The stalling file system the disc search's tests mount (support/StallFs.h): each stalled call
// holds its caller until the file system ends, SIGKILL or not, while other paths answer; a stalled
// read holds its page for every reader; ending it frees every caller and leaves no mount and no
// daemon, even when the test process dies first. Every call on the mount runs in a forked child,
// so that a fault here cannot hang the test itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/StallFs.h"

namespace {

using ParlaTest::CStallFs;
using ParlaTest::EnStallCall;
using Clock = std::chrono::steady_clock;

// A call still waiting after this long waits on the file system (the calls answer in
// microseconds otherwise); the other limits show a hang.
constexpr auto kWaiting = std::chrono::milliseconds(300);
constexpr auto kEndLimit = std::chrono::seconds(10);

constexpr off_t kFileSize = 1 << 20;
// Far beyond what the kernel reads ahead of a read of the first page.
constexpr off_t kFarPage = kFileSize / 2;

// What a child does on a path of the mount.
enum class ECall { Stat, List, Open, Read, ReadFar };

// 0 when the call answered with success, 1 when it failed.
int Call(ECall a_Call, const std::string& a_Path)
{
    struct stat st {};
    switch (a_Call) {
    case ECall::Stat:
        return ::stat(a_Path.c_str(), &st) == 0 ? 0 : 1;
    case ECall::List: {
        DIR* dir = ::opendir(a_Path.c_str());
        if (!dir)
            return 1;
        int entries = 0;
        while (::readdir(dir))
            ++entries;
        ::closedir(dir);
        return entries > 0 ? 0 : 1;
    }
    case ECall::Open:
    case ECall::Read:
    case ECall::ReadFar: {
        const int fd = ::open(a_Path.c_str(), O_RDONLY);
        if (fd < 0)
            return 1;
        char page[4096];
        const bool read = a_Call == ECall::Open ||
                          ::pread(fd, page, sizeof page, a_Call == ECall::ReadFar ? kFarPage : 0) == sizeof page;
        ::close(fd);
        return read ? 0 : 1;
    }
    }
    return 1;
}

// The state letter of /proc/<pid>/stat ("S" asleep, "D" uninterruptible, "Z" dead), '?' when
// there is no such process.
char State(pid_t a_Pid)
{
    std::ifstream file("/proc/" + std::to_string(a_Pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat) || stat.rfind(')') == std::string::npos)
        return '?';
    const size_t at = stat.rfind(')') + 2;
    return at < stat.size() ? stat[at] : '?';
}

// Waits up to a_Limit for the child a_Pid; true with its status once it ended.
bool Ended(pid_t a_Pid, Clock::duration a_Limit, int* a_Status)
{
    for (const auto end = Clock::now() + a_Limit;;) {
        if (::waitpid(a_Pid, a_Status, WNOHANG) == a_Pid)
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Still in its call, asleep in the kernel.
testing::AssertionResult InCall(pid_t a_Pid)
{
    int status = 0;
    if (::waitpid(a_Pid, &status, WNOHANG) != 0)
        return testing::AssertionFailure() << "the call answered";
    const char state = State(a_Pid);
    if (state != 'S' && state != 'D')
        return testing::AssertionFailure() << "state " << state;
    return testing::AssertionSuccess() << "state " << state;
}

// Still in its call after kWaiting.
testing::AssertionResult Waiting(pid_t a_Pid)
{
    std::this_thread::sleep_for(kWaiting);
    return InCall(a_Pid);
}

// The children a test started: any left when it ends (an assertion failed midway) is killed and
// reaped, after the file system that holds it has ended.
class CChildren {
public:
    ~CChildren()
    {
        for (const pid_t pid : m_Pids) {
            int status = 0;
            ::kill(pid, SIGKILL);
            Ended(pid, kEndLimit, &status);
        }
    }
    pid_t Start(ECall a_Call, const std::string& a_Path)
    {
        const pid_t pid = ParlaTest::StartInChild([=] { return Call(a_Call, a_Path); });
        m_Pids.push_back(pid);
        return pid;
    }
    // The call in a child of its own: 0 when it answered with success within the limit. A child
    // that did not is left to the end of the test.
    int Answered(ECall a_Call, const std::string& a_Path)
    {
        const int status = Reaped(Start(a_Call, a_Path));
        return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Ended within the limit: its status; -1 otherwise.
    int Reaped(pid_t a_Pid)
    {
        int status = 0;
        if (!Ended(a_Pid, kEndLimit, &status))
            return -1;
        m_Pids.erase(std::remove(m_Pids.begin(), m_Pids.end(), a_Pid), m_Pids.end());
        return status;
    }

private:
    std::vector<pid_t> m_Pids;
};

bool MountListed(const QString& a_Point)
{
    std::ifstream table("/proc/self/mountinfo");
    const std::string point = " " + QFile::encodeName(a_Point).toStdString() + " ";
    for (std::string line; std::getline(table, line);)
        if (line.find(point) != std::string::npos)
            return true;
    return false;
}

// The backing folder: a disc folder with a large and a small file, a second folder, and a link
// to the disc folder.
class StallFsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString videoTs = m_Dir.filePath("backing/A/VIDEO_TS");
        ASSERT_TRUE(QDir().mkpath(videoTs));
        ASSERT_TRUE(QDir().mkpath(m_Dir.filePath("backing/B")));
        QByteArray bytes(kFileSize, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7 + i / 4096);
        ASSERT_TRUE(WriteFile(videoTs + "/VIDEO_TS.IFO", bytes));
        ASSERT_TRUE(WriteFile(videoTs + "/VTS_01_0.IFO", bytes.left(8192)));
        ASSERT_TRUE(WriteFile(m_Dir.filePath("backing/B/x"), "x"));
        ASSERT_TRUE(QFile::link("A", m_Dir.filePath("backing/L")));
        m_Fs = std::make_unique<CStallFs>(m_Dir.filePath("backing"), m_Dir.filePath("mnt"));
        if (m_Fs->NoFuseDevice())
            GTEST_SKIP() << m_Fs->Error().toStdString();
        ASSERT_EQ("", m_Fs->Error().toStdString());
    }

    static bool WriteFile(const QString& a_Path, const QByteArray& a_Bytes)
    {
        QFile file(a_Path);
        return file.open(QIODevice::WriteOnly) && file.write(a_Bytes) == a_Bytes.size();
    }

    std::string In(const char* a_Path) const { return QFile::encodeName(m_Fs->MountPoint()).toStdString() + a_Path; }

    // Ends the file system as its destructor does, and checks that nothing of it is left.
    void End()
    {
        const QString point = m_Fs->MountPoint();
        const pid_t daemon = m_Fs->DaemonPid();
        EXPECT_EQ("", m_Fs->End().toStdString());
        EXPECT_EQ(-1, m_Fs->DaemonPid());
        EXPECT_EQ('?', State(daemon));
        EXPECT_FALSE(MountListed(point));
    }

    QTemporaryDir m_Dir;
    CChildren m_Children;
    std::unique_ptr<CStallFs> m_Fs;
};

// Unstalled, the mount shows the backing folder as it is, links as links; it is read-only.
TEST_F(StallFsTest, ShowsTheBackingFolder)
{
    std::set<std::string> names;
    const QString root = m_Fs->MountPoint();
    for (const QString& name : QDir(root).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        names.insert(name.toStdString());
    EXPECT_EQ((std::set<std::string>{"A", "B", "L"}), names);
    char target[16] = {};
    EXPECT_EQ(1, ::readlink(In("/L").c_str(), target, sizeof target - 1));
    EXPECT_STREQ("A", target);
    QFile ifo(root + "/L/VIDEO_TS/VIDEO_TS.IFO");
    ASSERT_TRUE(ifo.open(QIODevice::ReadOnly));
    QFile backing(m_Dir.filePath("backing/A/VIDEO_TS/VIDEO_TS.IFO"));
    ASSERT_TRUE(backing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ifo.readAll() == backing.readAll());
    // A disc reached by its path and through the link is one file: same device and inode.
    struct stat direct {};
    struct stat linked {};
    ASSERT_EQ(0, ::stat(In("/A/VIDEO_TS").c_str(), &direct));
    ASSERT_EQ(0, ::stat(In("/L/VIDEO_TS").c_str(), &linked));
    EXPECT_EQ(direct.st_dev, linked.st_dev);
    EXPECT_EQ(direct.st_ino, linked.st_ino);
    EXPECT_EQ(-1, ::open(In("/B/x").c_str(), O_WRONLY));
    EXPECT_EQ(EROFS, errno);
    End();
}

struct SStallCase {
    const char* name;
    EnStallCall stalled;
    const char* line; // as the test arms it
    ECall call;
    const char* waits;   // the call on this path waits
    const char* answers; // the same call on this path answers
    bool diesOnSigkill;  // SIGKILL ends the waiting call at once
};

// A first lookup of a name that stalls holds its folder's lock in the kernel: the first lookups of
// the folder's other names wait with it, so the stalled lookups' other path is in another folder.
const SStallCase kStallCases[] = {
    {"Stat", EnStallCall::Getattr, "/A/VIDEO_TS/VIDEO_TS.IFO", ECall::Stat, "/A/VIDEO_TS/VIDEO_TS.IFO", "/B/x", false},
    // A line ending in "/" stalls what is below the folder, not the folder.
    {"StatBelow", EnStallCall::Getattr, "/A/", ECall::Stat, "/A/VIDEO_TS/VTS_01_0.IFO", "/A", false},
    // The kernel looks a path up before it opens it: a stalled getattr stalls the open too.
    {"OpenLookup", EnStallCall::Getattr, "/A/VIDEO_TS/VIDEO_TS.IFO", ECall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO", "/B/x",
     false},
    {"List", EnStallCall::Readdir, "/A/VIDEO_TS", ECall::List, "/A/VIDEO_TS", "/B", false},
    {"Open", EnStallCall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO", ECall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO",
     "/A/VIDEO_TS/VTS_01_0.IFO", false},
    // The link leads to the same file: the daemon is asked for it by its own path.
    {"OpenThroughLink", EnStallCall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO", ECall::Open, "/L/VIDEO_TS/VIDEO_TS.IFO",
     "/L/VIDEO_TS/VTS_01_0.IFO", false},
    // The kernel reads ahead in the background and the reader waits on the page, killably.
    {"Read", EnStallCall::Read, "/A/VIDEO_TS/VIDEO_TS.IFO", ECall::Read, "/A/VIDEO_TS/VIDEO_TS.IFO",
     "/A/VIDEO_TS/VTS_01_0.IFO", true},
};

class StallFsCall : public StallFsTest, public ::testing::WithParamInterface<SStallCase> {};

// A stalled call waits, killed or not, until the file system ends; then both callers end, the
// one left alone with its call failed.
TEST_P(StallFsCall, HoldsItsCallerUntilTheEnd)
{
    const SStallCase& c = GetParam();
    ASSERT_TRUE(m_Fs->Stall(c.stalled, c.line));
    const pid_t left = m_Children.Start(c.call, In(c.waits));
    const pid_t killed = m_Children.Start(c.call, In(c.waits));
    EXPECT_EQ(0, m_Children.Answered(c.call, In(c.answers)));
    EXPECT_TRUE(Waiting(left));
    EXPECT_TRUE(Waiting(killed));
    ::kill(killed, SIGKILL);
    if (c.diesOnSigkill) {
        const int status = m_Children.Reaped(killed);
        EXPECT_TRUE(WIFSIGNALED(status));
    } else {
        std::this_thread::sleep_for(kWaiting);
        int status = 0;
        EXPECT_EQ(0, ::waitpid(killed, &status, WNOHANG));
        EXPECT_EQ('D', State(killed));
    }
    End();
    const int leftStatus = m_Children.Reaped(left);
    EXPECT_TRUE(WIFEXITED(leftStatus) && WEXITSTATUS(leftStatus) == 1) << leftStatus;
    if (!c.diesOnSigkill) {
        const int killedStatus = m_Children.Reaped(killed);
        EXPECT_TRUE(WIFSIGNALED(killedStatus) && WTERMSIG(killedStatus) == SIGKILL) << killedStatus;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, StallFsCall, ::testing::ValuesIn(kStallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stalled read leaves its page locked: every later reader of it waits too, even once the stall
// is lifted, while the file's other pages answer.
TEST_F(StallFsTest, StalledReadHoldsItsPage)
{
    const std::string ifo = In("/A/VIDEO_TS/VIDEO_TS.IFO");
    ASSERT_TRUE(m_Fs->Stall(EnStallCall::Read, "/A/VIDEO_TS/VIDEO_TS.IFO"));
    const pid_t first = m_Children.Start(ECall::Read, ifo);
    EXPECT_TRUE(Waiting(first));
    ASSERT_TRUE(m_Fs->Unstall(EnStallCall::Read, "/A/VIDEO_TS/VIDEO_TS.IFO"));
    const pid_t second = m_Children.Start(ECall::Read, ifo);
    EXPECT_TRUE(Waiting(second));
    EXPECT_EQ(0, m_Children.Answered(ECall::ReadFar, ifo));
    End();
    for (const pid_t reader : {first, second}) {
        const int status = m_Children.Reaped(reader);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    }
}

struct SArmCase {
    const char* name;
    EnStallCall stalled;
    ECall call;
    const char* path; // stalled as it is called
};

// Nothing of these is cached by the kernel: each call reaches the daemon.
const SArmCase kArmCases[] = {
    {"Stat", EnStallCall::Getattr, ECall::Stat, "/A/VIDEO_TS/VIDEO_TS.IFO"},
    {"List", EnStallCall::Readdir, ECall::List, "/A/VIDEO_TS"},
    {"Open", EnStallCall::Open, ECall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO"},
};

class StallFsArm : public StallFsTest, public ::testing::WithParamInterface<SArmCase> {};

// The control files are read at each call: a stall armed after a first call meets the next one,
// and a lifted stall answers again, while the call that met it still waits.
TEST_P(StallFsArm, StallsArmAndLiftWhileMounted)
{
    const SArmCase& c = GetParam();
    EXPECT_EQ(0, m_Children.Answered(c.call, In(c.path)));
    ASSERT_TRUE(m_Fs->Stall(c.stalled, c.path));
    const pid_t waiting = m_Children.Start(c.call, In(c.path));
    EXPECT_TRUE(Waiting(waiting));
    ASSERT_TRUE(m_Fs->Unstall(c.stalled, c.path));
    EXPECT_EQ(0, m_Children.Answered(c.call, In(c.path)));
    EXPECT_TRUE(Waiting(waiting));
    End();
    EXPECT_NE(-1, m_Children.Reaped(waiting));
}

INSTANTIATE_TEST_SUITE_P(Calls, StallFsArm, ::testing::ValuesIn(kArmCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pages read before a read stall is armed come from the page cache: only the others stall.
TEST_F(StallFsTest, ReadStallMeetsOnlyPagesNotCachedYet)
{
    const std::string ifo = In("/A/VIDEO_TS/VIDEO_TS.IFO");
    EXPECT_EQ(0, m_Children.Answered(ECall::Read, ifo));
    ASSERT_TRUE(m_Fs->Stall(EnStallCall::Read, "/A/VIDEO_TS/VIDEO_TS.IFO"));
    EXPECT_EQ(0, m_Children.Answered(ECall::Read, ifo));
    const pid_t far = m_Children.Start(ECall::ReadFar, ifo);
    EXPECT_TRUE(Waiting(far));
    End();
    EXPECT_NE(-1, m_Children.Reaped(far));
}

// Each stalled call holds one of the daemon's threads for good; a search that meets stalled discs
// again and again still finds the others answered.
TEST_F(StallFsTest, ManyStalledCallsLeaveRoomForOthers)
{
    ASSERT_TRUE(m_Fs->Stall(EnStallCall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO"));
    std::vector<pid_t> waiting;
    for (int i = 0; i < 24; ++i)
        waiting.push_back(m_Children.Start(ECall::Open, In("/A/VIDEO_TS/VIDEO_TS.IFO")));
    std::this_thread::sleep_for(kWaiting);
    for (const pid_t pid : waiting)
        EXPECT_TRUE(InCall(pid));
    EXPECT_EQ(0, m_Children.Answered(ECall::Open, In("/A/VIDEO_TS/VTS_01_0.IFO")));
    End();
    for (const pid_t pid : waiting)
        EXPECT_NE(-1, m_Children.Reaped(pid));
}

// A daemon whose test process dies without ending it (a crash, a kill on timeout) detaches its
// mount and ends, and the call that waited on it ends too.
TEST_F(StallFsTest, OutlivesNoTestProcess)
{
    // Orphans of this process's children become its own, so that it can see them end.
    struct SSubreaper {
        SSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
        ~SSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } subreaper;
    int pipeFds[2];
    ASSERT_EQ(0, ::pipe(pipeFds));
    const QString backing = m_Dir.filePath("backing");
    const QString point = m_Dir.filePath("mnt2");
    ASSERT_TRUE(QDir().mkpath(point));
    const QString canonicalPoint = QFileInfo(point).canonicalFilePath();
    const pid_t test = ParlaTest::StartInChild([&] {
        ::close(pipeFds[0]);
        // The file system's own folder, left behind, goes with the test's.
        ::setenv("TMPDIR", QFile::encodeName(m_Dir.path()).constData(), 1);
        auto* fs = new CStallFs(backing, point); // never destroyed: the process dies with it
        pid_t pids[2] = {fs->DaemonPid(), -1};
        if (fs->Error().isEmpty() && fs->Stall(EnStallCall::Open, "/A/VIDEO_TS/VIDEO_TS.IFO"))
            pids[1] = ParlaTest::StartInChild([&] {
                // Should it never end, it holds no pipe that the test runner waits on.
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, 1);
                ::dup2(null, 2);
                ::close(pipeFds[1]);
                return Call(ECall::Open, point.toStdString() + "/A/VIDEO_TS/VIDEO_TS.IFO");
            });
        std::this_thread::sleep_for(kWaiting);
        const bool written = ::write(pipeFds[1], pids, sizeof pids) == sizeof pids;
        ::_exit(written && pids[1] > 0 ? 0 : 1);
        return 0;
    });
    ::close(pipeFds[1]);
    pid_t pids[2] = {-1, -1};
    const bool read = ::read(pipeFds[0], pids, sizeof pids) == sizeof pids;
    ::close(pipeFds[0]);
    const int testStatus = m_Children.Reaped(test);
    EXPECT_TRUE(read);
    EXPECT_TRUE(WIFEXITED(testStatus) && WEXITSTATUS(testStatus) == 0) << testStatus;
    bool ended[2] = {};
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ended[i] = pids[i] > 0 && Ended(pids[i], kEndLimit, &status);
        EXPECT_TRUE(ended[i]) << pids[i];
    }
    EXPECT_FALSE(MountListed(canonicalPoint));
    // What a failure left: the daemon first, which frees its caller.
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        if (pids[i] > 0 && !ended[i] && ::kill(pids[i], SIGKILL) == 0)
            Ended(pids[i], kEndLimit, &status);
    }
    if (MountListed(canonicalPoint))
        ::umount2(QFile::encodeName(canonicalPoint).constData(), MNT_DETACH);
}

// A mount that cannot be made is told as a failure with the daemon's reason, not as a missing
// FUSE device, and leaves no daemon.
TEST_F(StallFsTest, TellsWhyItCannotMount)
{
    CStallFs fs(m_Dir.filePath("no such folder"), m_Dir.filePath("mnt2"));
    EXPECT_FALSE(fs.NoFuseDevice());
    EXPECT_TRUE(fs.Error().contains("no such folder")) << fs.Error().toStdString();
    EXPECT_EQ(-1, fs.DaemonPid());
}

} // namespace
