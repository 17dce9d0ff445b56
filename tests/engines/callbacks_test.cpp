// The callbacks the engines report through: the log callback and the two queueing callbacks.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "foundation/dll/DVDRipperCallback.h"
#include "foundation/dll/DllDbgLogCallback.h"
#include "foundation/dll/FFmpegCallback.h"

using namespace ParlaTest;
using NmDll::NmDVDRipper::CDVDRipperCallback;
using NmDll::NmFFmpeg::CFFmpegCallback;
using NmDll::NmFFmpeg::CFFmpegCallback_SysLogOnly;

namespace {

// Drives the conversion engine's callback, its log-only variant, the DVD ripper's callback and the
// engine log callback, and checks what each one queues and what it writes to the program's log.
// Queued records come out through Pop, which hands each PopInfo result to a unique_ptr so the test
// owns and frees it; an empty queue gives null. Each log test creates a CEngineSandbox before its
// callback and later searches the captured log line by line with LinesWith. The queue test pushes
// from several threads while one thread drains, and checks that no record is lost, doubled or
// reordered within its producer.
std::unique_ptr<SCallbackInfo> Pop(CFFmpegCallback& a_Callback)
{
    return std::unique_ptr<SCallbackInfo>(a_Callback.PopInfo());
}
// The ripper's overload lets CheckSeveralProducers call Pop for either callback type.
std::unique_ptr<SCallbackInfo> Pop(CDVDRipperCallback& a_Callback)
{
    return std::unique_ptr<SCallbackInfo>(a_Callback.PopInfo());
}

// Lines of the log that hold the text, as written.
QStringList LinesWith(const QString& a_Log, const QString& a_Text)
{
    QStringList found;
    // Lines are kept untrimmed, because the checks below compare whole lines including their
    // leading tabs and "Err: " prefix.
    for (const QString& line : a_Log.split('\n'))
        if (line.contains(a_Text))
            found << line;
    return found;
}

TEST(FFmpegCallbackTest, QueuesReportsInOrderAndLogsMessagesFromLevelOne)
{
    CEngineSandbox sandbox;
    CFFmpegCallback callback;
    EXPECT_EQ(Pop(callback), nullptr);

    // Level 0 is neither queued nor logged: the first record popped is "opening input".
    EXPECT_EQ(callback.OnLog(0, "below the minimum\n"), 0);
    EXPECT_EQ(callback.OnLog(1, "opening input\n"), 0);
    // OnNotify queues nothing, since the record popped after the log is the progress.
    EXPECT_EQ(callback.OnNotify(1, 2, 3), 0);
    // The fraction 0.425 comes back as mPercent 42.5, so the record holds the progress times 100.
    EXPECT_EQ(callback.OnProgress(0.425), 0);
    EXPECT_EQ(callback.OnValue(0x3000002), 0);
    // A null text at level 4 is still queued, as an empty text.
    EXPECT_EQ(callback.OnLog(4, nullptr), 0);
    EXPECT_EQ(callback.OnValue(0), 0);

    // Records pop in the order they were sent.
    auto info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Log);
    EXPECT_EQ(info->mValue, 0);
    EXPECT_EQ(info->mText, "opening input\n");
    info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Progress);
    EXPECT_FLOAT_EQ(info->mPercent, 42.5f);
    EXPECT_EQ(info->mText, "");
    info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Value);
    EXPECT_EQ(info->mValue, 0x3000002);
    info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Log);
    EXPECT_EQ(info->mText, "") << "a null text is an empty text";
    info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Value);
    EXPECT_EQ(info->mValue, 0);
    EXPECT_EQ(Pop(callback), nullptr);

    const QString log = sandbox.TakeLog();
    EXPECT_TRUE(LinesWith(log, "below the minimum").isEmpty());
    ASSERT_EQ(LinesWith(log, "opening input").size(), 1) << log.toStdString();
    // The conversion engine's category is indented by 2, its messages by 1 more.
    EXPECT_EQ(LinesWith(log, "opening input")[0], "\t\t\topening input");
}

