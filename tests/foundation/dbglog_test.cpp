// The debug log as a user of the log file sees it: the lines, what is dropped, the six-hour
// rule, the record pool, closing, and logging from several threads.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/dbglog/DbgLogMain.h"
#include "support/Tools.h"

using NmDbg::CDbgLogMain;

namespace {

std::string ReadFile(const std::string& path) { return ParlaTest::ReadAll(QString::fromStdString(path)).toStdString(); }

class DbgLog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Dir.isValid()); }
    std::string Path(const char* name) const { return m_Dir.filePath(name).toStdString(); }

    QTemporaryDir m_Dir;
};

// What one call writes, in a log of its own.
std::string LineOf(const std::string& path, const std::function<int(CDbgLogMain&)>& call, int* rc = nullptr)
{
    ::unlink(path.c_str());
    CDbgLogMain log;
    EXPECT_EQ(log.OpenLogFile(path.c_str()), 0);
    int result = call(log);
    if (rc != nullptr)
        *rc = result;
    log.CloseLogFile();
    return ReadFile(path);
}

TEST_F(DbgLog, LinesAreWrittenByteForByte)
{
    const std::string longName(300, 'n');
    const std::string longText(3000, 't');
    const std::string accented = std::string(1789, 'x') + "\xC3\xA9\n"; // 1792 bytes, cut inside "é"
    struct Case {
        const char* what;
        std::function<int(CDbgLogMain&)> call;
        std::string line;
    };
    const Case cases[] = {
        {"plain", [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_MtrlInfo, 0, "main", "Parlavista start!\n"); },
         "main:: Parlavista start!\n"},
        {"error with indent",
         [](CDbgLogMain& l) {
             return l.Log(4, NmDbg::kDbgCat_FileOper, 5, "NmUtils::CFileMode::GetFileMode", "failed %d\n", 13);
         },
         "Err: \t\t\t\t\tNmUtils::CFileMode::GetFileMode:: failed 13\n"},
        {"engine level above 4 is an error",
         [](CDbgLogMain& l) { return l.Log(5, NmDbg::kDbgCat_DVDRipper, 0, "f", "m\n"); }, "Err: f:: m\n"},
        {"negative total indent", [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_MtrlInfo, -1, "f", "m\n"); },
         "f:: m\n"},
        {"base indent added", [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_DisplayAudio, -1, "f", "m\n"); },
         "\tf:: m\n"},
        {"raw ignores base indent",
         [](CDbgLogMain& l) { return l.LogRaw(2, NmDbg::kDbgCat_AudioDll, "raw %s\n", "x"); }, "raw x\n"},
        {"empty function name", [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_Main, 0, "", "m\n"); }, "m\n"},
        {"null function name", [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_Main, 1, nullptr, "m\n"); },
         "\tm\n"},
        {"percent in an argument",
         [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_Main, 0, "f", "open %s\n", "100%d%s.mf2"); },
         "f:: open 100%d%s.mf2\n"},
        {"text is not a format",
         [](CDbgLogMain& l) { return l.LogText(2, NmDbg::kDbgCat_AudioDll, 2, "decoder 50%s %n\n"); },
         "\t\t\t\tdecoder 50%s %n\n"},
        {"null text is empty", [](CDbgLogMain& l) { return l.LogText(4, NmDbg::kDbgCat_MtrlInfo, 1, nullptr); },
         "Err: \t"},
        {"null format is empty", [](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_Main, 0, "f", nullptr); }, "f:: "},
        {"long function name cut",
         [&](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_Main, 0, longName.c_str(), "m\n"); },
         std::string(239, 'n') + ":: m\n"},
        {"long message cut",
         [&](CDbgLogMain& l) { return l.Log(2, NmDbg::kDbgCat_Main, 0, "", "%s", longText.c_str()); },
         std::string(1790, 't')},
        {"long text cut", [&](CDbgLogMain& l) { return l.LogText(2, NmDbg::kDbgCat_Main, 0, longText.c_str()); },
         std::string(1790, 't')},
        {"cut keeps whole characters",
         [&](CDbgLogMain& l) { return l.LogText(2, NmDbg::kDbgCat_Main, 0, accented.c_str()); },
         std::string(1789, 'x')},
        // The tabs fill the line: the prefix and the message still fit at its end.
        {"huge indent", [](CDbgLogMain& l) { return l.Log(4, NmDbg::kDbgCat_Main, 5000, "f", "m\n"); },
         "Err: " + std::string(2033, '\t') + "f:: m\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int rc = -2;
        EXPECT_EQ(LineOf(Path("one.log"), c.call, &rc), c.line);
        EXPECT_EQ(rc, 0);
    }
}

