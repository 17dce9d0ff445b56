// A logging call allocates nothing on the caller's thread. This executable counts every
// operator new of the calling thread.
#include <cstdlib>
#include <new>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/DbgLogMain.h"

namespace {
thread_local long t_Allocations = 0;
}

void* operator new(std::size_t aSize) {
    ++t_Allocations;
    if (void* p = std::malloc(aSize ? aSize : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize) { return operator new(aSize); }
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept {
    ++t_Allocations;
    return std::malloc(aSize ? aSize : 1);
}
void* operator new[](std::size_t aSize, const std::nothrow_t& aTag) noexcept { return operator new(aSize, aTag); }
void operator delete(void* aPtr) noexcept { std::free(aPtr); }
void operator delete[](void* aPtr) noexcept { std::free(aPtr); }
void operator delete(void* aPtr, std::size_t) noexcept { std::free(aPtr); }
void operator delete[](void* aPtr, std::size_t) noexcept { std::free(aPtr); }

namespace {

TEST(DbgLogAlloc, LoggingAllocatesNothingOnTheCallersThread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string path = dir.filePath("appdbg.log").toStdString();
    const std::string longText(5000, 'x');
    NmDbg::CDbgLogMain log;
    ASSERT_EQ(log.OpenLogFile(path.c_str()), 0);

    long before = t_Allocations;
    for (int i = 0; i < 300; ++i) {   // more than the pool: some are dropped
        log.Log(4, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfo::CMtrlInfo::Load", "failed %d %s %.3f\n", i, "x.mf2", 1.5);
        log.LogText(2, NmDbg::kDbgCat_AudioDll, 2, longText.c_str());
        log.LogRaw(2, NmDbg::kDbgCat_Main, "%s", longText.c_str());
    }
    long after = t_Allocations;
    log.CloseLogFile();
    EXPECT_EQ(after - before, 0);
}

} // namespace
