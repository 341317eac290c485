// The limits through the session handler, on injected addresses and the
// loop's virtual clock: a failing source answered later with today's
// answer, the owner elsewhere at once, the machine itself spared, three
// waiting connections per address and the deadline to log in.
#include "FakeLoop.h"
#include "FakeSlots.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "server/core/SessionHandler.h"
#include "TempFolder.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Sends = std::vector<std::string>;
using protocol::kOk;

// The first is the wait between an accept and its greeting, the second the wait before each
// further message of an exchange is read.
constexpr std::chrono::milliseconds kAcceptPause{1000};
constexpr std::chrono::milliseconds kFollowUpPause{500};
constexpr std::uint32_t kAttacker = 0xC0A80114; // 192.168.1.20
constexpr std::uint32_t kOwner = 0xC0A8011E;    // 192.168.1.30

// The fake's ReleaseSlot logs this line itself, so it comes after whatever the handler logged
// about the connection it closes.
const std::string kDisconnected = SJ("切断されました。");
const std::string kAccepted = SJ("接続要求を受け取りました。");

class LoginLimitsTest : public ::testing::Test {
protected:
    // The second start-up ends the run in which taro was registered, so that the registration does
    // not count as his login of the run under test.
    LoginLimitsTest()
    {
        StartUp(store);
        EXPECT_TRUE(Register(store, "taro", "pw1"));
        StartUp(store);
    }

    void TearDown() override { EXPECT_EQ(slots.misuses, std::vector<std::string>{}); }

    // A login without its request on a new connection in nSlot, run up to
    // the moment its password has been read.
    void Attempt(int nSlot, std::uint32_t address, const std::string& id, const std::string& pw)
    {
        // The user message is read at once and the password one follow-up pause later. Running for
        // exactly that pause lets an undelayed answer out, while a delayed one is still pending on
        // return.
        slots.Occupy({nSlot}, address);
        slots.Script(nSlot, {protocol::UserMessage(id), protocol::PasswordMessage(pw)});
        handler->OnSocketReceive(nSlot);
        loop.RunFor(kFollowUpPause);
    }

    // Looks at every release since the last ClearRecords, so it stays true after the slot is
    // occupied again. Clear the records before asking about a new connection in the same slot.
    bool IsReleased(int nSlot) const
    {
        return std::find(slots.releases.begin(), slots.releases.end(), nSlot) != slots.releases.end();
    }

    // emplace destroys the old handler before it builds the new one; the store, the slots and the
    // loop carry on with what they hold.
    void MakeHandler(const SLoginLimits& limits)
    {
        handler.emplace(slots, store, loop, slots.LogFn(), kAcceptPause, kFollowUpPause, limits);
    }

    // The order matters: the store needs the folder's path, and the handler uses the slots, the
    // store and the loop. Being last, the handler is destroyed before them.
    CTempFolder folder;
    CAccountStore store{folder.Path(), kCheapCost};
    CFakeSlots slots;
    CFakeLoop loop;
    std::optional<CSessionHandler> handler{std::in_place, slots, store, loop, slots.LogFn(),
                                           kAcceptPause, kFollowUpPause};
};

TEST_F(LoginLimitsTest, AFailingSourceGetsTodaysAnswersLaterWhileTheOwnerElsewhereLogsInAtOnce)
{
    // Even rounds try the unknown ID and odd ones taro, so the fifth (k = 4) is an unknown ID.
    for (int k = 0; k < 5; ++k) {
        Attempt(0, kAttacker, k % 2 ? "taro" : "nobody", "bad");
        ASSERT_TRUE(IsReleased(0)) << "the first five are answered at once, unknown IDs included";
        if (k < 4)
            slots.ClearRecords();
    }
    // The fifth tried an ID that names no account: what was typed is not shown.
    EXPECT_EQ(slots.log, (Sends{SJ("192.168.1.20 からのログインを遅らせます（失敗5回、ID（未登録））。"),
                                kDisconnected}));
    slots.ClearRecords();

    // With five failures counted, this sixth attempt waits 1 s from the moment its password was
    // read. The owner's attempt moves the clock on by 500 ms in the meantime, so the deadline is
    // taken from readAt and not from the present time.
    Attempt(0, kAttacker, "taro", "bad");
    const auto readAt = loop.Now();
    Attempt(1, kOwner, "taro", "pw1");
    // No join notice follows the two replies: the wrong passwords above already got taro past the
    // look-up, so this is not his first login of the run.
    EXPECT_EQ(slots.SentTo(1), (Sends{kOk, kOk})) << "not slowed";

    loop.RunUntil(readAt + 1s - 1ms);
    EXPECT_FALSE(IsReleased(0));
    loop.RunUntil(readAt + 1s);
    EXPECT_TRUE(IsReleased(0));
    EXPECT_EQ(slots.SentTo(0), Sends{kOk}) << "a wrong password still closes without a reply";

    // The right password from there waits its turn too, then clears the source.
    Attempt(0, kAttacker, "taro", "pw1");
    // Six failures are counted by now, which doubles the wait to 2 s.
    loop.RunUntil(loop.Now() + 2s - 1ms);
    EXPECT_EQ(slots.SentTo(0).size(), 2u);
    loop.RunFor(1ms);
    // The records were not cleared since the sixth attempt: the first reply is from there, the
    // other two answer this attempt's ID and password.
    EXPECT_EQ(slots.SentTo(0), (Sends{kOk, kOk, kOk}));
    EXPECT_EQ(slots.log, (Sends{kDisconnected, SJ("192.168.1.20 からのログインを遅らせるのをやめます。")}));
}