TEST_F(DbgLog, StartBannerReadsAsOneBlock)
{
    std::string path = Path("appdbg.log");
    CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
    log.LogRaw(2, NmDbg::kDbgCat_Main, "\n\n");
    log.LogRaw(2, NmDbg::kDbgCat_Main, "%s", "Mon Dec 14 05:42:54 2026\n");
    log.Log(2, NmDbg::kDbgCat_Main, 0, "main", "Parlavista start!\n");
    log.Log(2, NmDbg::kDbgCat_Main, 1, "main", "Version:4.0\n");
    log.CloseLogFile();
    EXPECT_EQ(ReadFile(path), "\n\nMon Dec 14 05:42:54 2026\nmain:: Parlavista start!\n\tmain:: Version:4.0\n");
}

TEST_F(DbgLog, MessagesBelowTheMinimumOrOutsideTheCategoriesAreDropped)
{
    struct Case {
        int level;
        int category;
        int rc;
    };
    const Case cases[] = {
        {0, NmDbg::kDbgCat_Unk, -1},
        {1, NmDbg::kDbgCat_Unk, 0},
        {0, NmDbg::kDbgCat_MtrlInfo, 0},
        {1, NmDbg::kDbgCat_AudioDll, -1},
        {2, NmDbg::kDbgCat_AudioDll, 0},
        {0, NmDbg::kDbgCat_FFmpegDll, -1},
        {1, NmDbg::kDbgCat_PlayMtrlModi, -1},
        {-5, NmDbg::kDbgCat_Main, -1},
        {2, -1, -1},
        {2, 24, -1},
        {2, 100000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " category " << c.category);
        int rc = -2;
        // Indent -2 cancels every base indent, so a written line has no tab.
        std::string written = LineOf(
            Path("drop.log"), [&](CDbgLogMain& l) { return l.Log(c.level, c.category, -2, "f", "m\n"); }, &rc);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(written, c.rc == 0 ? "f:: m\n" : "");
        LineOf(
            Path("drop.log"), [&](CDbgLogMain& l) { return l.LogText(c.level, c.category, 0, "t"); }, &rc);
        EXPECT_EQ(rc, c.rc);
        LineOf(
            Path("drop.log"), [&](CDbgLogMain& l) { return l.LogRaw(c.level, c.category, "r"); }, &rc);
        EXPECT_EQ(rc, c.rc);
    }
}

// A log written at most six hours ago is continued, an older one started afresh. The age is
// taken against the clock when the log opens: a run that straddles a second is repeated.
TEST_F(DbgLog, SixHourRuleDecidesBetweenAppendAndTruncate)
{
    struct Case {
        long long ageSec;
        bool appended;
    };
    const Case cases[] = {{0, true}, {21600, true}, {21601, false}, {100000, false}, {-3600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.ageSec);
        std::string path = Path("aged.log");
        std::string content;
        for (int attempt = 0; attempt < 20; ++attempt) {
            ASSERT_TRUE(ParlaTest::WriteAll(QString::fromStdString(path), "old\n"));
            time_t before = std::time(nullptr);
            struct timeval times[2] = {{static_cast<time_t>(before - c.ageSec), 0},
                                       {static_cast<time_t>(before - c.ageSec), 0}};
            ASSERT_EQ(::utimes(path.c_str(), times), 0);
            CDbgLogMain log;
            ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
            time_t after = std::time(nullptr);
            log.LogRaw(2, NmDbg::kDbgCat_Main, "new\n");
            log.CloseLogFile();
            content = ReadFile(path);
            if (before == after)
                break;
        }
        EXPECT_EQ(content, c.appended ? "old\nnew\n" : "new\n");
    }
}