TEST(FFmpegCallbackTest, SysLogOnlyWritesMessagesFromLevelOneAndQueuesNothing)
{
    CEngineSandbox sandbox;
    CFFmpegCallback_SysLogOnly callback;
    EXPECT_EQ(callback.OnLog(0, "quiet detail\n"), 0);
    EXPECT_EQ(callback.OnLog(1, "stream found\n"), 0);
    EXPECT_EQ(callback.OnLog(4, "decoder failed\n"), 0);
    EXPECT_EQ(callback.OnLog(2, nullptr), 0);
    EXPECT_EQ(callback.OnProgress(0.5), 0);
    EXPECT_EQ(callback.OnValue(3), 0);

    const QString log = sandbox.TakeLog();
    EXPECT_TRUE(LinesWith(log, "quiet detail").isEmpty());
    EXPECT_EQ(LinesWith(log, "stream found").size(), 1);
    const QStringList failed = LinesWith(log, "decoder failed");
    ASSERT_EQ(failed.size(), 1) << log.toStdString();
    // A level 4 message gets "Err: " before its tabs; the three tabs are the category's 2 plus 1
    // for the message.
    EXPECT_EQ(failed[0], "Err: \t\t\tdecoder failed");
}

TEST(DVDRipperCallbackTest, QueuesEveryMessageTypeAndLogsItAtItsLevel)
{
    // Type -1 is neither queued nor logged, types 2 and 3 are logged as errors, and an unknown
    // type 9 is queued and logged plainly.
    struct SCase {
        int mType;
        bool mQueued;
        bool mError; // logged at level 4 or above
    };
    const SCase cases[] = {
        {-1, false, false}, {0, true, false}, {1, true, false}, {2, true, true}, {3, true, true}, {9, true, false},
    };
    // Types 0 to 3 map to levels 2 to 5, so types 2 and 3 reach level 4 or above and take the
    // "Err: " prefix.
    EXPECT_EQ(CDVDRipperCallback::LogLevelOfType(1), 3);
    EXPECT_EQ(CDVDRipperCallback::LogLevelOfType(2), 4);
    EXPECT_EQ(CDVDRipperCallback::LogLevelOfType(3), 5);
    EXPECT_EQ(CDVDRipperCallback::LogLevelOfType(0), 2);

    CEngineSandbox sandbox;
    CDVDRipperCallback callback;
    for (const SCase& c : cases)
        EXPECT_EQ(callback.OnLog(c.mType, 100 + c.mType, qPrintable(QString("ripper type %1;\n").arg(c.mType))), 0);
    EXPECT_EQ(callback.OnProgress(1.0), 0);
    EXPECT_EQ(callback.OnValue(0x41001), 0);

    const QString log = sandbox.TakeLog();
    // Pops happen in the same order the cases were sent; type -1 was never queued, so no pop is
    // made for it.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mType);
        const QString text = QString("ripper type %1;").arg(c.mType);
        if (c.mQueued) {
            auto info = Pop(callback);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->mKind, kCallbackInfo_Log);
            EXPECT_EQ(info->mValue, 100 + c.mType);
            EXPECT_EQ(QString::fromStdString(info->mText), text + "\n");
        }
        const QStringList lines = LinesWith(log, text);
        ASSERT_EQ(lines.size(), c.mQueued ? 1 : 0) << log.toStdString();
        if (c.mQueued) {
            // The ripper's category has no indent of its own; its messages are indented by 1.
            EXPECT_EQ(lines[0], (c.mError ? "Err: \t" : "\t") + text);
        }
    }
    auto info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Progress);
    EXPECT_FLOAT_EQ(info->mPercent, 100.0f);
    info = Pop(callback);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mKind, kCallbackInfo_Value);
    EXPECT_EQ(info->mValue, 0x41001);
    EXPECT_EQ(Pop(callback), nullptr);
}

