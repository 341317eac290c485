// The lowered priority is the calling thread's alone: a whole process
// lowered would slow the event loop the worker threads give way to.
#include "platform/system/SysThread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

int ThreadNice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())); }

TEST(SysThread, LowersTheCallingThreadOnly)
{
    const int nBefore = ThreadNice();
    int nWorker = nBefore;
    std::thread([&nWorker] {
        EXPECT_EQ(systhread::LowerPriority(), 0);
        nWorker = ThreadNice();
    }).join();
    EXPECT_GT(nWorker, nBefore);
    EXPECT_EQ(ThreadNice(), nBefore);
}

} // namespace
