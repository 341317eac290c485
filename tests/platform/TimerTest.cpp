// The loop's timer: a single shot fires once, never early, and a stopped or
// restarted one not for the old setting. Its order among others and what
// its handler may do are in the loop's contract (LoopContractTest).
#include "EventWait.h"
#include "platform/net/Timer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <utility>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

TEST(Timer, SingleShotFiresOnceNotBeforeItsDelay)
{
    // A coarse timer may fire 5 % early: 2 ms of 40.
    const std::pair<CTimer::EPrecision, std::chrono::milliseconds> cases[] = {
        {CTimer::EPrecision::Coarse, 38ms}, {CTimer::EPrecision::Precise, 40ms}};
    for (const auto& [precision, earliest] : cases) {
        int nFired = 0;
        CTimer timer([&] { ++nFired; }, precision);
        const auto start = Clock::now();
        timer.StartOnce(40ms);
        EXPECT_TRUE(timer.IsActive());
        ASSERT_TRUE(WaitUntil([&] { return nFired == 1; }));
        EXPECT_GE(Clock::now() - start, earliest);
        EXPECT_FALSE(timer.IsActive());
        RunEventsFor(80);
        EXPECT_EQ(nFired, 1);
    }
}

TEST(Timer, StopAndRestartCancelTheEarlierSetting)
{
    int nFired = 0;
    CTimer timer([&] { ++nFired; });
    timer.StartOnce(20ms);
    timer.Stop();
    EXPECT_FALSE(timer.IsActive());
    RunEventsFor(60);
    EXPECT_EQ(nFired, 0);

    const auto start = Clock::now();
    timer.StartOnce(10ms);
    timer.StartOnce(60ms);
    ASSERT_TRUE(WaitUntil([&] { return nFired == 1; }));
    EXPECT_GE(Clock::now() - start, 60ms);
}

TEST(Timer, APastDelayFiresAtOnce)
{
    int nFired = 0;
    CTimer timer([&] { ++nFired; });
    timer.StartOnce(-5ms);
    EXPECT_EQ(nFired, 0) << "never from inside StartOnce";
    ASSERT_TRUE(WaitUntil([&] { return nFired == 1; }, 1000));
}

} // namespace