TEST_F(DbgLog, MissingLogIsCreatedAndUnopenableLogIsReported)
{
    CDbgLogMain log;
    EXPECT_EQ(log.OpenLogFile(Path("no/such/folder/appdbg.log").c_str()), -1);
    EXPECT_EQ(log.OpenLogFile(Path("").c_str()), -1); // a folder
    EXPECT_EQ(log.OpenLogFile(nullptr), -1);
    // Without a log every message is dropped, but the call still succeeds.
    EXPECT_EQ(log.Log(2, NmDbg::kDbgCat_Main, 0, "f", "m\n"), 0);

    std::string path = Path("new.log");
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
    log.Log(2, NmDbg::kDbgCat_Main, 0, "f", "after\n");
    log.CloseLogFile();
    EXPECT_EQ(ReadFile(path), "f:: after\n");
}

std::vector<std::string> ThreadIds()
{
    std::vector<std::string> ids;
    for (const QString& tid : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.push_back(tid.toStdString());
    return ids;
}

// The states of the threads started since `before` was taken, as /proc shows them ('S'
// sleeping, 'R' running), in the order of their ids.
std::string NewThreadStates(const std::vector<std::string>& before)
{
    std::string states;
    for (const std::string& tid : ThreadIds()) {
        if (std::find(before.begin(), before.end(), tid) != before.end())
            continue;
        std::string stat = ReadFile("/proc/self/task/" + tid + "/stat");
        size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size())
            states += stat[close + 2];
    }
    return states;
}

// A FIFO as the log file, with a pipe of one page that the test reads only when it wants.
// Plugging it stops the writer in a write that cannot go through, holding exactly one
// record, so what is queued behind it stays queued.
class BlockedLogFile {
public:
    static const int kLineLength = 1790;

    explicit BlockedLogFile(const std::string& path)
    {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        m_ReadFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(m_ReadFd, 0);
        ::fcntl(m_ReadFd, F_SETPIPE_SZ, 4096);
        m_Capacity = ::fcntl(m_ReadFd, F_GETPIPE_SZ);
        m_ThreadsBefore = ThreadIds();
    }
    ~BlockedLogFile() { ::close(m_ReadFd); }

