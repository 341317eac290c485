// The rules of failed logins on a test clock: delays that grow and cap,
// success that clears, other addresses untouched, the account's ceiling,
// the log, and memory under a million sources.
#include "protocol/Cp932.h"
#include "server/core/LoginThrottle.h"

#include <gtest/gtest.h>

namespace {

using Clock = CLoginThrottle::Clock;
using namespace std::chrono_literals;

constexpr std::uint32_t kAttacker = 0xC0A80114; // 192.168.1.20
constexpr std::uint32_t kOwner = 0xC0A8010A;    // 192.168.1.10
const std::string kTaro = "taro";

// One throttle on a test clock, with the lines it logged.
class LoginThrottleTest : public ::testing::Test {
protected:
    // An attempt made at now and answered at its turn with a failure; how
    // long its answer waited.
    Clock::duration Fail(std::uint32_t source, const std::string& id = kTaro)
    {
        const Clock::time_point turn = throttle.Turn(source, id, now);
        throttle.Failed(source, id, turn);
        const Clock::duration waited = turn - now;
        now = turn;
        return waited;
    }

    // How long an attempt made at now would wait; it then gets nowhere.
    Clock::duration Wait(std::uint32_t source, const std::string& id = kTaro)
    {
        const Clock::duration waited = throttle.Turn(source, id, now) - now;
        throttle.Abandoned(source, id);
        return waited;
    }

    std::vector<std::string> log;
    CLoginThrottle throttle{[this](const std::string& line) { log.push_back(line); }, 1000ms};
    Clock::time_point now{};
};

TEST_F(LoginThrottleTest, FromTheSixthAttemptEachWaitsTwiceAsLongUpToFiveMinutes)
{
    const std::vector<Clock::duration> expected = {0s,  0s,   0s,   0s,   0s,   1s,   2s,
                                                   4s,  8s,   16s,  32s,  64s,  128s, 256s,
                                                   300s, 300s, 300s};
    std::vector<Clock::duration> waited;
    for (std::size_t k = 0; k < expected.size(); ++k)
        waited.push_back(Fail(kAttacker));
    EXPECT_EQ(waited, expected);
    EXPECT_EQ(log, std::vector<std::string>{SJ("192.168.1.20 からのログインを遅らせます（失敗5回、ID「taro」）。")})
        << "one line when the slowing starts, none per attempt";
}

TEST_F(LoginThrottleTest, AnotherAddressIsNotSlowedAndASuccessClearsTheSource)
{
    for (int k = 0; k < 8; ++k)
        Fail(kAttacker);
    EXPECT_EQ(Wait(kOwner), 0s) << "the owner elsewhere logs in at once";
    EXPECT_EQ(Wait(kAttacker, "jiro"), 8s) << "the source is slowed whatever ID it tries";

    const Clock::time_point turn = throttle.Turn(kAttacker, kTaro, now);
    throttle.Succeeded(kAttacker, kTaro, turn);
    now = turn;
    EXPECT_EQ(throttle.SourceFailures(kAttacker), 0);
    EXPECT_EQ(Wait(kAttacker), 0s);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], SJ("192.168.1.20 からのログインを遅らせるのをやめます。"));
}

TEST_F(LoginThrottleTest, FifteenQuietMinutesForgetASourceAndEndItsSlowingThen)
{
    struct Case {
        std::uint32_t source;
        Clock::duration quiet;
        Clock::duration waited;
    };
    for (const Case& c : {Case{kAttacker, 15min - 1ms, 1s}, Case{kOwner, 15min, 0s}}) {
        SCOPED_TRACE(c.quiet.count());
        const std::uint32_t source = c.source;
        log.clear();
        for (int k = 0; k < 5; ++k)
            Fail(source);
        Clock::time_point next;
        ASSERT_TRUE(throttle.ForgetQuiet(now, next));
        EXPECT_EQ(next, now + 15min);
        now += c.quiet;
        EXPECT_EQ(throttle.ForgetQuiet(now, next), c.waited != 0s) << "still slowed";
        EXPECT_EQ(log.size(), c.waited != 0s ? 1u : 2u) << "the end is logged when it comes";
        EXPECT_EQ(Wait(source), c.waited);
        // The next case starts from a throttle that forgot this one.
        now += 15min;
        throttle.ForgetQuiet(now, next);
    }
}

TEST_F(LoginThrottleTest, AttemptsSideBySideAreAnsweredOneAfterAnother)
{
    for (int k = 0; k < 5; ++k)
        Fail(kAttacker);
    const Clock::time_point start = now;
    std::vector<Clock::duration> turns;
    for (int k = 0; k < 3; ++k)
        turns.push_back(throttle.Turn(kAttacker, kTaro, start) - start);
    EXPECT_EQ(turns, (std::vector<Clock::duration>{1s, 3s, 7s})) << "as if made one at a time";

    // The first fails, the second is given up: the third keeps its turn,
    // and the next waits as the count of answered failures says.
    throttle.Failed(kAttacker, kTaro, start + 1s);
    throttle.Abandoned(kAttacker, kTaro);
    throttle.Failed(kAttacker, kTaro, start + 7s);
    now = start + 7s;
    EXPECT_EQ(throttle.SourceFailures(kAttacker), 7);
    EXPECT_EQ(Wait(kAttacker), 4s);
}

TEST_F(LoginThrottleTest, MoreThanFiftyFailuresForOneIdFromManyAddressesSlowThatId)
{
    std::uint32_t source = 0x0A000001;
    for (int k = 0; k < 50; ++k)
        Fail(source++);
    EXPECT_EQ(Wait(source++), 0s) << "50 failures are still free";
    Fail(source++);
    EXPECT_EQ(Wait(source++), 1s) << "each address new, the account slowed";
    EXPECT_EQ(Wait(kOwner, "jiro"), 0s) << "another account is not";
    Fail(source++);
    EXPECT_EQ(Wait(kOwner), 2s);
    EXPECT_EQ(Wait(kOwner, ""), 0s) << "an unregistered ID counts for its source only";

    Fail(kAttacker, "");
    EXPECT_EQ(throttle.SourceFailures(kAttacker), 1);
    const std::vector<std::string> expected = {SJ("ID「taro」 へのログインを遅らせます（あちこちから失敗51回）。")};
    EXPECT_EQ(log, expected) << "said once";
}

TEST_F(LoginThrottleTest, AMillionSourcesKeepItsMemoryBounded)
{
    std::uint32_t source = 0x0A000000;
    std::size_t nMostKept = 0;
    for (int k = 0; k < 1'000'000; ++k) {
        Fail(source++, "");
        nMostKept = std::max(nMostKept, throttle.SourcesKept());
        now += 1ms;
    }
    EXPECT_EQ(nMostKept, CLoginThrottle::kMaxSources);
    // The table is full of sources not quiet yet: a new one goes uncounted
    // until room is made, and the oldest kept are still counted.
    EXPECT_EQ(throttle.SourceFailures(source - 1), 0);
    EXPECT_EQ(throttle.SourceFailures(0x0A000000 + 900'000), 1)
        << "the first source, quiet for 15 minutes, made room for the one then";
    now += CLoginThrottle::kSourceMemory;
    Fail(source);
    EXPECT_EQ(throttle.SourceFailures(source), 1);
    EXPECT_EQ(throttle.SourcesKept(), 1u);
}

} // namespace
