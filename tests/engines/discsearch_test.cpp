// The time the disc search and the title listing give a disc, on DVD-Video folders made by ffmpeg,
// spumux and dvdauthor that do not answer: one whose VIDEO_TS.IFO a lease the test holds makes
// every open wait, and one served by a FUSE file system whose calls never answer, as on a hung
// network mount or a drive that stopped answering. The search's own functions are compiled into
// this test, so that the time can be short.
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
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/DVDSearch.h"
#include "engines/disccaption/DiscProbe.h"
#include "engines/disccaption/TitleListing.h"
#include "support/ChildProcess.h"
#include "support/DvdVideoFixture.h"
#include "support/StallFs.h"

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
        NmDiscCaption::SetProbeProgram(PARLA_PROGRAM_DIR "DiscProbe");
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
    EXPECT_TRUE(ParlaTest::ChildrenOf(::getpid()).empty());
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
        waiting = ParlaTest::ChildrenOf(search);
        for (const pid_t keeper : ParlaTest::ChildrenOf(search))
            for (const pid_t worker : ParlaTest::ChildrenOf(keeper))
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

// A disc folder served by a file system that the test makes stall, first in name order under the
// search root ("A_STALLED"), and a sound disc after it ("B_SOUND").
class DiscSearchStall : public DiscSearchLimit {
protected:
    void SetUp() override
    {
        DiscSearchLimit::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lease's copy becomes what the file system serves.
        ASSERT_TRUE(m_Backing.isValid());
        ASSERT_TRUE(QDir().rename(m_Root.filePath("A_STALLED/VIDEO_TS"), m_Backing.filePath("VIDEO_TS")));
        ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), m_Root.filePath("B_SOUND")));
        m_Fs = std::make_unique<ParlaTest::CStallFs>(m_Backing.path(), m_Root.filePath("A_STALLED"));
        if (m_Fs->NoFuseDevice())
            GTEST_SKIP() << m_Fs->Error().toStdString();
        ASSERT_EQ("", m_Fs->Error().toStdString());
    }
    void TearDown() override
    {
        if (m_Fs) {
            EXPECT_EQ("", m_Fs->End().toStdString());
        }
        DiscSearchLimit::TearDown();
    }

    // No process this one started is left, zombies included, but the file system's daemon.
    std::vector<pid_t> LeftChildren() const
    {
        std::vector<pid_t> children = ParlaTest::ChildrenOf(::getpid());
        children.erase(std::remove(children.begin(), children.end(), m_Fs->DaemonPid()), children.end());
        return children;
    }

    static long long MsSince(Clock::time_point a_Start)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - a_Start).count();
    }

    QTemporaryDir m_Backing;
    std::unique_ptr<ParlaTest::CStallFs> m_Fs;
};

// Whichever call of the stalled disc never answers, the search passes it over once its time is
// over and finds the sound disc: the open or the read of its IFO while the disc is read, the stat
// or the listing of its folder or of its VIDEO_TS while the search walks the folders. A disc met
// again (through a link, or in the next search while a page of it is still held by the process
// that stalled on it) costs no more than its one time.
TEST_F(DiscSearchStall, EachStalledCallIsPassedOverWithinTheLimit)
{
    using ParlaTest::EnStallCall;
    const struct {
        const char* name;
        EnStallCall call;
        const char* path;
        bool twin;    // a link to the stalled disc lies beside it
        int searches; // one after the other
    } cases[] = {
        {"open of the IFO", EnStallCall::Open, "/VIDEO_TS/VIDEO_TS.IFO", false, 1},
        {"read of the IFO, met again", EnStallCall::Read, "/VIDEO_TS/VIDEO_TS.IFO", true, 2},
        {"stat of the disc folder", EnStallCall::Getattr, "/", false, 1},
        {"listing of the disc folder", EnStallCall::Readdir, "/", false, 1},
        {"stat of VIDEO_TS", EnStallCall::Getattr, "/VIDEO_TS", false, 1},
    };
    for (const auto& stall : cases) {
        SCOPED_TRACE(stall.name);
        // Each case has a file system of its own: what stalled before stays stalled.
        ASSERT_EQ("", m_Fs->End().toStdString());
        m_Fs = std::make_unique<ParlaTest::CStallFs>(m_Backing.path(), m_Root.filePath("A_STALLED"));
        ASSERT_EQ("", m_Fs->Error().toStdString());
        QFile::remove(m_Root.filePath("A_TWIN"));
        if (stall.twin) {
            ASSERT_TRUE(QFile::link(m_Root.filePath("A_STALLED"), m_Root.filePath("A_TWIN")));
        }
        ASSERT_TRUE(m_Fs->Stall(stall.call, stall.path));
        for (int search = 0; search < stall.searches; ++search) {
            SCOPED_TRACE(search);
            NmDiscCaption::SFoundDisc disc;
            const Clock::time_point start = Clock::now();
            ASSERT_EQ(0, NmDiscCaption::SearchDisc(disc, kLimitMs));
            const long long ms = MsSince(start);
            EXPECT_TRUE(QString::fromStdString(disc.mVtsPath).endsWith("/B_SOUND/VIDEO_TS")) << disc.mVtsPath;
            EXPECT_GE(ms, kLimitMs);
            EXPECT_LT(ms, 2 * kLimitMs);
            EXPECT_EQ(std::vector<pid_t>(), LeftChildren());
        }
    }
}

