// The lowered priority is the calling thread's alone, one step below normal.
#include "platform/system/SysThread.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(SysThread, LowersTheCallingThreadOnly)
{
    const int nBefore = GetThreadPriority(GetCurrentThread());
    int nWorker = nBefore;
    std::thread([&nWorker] {
        EXPECT_EQ(systhread::LowerPriority(), 0);
        nWorker = GetThreadPriority(GetCurrentThread());
    }).join();
    EXPECT_EQ(nWorker, THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), nBefore);
}

} // namespace
