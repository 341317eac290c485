// Callbacks handed over from worker threads run on the loop's thread, each
// thread's in the order it handed them over; pending ones go unrun with the
// object.
#include "EventWait.h"
#include "platform/net/LoopHandOver.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(LoopHandOver, RunsOnTheLoopThreadInEachThreadsOrder)
{
    constexpr int kThreads = 3;
    constexpr int kEach = 200;
    CLoopHandOver handOver;
    const auto loopThread = std::this_thread::get_id();
    // One list per posting thread. Neither the lists nor nOffLoop are locked, which is sound only
    // because the callbacks run on the loop's thread; nOffLoop is there to prove it.
    std::vector<std::vector<int>> seen(kThreads);
    int nOffLoop = 0;
    {
        // The threads are joined at the end of this block, so all 600 callbacks have been handed
        // over before the wait below starts the loop.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int k = 0; k < kEach; ++k) {
                    handOver.Post([&, t, k] {
                        nOffLoop += std::this_thread::get_id() != loopThread;
                        seen[static_cast<std::size_t>(t)].push_back(k);
                    });
                }
            });
        }
    }
    ASSERT_TRUE(WaitUntil([&] {
        std::size_t n = 0;
        for (const auto& s : seen)
            n += s.size();
        return n == kThreads * kEach;
    }));
    EXPECT_EQ(nOffLoop, 0);
    // Each list must read 0 to 199 in order. How the three threads interleave is left open.
    for (const auto& s : seen) {
        std::vector<int> expected(kEach);
        for (int k = 0; k < kEach; ++k)
            expected[static_cast<std::size_t>(k)] = k;
        EXPECT_EQ(s, expected);
    }
}

TEST(LoopHandOver, GoingAwayDropsWhatIsPending)
{
    auto pHandOver = std::make_unique<CLoopHandOver>();
    // The callback holds a copy of this pointer, so a count back at 1 shows that the pending
    // callback was destroyed with the object, not merely left unrun.
    auto owned = std::make_shared<int>(0);
    bool bCalled = false;
    // The temporary thread is joined at the end of this statement, so the callback is already
    // pending when the object goes away.
    std::jthread([&] { pHandOver->Post([&, owned] { bCalled = true; }); }).join();
    pHandOver.reset();
    EXPECT_EQ(owned.use_count(), 1);
    RunEventsFor(50);
    EXPECT_FALSE(bCalled);
}

} // namespace
