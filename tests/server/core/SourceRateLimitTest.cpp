/*
 * Checks that a per-source limiter grants a fixed number of answers in each window and keeps only
 * a bounded number of sources. The tests hand in the time points themselves, so a window passes by
 * adding milliseconds to t0 and nothing has to sleep.
 */
#include "server/core/SourceRateLimit.h"

#include <gtest/gtest.h>

namespace {

using Clock = CSourceRateLimit::Clock;
using std::chrono::milliseconds;

int Allowed(CSourceRateLimit& limit, std::uint32_t source, Clock::time_point at, int nTries)
{
    int n = 0;
    for (int k = 0; k < nTries; ++k)
        n += limit.Allow(source, at);
    return n;
}

TEST(SourceRateLimit, EachSourceGetsAFewAnswersPerWindow)
{
    CSourceRateLimit limit;
    const Clock::time_point t0 = Clock::now();
    EXPECT_EQ(Allowed(limit, 1, t0, 50), CSourceRateLimit::kPerWindow);
    EXPECT_EQ(Allowed(limit, 2, t0, 50), CSourceRateLimit::kPerWindow) << "another source has its own";
    // The window opened at t0 still holds at 999 ms and is over at exactly 1000 ms, when the whole
    // allowance returns.
    EXPECT_EQ(Allowed(limit, 1, t0 + milliseconds(999), 1), 0);
    EXPECT_EQ(Allowed(limit, 1, t0 + milliseconds(1000), 50), CSourceRateLimit::kPerWindow);
}

TEST(SourceRateLimit, ManySourcesCannotGrowItWithoutBound)
{
    CSourceRateLimit limit;
    const Clock::time_point t0 = Clock::now();
    for (std::uint32_t s = 0; s < CSourceRateLimit::kMaxSources; ++s)
        ASSERT_TRUE(limit.Allow(s, t0));
    EXPECT_FALSE(limit.Allow(0xFFFF0000, t0)) << "a new source while every kept one is current";
    EXPECT_TRUE(limit.Allow(0xFFFF0000, t0 + milliseconds(1000))) << "old windows make room";
}

} // namespace
