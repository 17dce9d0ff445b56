// A logging call allocates nothing on the caller's thread. This executable counts every
// operator new of the calling thread.
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/dbglog/DbgLogMain.h"
#include "support/ThreadAllocations.h"

using ParlaTest::t_Allocations;

namespace {

TEST(DbgLogAlloc, LoggingAllocatesNothingOnTheCallersThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string path = dir.filePath("appdbg.log").toStdString();
    const std::string longText(5000, 'x');
    NmDbg::CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);

    long before = t_Allocations;
    for (int i = 0; i < 300; ++i) { // more than the pool: some are dropped
        log.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfo::CMtrlInfo::Load", "failed %d %s %.3f\n", i, "x.mf2", 1.5);
        log.LogText(2, NmDbg::kDbgCat_AudioDll, 2, longText.c_str());
        log.LogRaw(2, NmDbg::kDbgCat_Main, "%s", longText.c_str());
    }
    long after = t_Allocations;
    log.CloseLogFile();
    EXPECT_EQ(after - before, 0);
}

} // namespace