TEST_F(LoginLimitsTest, TheMachineItselfIsSparedUnlessTheExemptionIsOff)
{
    // Five failures bring the count to where slowing starts. The sixth is then answered at once
    // with the exemption on, and after 1 s with it off.
    for (const bool bExempt : {true, false}) {
        SCOPED_TRACE(bExempt);
        MakeHandler({.bExemptLoopback = bExempt});
        for (int k = 0; k < 5; ++k)
            Attempt(0, 0x7F000002, "taro", "bad");
        slots.ClearRecords();
        Attempt(0, 0x7F000002, "taro", "bad");
        EXPECT_EQ(IsReleased(0), bExempt) << "127.0.0.0/8 is the machine itself";
        loop.RunFor(1s);
        EXPECT_TRUE(IsReleased(0));
        slots.ClearRecords();
    }
}

TEST_F(LoginLimitsTest, AFourthWaitingConnectionFromOneAddressIsShownOutAsTheEleventh)
{
    slots.Occupy({0, 1, 2}, kAttacker);
    for (int k : {0, 1, 2})
        handler->OnSocketAccept(k);
    EXPECT_TRUE(slots.releases.empty()) << "the third is let in";

    slots.Occupy({3}, kAttacker);
    handler->OnSocketAccept(3);
    EXPECT_EQ(slots.releases, std::vector<int>{3});
    // The loop has not run since the accepts, so the three that were let in have logged nothing
    // yet; both lines belong to the fourth.
    EXPECT_EQ(slots.log, (Sends{kAccepted, kDisconnected}));
    loop.RunFor(kAcceptPause);
    EXPECT_TRUE(slots.SentTo(3).empty()) << "never greeted";

    slots.Occupy({4}, kOwner);
    handler->OnSocketAccept(4);
    // This login leaves only slots 1 and 2 waiting at the first address, so the new connection in
    // slot 3 is its third and not its fourth.
    Attempt(0, kAttacker, "taro", "pw1");
    ASSERT_EQ(slots.LoginId(0), "taro");
    slots.Occupy({3}, kAttacker);
    handler->OnSocketAccept(3);
    EXPECT_EQ(slots.releases, std::vector<int>{3}) << "another address, and a logged-in one, do not count";
}

TEST_F(LoginLimitsTest, TheMachineItselfMayFillTheRoom)
{
    slots.Occupy({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (int k = 0; k < ISlotTable::kSlotCount; ++k)
        handler->OnSocketAccept(k);
    // A day is far beyond the ten minutes another address would get.
    loop.RunFor(24h);
    EXPECT_TRUE(slots.releases.empty()) << "no limit and no deadline for 127.0.0.1";
    EXPECT_EQ(slots.SentTo(9), Sends{protocol::kGreeting});
}

TEST_F(LoginLimitsTest, AConnectionThatNeitherLogsInNorRegistersInTenMinutesIsClosed)
{
    // The deadline runs from the accept, not from the greeting a second later.
    const auto acceptedAt = loop.Now();
    slots.Occupy({0, 1}, kAttacker);
    handler->OnSocketAccept(0);
    handler->OnSocketAccept(1);
    loop.RunFor(kAcceptPause);
    slots.Script(1, {protocol::kEntryRequest, "jiro", "pw2"});
    handler->OnSocketReceive(1);
    // A registration reads two more messages after its request, the ID and the password, with one
    // pause before each.
    loop.RunFor(2 * kFollowUpPause);
    ASSERT_EQ(slots.LoginId(1), "jiro");
    slots.ClearRecords();

    loop.RunUntil(acceptedAt + 10min - 1ms);
    EXPECT_TRUE(slots.releases.empty());
    loop.RunUntil(acceptedAt + 10min);
    EXPECT_EQ(slots.releases, std::vector<int>{0});
    EXPECT_EQ(slots.log, (Sends{SJ("192.168.1.20 からの接続は600秒のうちにログインも登録もしなかったので閉じます。"),
                                kDisconnected}));
    EXPECT_EQ(slots.OccupiedSlots(), std::vector<int>{1}) << "the registered one stays";
}

} // namespace