// The disc answered the search, then stops answering: listing its titles gives up once its time
// is over and tells that the IFO could not be read.
TEST_F(DiscSearchStall, ListingOfADiscThatStoppedAnsweringEndsWithinTheLimit)
{
    NmDiscCaption::SFoundDisc disc;
    ASSERT_EQ(0, NmDiscCaption::SearchDisc(disc, kLimitMs));
    ASSERT_TRUE(QString::fromStdString(disc.mVtsPath).endsWith("/A_STALLED/VIDEO_TS")) << disc.mVtsPath;
    ASSERT_TRUE(m_Fs->Stall(ParlaTest::EnStallCall::Open, "/VIDEO_TS/VIDEO_TS.IFO"));
    NmDiscCaption::CTitleSetList titles;
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(kDVDRipErr_OpenIfo, NmDiscCaption::ReadTitleSets(disc.mOpenPath, titles, kLimitMs));
    const long long ms = MsSince(start);
    EXPECT_EQ(0, titles.GetCount());
    EXPECT_GE(ms, kLimitMs);
    EXPECT_LT(ms, 2 * kLimitMs);
    EXPECT_EQ(std::vector<pid_t>(), LeftChildren());
}

// A search or a listing that waits on the stalled disc ends at once when it is cancelled, however
// long its time would still have been, and leaves no process of its own behind.
TEST_F(DiscSearchStall, CancelEndsTheWaitAtOnce)
{
    NmDiscCaption::SFoundDisc found;
    ASSERT_EQ(0, NmDiscCaption::SearchDisc(found, kLimitMs));
    ASSERT_TRUE(m_Fs->Stall(ParlaTest::EnStallCall::Open, "/VIDEO_TS/VIDEO_TS.IFO"));
    constexpr int kLongMs = 600000, kCancelAfterMs = 300;
    const struct {
        const char* name;
        std::function<int(const std::atomic<bool>*)> wait;
    } waits[] = {
        {"search",
         [](const std::atomic<bool>* a_Cancel) {
             NmDiscCaption::SFoundDisc disc;
             return NmDiscCaption::SearchDisc(disc, kLongMs, a_Cancel);
         }},
        {"listing",
         [&found](const std::atomic<bool>* a_Cancel) {
             NmDiscCaption::CTitleSetList titles;
             return NmDiscCaption::ReadTitleSets(found.mOpenPath, titles, kLongMs, a_Cancel);
         }},
    };
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait.name);
        std::atomic<bool> cancel{false};
        Clock::time_point cancelled;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(kCancelAfterMs));
            cancelled = Clock::now();
            cancel = true;
        });
        const int code = wait.wait(&cancel);
        const Clock::time_point returned = Clock::now();
        canceller.join();
        EXPECT_EQ(kDVDRipErr_Stopped, code);
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - cancelled).count(), 500);
        EXPECT_EQ(std::vector<pid_t>(), LeftChildren());
    }
}

} // namespace