// Producers on several threads while the GUI thread drains: every record arrives whole, once,
// and each producer's records in the order it sent them.
template <class TCallback>
void CheckSeveralProducers(TCallback& a_Callback, void (*a_Produce)(TCallback&, int, int))
{
    // Each value is producer times 1000000 plus index, so kEach must stay below 1000000 for the
    // decoding in drain to work.
    const int kProducers = 4;
    const int kEach = 5000;
    // Counts the producers that are still running; the main thread keeps draining until it reaches
    // 0.
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i)
                a_Produce(a_Callback, p, i);
            --running;
        });

    std::vector<int> next(kProducers, 0);
    int received = 0;
    bool inOrder = true;
    auto drain = [&] {
        while (auto info = Pop(a_Callback)) {
            ++received;
            // An ASSERT inside the lambda returns from drain only, so a bad record ends that drain
            // pass, not the test.
            ASSERT_EQ(info->mKind, kCallbackInfo_Value);
            const int p = info->mValue / 1000000;
            const int i = info->mValue % 1000000;
            ASSERT_TRUE(p >= 0 && p < kProducers);
            // For example, 2000007 decodes to producer 2 and index 7, which is in order only if
            // next[2] is 7.
            inOrder = inOrder && i == next[p];
            next[p] = i + 1;
        }
    };
    // Draining while the producers push makes pops and pushes overlap.
    while (running > 0)
        drain();
    for (std::thread& t : producers)
        t.join();
    // After the join, this last pass collects the records pushed after the final pass in the loop.
    drain();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(received, kProducers * kEach);
}

TEST(CallbackQueueTest, SeveralProducersAndOneConsumer)
{
    {
        SCOPED_TRACE("conversion");
        CFFmpegCallback callback;
        CheckSeveralProducers<CFFmpegCallback>(callback,
                                               [](CFFmpegCallback& c, int p, int i) { c.OnValue(p * 1000000 + i); });
    }
    {
        SCOPED_TRACE("DVD ripper");
        CDVDRipperCallback callback;
        CheckSeveralProducers<CDVDRipperCallback>(
            callback, [](CDVDRipperCallback& c, int p, int i) { c.OnValue(p * 1000000 + i); });
    }
}

TEST(DllDbgLogCallbackTest, WritesEngineMessagesInItsCategory)
{
    CEngineSandbox sandbox;
    // Created with new and given up with Release once every thread has joined, so no thread can
    // still reach it.
    auto* callback = new NmDbg::CDllDbgLogCallback(NmDbg::kDbgCat_TxtSubDll);
    EXPECT_EQ(callback->LogText(2, "parsed 12 items\n"), 0);
    // Log joins its two texts with a space, giving "cannot open x.srt".
    EXPECT_EQ(callback->Log(4, "cannot open", "x.srt\n"), 0);
    EXPECT_EQ(callback->Log(2, nullptr, "after a null\n"), 0);
    EXPECT_EQ(callback->LogText(2, nullptr), 0);
    EXPECT_EQ(callback->LogText(0, "below the category's minimum\n"), 0);

    // The engines log from their own threads.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([callback, t] {
            const std::string text = "thread " + std::to_string(t) + " line\n";
            for (int i = 0; i < 20; ++i)
                callback->LogText(2, text.c_str());
        });
    for (std::thread& t : threads)
        t.join();
    callback->Release();

    // The single-message checks compare whole lines, so any other prefix or indent would fail
    // them.
    const QString log = sandbox.TakeLog();
    // The text-subtitle engine's category is indented by 2, engine messages by 2 more.
    EXPECT_EQ(LinesWith(log, "parsed 12 items"), QStringList{"\t\t\t\tparsed 12 items"}) << log.toStdString();
    EXPECT_EQ(LinesWith(log, "cannot open x.srt"), QStringList{"Err: \t\t\t\tcannot open x.srt"}) << log.toStdString();
    EXPECT_EQ(LinesWith(log, " after a null").size(), 1);
    EXPECT_TRUE(LinesWith(log, "below the category").isEmpty());
    // The 80 lines of the burst fit in the pool of log records: every one arrives, whole.
    for (int t = 0; t < 4; ++t) {
        const QStringList lines = LinesWith(log, QString("thread %1").arg(t));
        // Each thread sent 20 identical lines; fewer means records were dropped, and a changed
        // line means a record was broken.
        EXPECT_EQ(lines.size(), 20) << log.toStdString();
        for (const QString& line : lines)
            EXPECT_EQ(line, QString("\t\t\t\tthread %1 line").arg(t)) << line.toStdString();
    }
}

} // namespace