    // Logs one long line more than the pipe takes (a write never splits a line that fits a
    // page), then waits until the writer sleeps in the write of that last line. Returns
    // what these lines add to the log.
    std::string Plug(CDbgLogMain& log)
    {
        const long page = ::sysconf(_SC_PAGESIZE);
        const int fitting = static_cast<int>(m_Capacity / page * (page / kLineLength));
        const std::string line(kLineLength - 1, 'p');
        std::string written;
        for (int i = 0; i <= fitting; ++i) {
            EXPECT_EQ(log.LogRaw(2, NmDbg::kDbgCat_Main, "%s\n", line.c_str()), 0);
            written += line + "\n";
        }
        auto blocked = [&] {
            std::string states = NewThreadStates(m_ThreadsBefore);
            return Pending() == fitting * kLineLength && states == "S";
        };
        for (int waited = 0; !blocked() && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(blocked()) << Pending() << " bytes waiting, threads " << NewThreadStates(m_ThreadsBefore);
        return written;
    }

    // Reads until `length` bytes have come, or ten seconds pass.
    std::string Read(size_t length)
    {
        std::string data;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char buffer[4096];
        while (data.size() < length && std::chrono::steady_clock::now() < end) {
            pollfd p{m_ReadFd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            ssize_t n = ::read(m_ReadFd, buffer, sizeof buffer);
            if (n > 0)
                data.append(buffer, static_cast<size_t>(n));
        }
        return data;
    }

    // The states of the threads started since the log file was made: the writer's, and those
    // the test started itself.
    std::string ThreadStates() const { return NewThreadStates(m_ThreadsBefore); }

    int Pending() const
    {
        int n = 0;
        ::ioctl(m_ReadFd, FIONREAD, &n);
        return n;
    }

private:
    int m_ReadFd = -1;
    int m_Capacity = 0;
    std::vector<std::string> m_ThreadsBefore;
};

std::string Numbered(const char* tag, int i)
{
    char line[32];
    std::snprintf(line, sizeof line, "%s %03d\n", tag, i);
    return line;
}

TEST_F(DbgLog, PoolOfHundredRecordsDropsInsteadOfWaiting)
{
    std::string path = Path("fifo.log");
    BlockedLogFile fifo(path);
    CDbgLogMain log;

    // Before the log is open every message is dropped at once, and its record comes back.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(log.LogRaw(2, NmDbg::kDbgCat_Main, "%s", Numbered("early", i).c_str()), 0);

    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
    std::string expected = fifo.Plug(log);

    // The writer holds one record; the other 99 take the burst, the rest is refused.
    std::vector<int> results;
    for (int i = 0; i < 150; ++i)
        results.push_back(log.LogRaw(2, NmDbg::kDbgCat_Main, "%s", Numbered("burst", i).c_str()));
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(results[i], i < 99 ? 0 : -1) << "message " << i;
        if (i < 99)
            expected += Numbered("burst", i);
    }

    std::string written = fifo.Read(expected.size());
    EXPECT_EQ(written, expected);

    // Once written, the records are free again: the pool takes the same burst once more.
    // Bytes in the pipe do not say the writer has put the record back yet, but a writer
    // stuck on the next plug has put back every record before it.
    expected = fifo.Plug(log);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(log.LogRaw(2, NmDbg::kDbgCat_Main, "%s", Numbered("again", i).c_str()), i < 99 ? 0 : -1)
            << "message " << i;
        if (i < 99)
            expected += Numbered("again", i);
    }
    std::thread closer([&] { log.CloseLogFile(); });
    written = fifo.Read(expected.size());
    closer.join();
    EXPECT_EQ(written, expected);
}

TEST_F(DbgLog, CloseWritesEverythingQueuedBeforeIt)
{
    std::string path = Path("fifo.log");
    BlockedLogFile fifo(path);
    CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
    std::string expected = fifo.Plug(log);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(log.Log(2, NmDbg::kDbgCat_Main, 0, "main", "%s", Numbered("shutdown", i).c_str()), 0);
        expected += "main:: " + Numbered("shutdown", i);
    }

    std::atomic<int> closed{-2};
    std::thread closer([&] { closed = log.CloseLogFile(); });
    // The pipe is read only once the closer waits for the writer: the stop has been asked.
    for (int waited = 0; fifo.ThreadStates() != "SS" && waited < 10000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(fifo.ThreadStates(), "SS");
    std::string written = fifo.Read(expected.size());
    closer.join();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(written, expected);
}

TEST_F(DbgLog, NothingReachesTheFileAfterClose)
{
    std::string path = Path("closed.log");
    {
        CDbgLogMain log;
        ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
        log.LogRaw(2, NmDbg::kDbgCat_Main, "before\n");
        EXPECT_EQ(log.CloseLogFile(), 0);
        // Accepted but never written; the pool does not run dry on it.
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(log.LogRaw(2, NmDbg::kDbgCat_Main, "after\n"), 0);
        EXPECT_EQ(log.CloseLogFile(), 0);
    }
    EXPECT_EQ(ReadFile(path), "before\n");
}

