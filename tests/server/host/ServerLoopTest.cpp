// The server's event loop for the session handler: waits in the order they
// fall due, password work beside the loop with its completion back on it,
// and nothing left running or waiting once it is gone.
#include "EventWait.h"
#include "server/host/ServerLoop.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

TEST(ServerLoop, WaitsEndInTheOrderTheyFallDueAndNeverEarly)
{
    CServerLoop loop(1);
    std::vector<int> order;
    const auto start = Clock::now();
    std::vector<Clock::duration> ended(4);
    const std::pair<int, std::chrono::milliseconds> waits[] = {{0, 120ms}, {1, 40ms}, {2, 40ms}, {3, 0ms}};
    for (const auto& [n, delay] : waits) {
        loop.After(delay, [&, n = n] {
            order.push_back(n);
            ended[static_cast<std::size_t>(n)] = Clock::now() - start;
        });
    }
    ASSERT_TRUE(WaitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
    for (const auto& [n, delay] : waits)
        EXPECT_GE(ended[static_cast<std::size_t>(n)], delay) << n;
}

TEST(ServerLoop, WorkRunsBesideTheLoopAndItsCompletionOnIt)
{
    CServerLoop loop(2);
    const auto loopThread = std::this_thread::get_id();
    std::atomic<int> nOffLoop{0};
    int nDone = 0;
    bool bDoneOnLoop = true;
    for (int k = 0; k < 6; ++k) {
        loop.Beside([&](std::stop_token) { nOffLoop += std::this_thread::get_id() != loopThread; },
                    [&] {
                        bDoneOnLoop = bDoneOnLoop && std::this_thread::get_id() == loopThread;
                        ++nDone;
                    });
    }
    ASSERT_TRUE(WaitUntil([&] { return nDone == 6; }));
    EXPECT_EQ(nOffLoop, 6);
    EXPECT_TRUE(bDoneOnLoop);
}

// What a callback owns is freed with it, unrun; the running work is asked
// to stop and waited for; the work not yet started never starts.
TEST(ServerLoop, GoingAwayDropsWaitsAndCompletionsAndLeavesNoThreadRunning)
{
    auto pLoop = std::make_unique<CServerLoop>(1);
    auto owned = std::make_shared<int>(0);
    std::atomic<bool> bRunning{false};
    std::atomic<bool> bStopSeen{false};
    std::atomic<bool> bSecondStarted{false};
    bool bCalled = false;
    pLoop->After(10s, [&, owned] { bCalled = true; });
    pLoop->Beside(
        [&](std::stop_token stop) {
            bRunning = true;
            while (!stop.stop_requested())
                std::this_thread::sleep_for(1ms);
            bStopSeen = true;
        },
        [&, owned] { bCalled = true; });
    pLoop->Beside([&](std::stop_token) { bSecondStarted = true; }, [&, owned] { bCalled = true; });
    ASSERT_TRUE(WaitUntil([&] { return bRunning.load(); }));

    pLoop.reset();
    EXPECT_TRUE(bStopSeen);
    EXPECT_FALSE(bSecondStarted);
    EXPECT_EQ(owned.use_count(), 1);
    RunEventsFor(50);
    EXPECT_FALSE(bCalled);
}

} // namespace
