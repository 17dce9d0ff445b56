// The time the disc search gives a disc, on a DVD-Video folder made by ffmpeg, spumux and
// dvdauthor whose VIDEO_TS.IFO cannot be opened for now: a lease the test holds on it makes every
// open of it wait, as an open on a stalled drive or mount waits. The search's own functions are
// compiled into this test, so that the time can be short.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engines/disccaption/DVDSearch.h"
#include "support/DvdVideoFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for the sound disc's own check in a loaded sanitizer build.
constexpr int kLimitMs = 2000;

// A write lease on a file: another open of it waits until the lease is given up, or until the
// kernel breaks it (after /proc/sys/fs/lease-break-time, 45 s by default).
class CHeldLease {
public:
    explicit CHeldLease(const QString& a_Path)
    {
        // The holder is told of each open by SIGIO, whose default ends the process.
        m_OldSigio = std::signal(SIGIO, SIG_IGN);
        m_Fd = ::open(QFile::encodeName(a_Path).constData(), O_RDWR);
        m_Held = m_Fd >= 0 && ::fcntl(m_Fd, F_SETLEASE, F_WRLCK) == 0;
    }
    ~CHeldLease()
    {
        // Children share the file description: the lease goes only when it is given up.
        if (m_Held)
            ::fcntl(m_Fd, F_SETLEASE, F_UNLCK);
        if (m_Fd >= 0)
            ::close(m_Fd);
        std::signal(SIGIO, m_OldSigio);
    }
    bool Held() const { return m_Held; }

private:
    int m_Fd = -1;
    bool m_Held = false;
    void (*m_OldSigio)(int) = SIG_DFL;
};

// The processes whose parent is a_Parent, zombies included.
std::vector<pid_t> ChildrenOf(pid_t a_Parent)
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
        if (rest >> state >> parent && parent == a_Parent)
            children.push_back(pid);
    }
    return children;
}

// Waits up to a_Ms for the child a_Pid to end; true with its status when it did.
bool Reaped(pid_t a_Pid, int a_Ms, int* a_Status)
{
    for (const auto end = Clock::now() + std::chrono::milliseconds(a_Ms); Clock::now() < end;) {
        if (::waitpid(a_Pid, a_Status, WNOHANG) == a_Pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class DiscSearchLimit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Dir = new QTemporaryDir();
        s_Error = ParlaTest::MakeDvdVideo(s_Dir->path(), 1, false);
    }
    static void TearDownTestSuite()
    {
        delete s_Dir;
        s_Dir = nullptr;
    }

    void SetUp() override
    {
        if (s_Error.rfind("missing ", 0) == 0)
            GTEST_SKIP() << s_Error;
        ASSERT_EQ("", s_Error);
        // A copy of the disc whose IFO the lease stalls, first in name order.
        const QDir source(s_Dir->filePath("folder/LESSON01/VIDEO_TS"));
        const QString stalled = m_Root.filePath("A_STALLED/VIDEO_TS");
        ASSERT_TRUE(QDir().mkpath(stalled));
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), stalled + "/" + name));
        m_StalledIfo = stalled + "/VIDEO_TS.IFO";
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(m_Root.path()).constData(), 1);
    }
    void TearDown() override { unsetenv("PARLA_DVD_SEARCH_ROOT"); }

    static QTemporaryDir* s_Dir;
    static std::string s_Error;
    QTemporaryDir m_Root;
    QString m_StalledIfo;
};

QTemporaryDir* DiscSearchLimit::s_Dir = nullptr;
std::string DiscSearchLimit::s_Error;

// The stalled disc is given up once its time is over (once, though the search meets it as its
// folder and as its VIDEO_TS folder), its worker's keeper killed and reaped, and the search finds
// the sound disc after it.
TEST_F(DiscSearchLimit, StalledDiscIsPassedOverWithinTheLimit)
{
    ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), m_Root.filePath("B_SOUND")));
    CHeldLease lease(m_StalledIfo);
    ASSERT_TRUE(lease.Held());
    NmDiscCaption::SFoundDisc disc;
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(0, NmDiscCaption::SearchDisc(disc, kLimitMs));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(QString::fromStdString(disc.mVtsPath).endsWith("/B_SOUND/VIDEO_TS")) << disc.mVtsPath;
    EXPECT_GE(ms, kLimitMs);
    EXPECT_LT(ms, 2 * kLimitMs);
    EXPECT_TRUE(ChildrenOf(::getpid()).empty());
}

// A search killed while its worker waits on the disc takes the worker and its keeper with it.
TEST_F(DiscSearchLimit, WorkerDiesWithTheSearch)
{
    CHeldLease lease(m_StalledIfo);
    ASSERT_TRUE(lease.Held());
    // Orphans of this process's children become its own, so that it can reap them.
    ASSERT_EQ(0, ::prctl(PR_SET_CHILD_SUBREAPER, 1));
    std::fflush(nullptr);
    const pid_t search = ::fork();
    if (search == 0) {
        NmDiscCaption::SFoundDisc disc;
        NmDiscCaption::SearchDisc(disc, 600000);
        ::_exit(0);
    }
    ASSERT_GT(search, 0);
    std::vector<pid_t> waiting;
    for (const auto end = Clock::now() + std::chrono::seconds(20); waiting.size() < 2 && Clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        waiting = ChildrenOf(search);
        for (const pid_t keeper : ChildrenOf(search))
            for (const pid_t worker : ChildrenOf(keeper))
                waiting.push_back(worker);
    }
    int status = 0;
    ::kill(search, SIGKILL);
    ::waitpid(search, &status, 0);
    std::vector<bool> died;
    for (const pid_t child : waiting) {
        died.push_back(Reaped(child, 5000, &status) && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        if (!died.back()) {
            ::kill(child, SIGKILL);
            Reaped(child, 5000, &status);
        }
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_EQ(2u, waiting.size());
    EXPECT_EQ(std::vector<bool>(2, true), died);
}

} // namespace