TEST_F(DbgLog, ReopeningContinuesInTheNewFile)
{
    std::string first = Path("first.log");
    std::string second = Path("second.log");
    CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(first.c_str()), 0);
    log.LogRaw(2, NmDbg::kDbgCat_Main, "one\n");
    ASSERT_EQ(log.OpenLogFile(second.c_str()), 0);
    log.LogRaw(2, NmDbg::kDbgCat_Main, "two\n");
    log.CloseLogFile();
    EXPECT_EQ(ReadFile(first), "one\n");
    EXPECT_EQ(ReadFile(second), "two\n");
}

// How often the thread has gone to sleep or been put aside, as /proc counts it.
long ContextSwitches(const std::string& tid)
{
    long total = 0;
    const std::string status = ReadFile("/proc/self/task/" + tid + "/status");
    for (const char* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
        size_t at = status.find(std::string("\n") + key);
        if (at == std::string::npos)
            return -1;
        total += std::atol(status.c_str() + at + 1 + std::strlen(key));
    }
    return total;
}

// Polls until the file holds `content`, or ten seconds pass.
bool FileComesToHold(const std::string& path, const std::string& content)
{
    for (int waited = 0; waited < 10000; ++waited) {
        if (ReadFile(path) == content)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// An idle desktop program is not woken by its log: the writer sleeps until a message comes,
// and a message then reaches the file without waiting for the close.
TEST_F(DbgLog, IdleWriterSleepsUntilAMessageComes)
{
    std::string path = Path("idle.log");
    std::vector<std::string> before = ThreadIds();
    CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
    std::vector<std::string> writer;
    for (const std::string& tid : ThreadIds())
        if (std::find(before.begin(), before.end(), tid) == before.end())
            writer.push_back(tid);
    ASSERT_EQ(writer.size(), 1u);

    log.LogRaw(2, NmDbg::kDbgCat_Main, "first\n");
    ASSERT_TRUE(FileComesToHold(path, "first\n"));
    for (int waited = 0; NewThreadStates(before) != "S" && waited < 10000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const long asleep = ContextSwitches(writer[0]);
    ASSERT_GE(asleep, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A writer polling every 10 ms would be at about a hundred here, at some dozens on a
    // loaded machine; going to sleep once more after the first line is allowed for.
    EXPECT_LE(ContextSwitches(writer[0]) - asleep, 2);

    log.LogRaw(2, NmDbg::kDbgCat_Main, "second\n");
    EXPECT_TRUE(FileComesToHold(path, "first\nsecond\n"));
    log.CloseLogFile();
    EXPECT_EQ(ReadFile(path), "first\nsecond\n");
}

TEST_F(DbgLog, SeveralThreadsLogWholeLinesInTheirOwnOrder)
{
    const int kThreads = 4;
    const int kPerThread = 2000;
    std::string path = Path("threads.log");
    CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // A full pool refuses; try again until the writer has caught up.
                while (log.Log(2, NmDbg::kDbgCat_PlayMtrl, t, "T", "%d %d\n", t, i) != 0)
                    std::this_thread::yield();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    log.CloseLogFile();

    std::string content = ReadFile(path);
    std::vector<int> next(kThreads, 0);
    size_t start = 0;
    int lines = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        std::string line = content.substr(start, end - start);
        start = end + 1;
        ++lines;
        int t = -1, i = -1;
        size_t tabs = line.find_first_not_of('\t');
        ASSERT_EQ(std::sscanf(line.c_str() + tabs, "T:: %d %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(tabs, static_cast<size_t>(t)) << line;
        EXPECT_EQ(i, next[t]) << line;
        next[t] = i + 1;
    }
    EXPECT_EQ(lines, kThreads * kPerThread);
}

} // namespace
