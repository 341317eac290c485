/*
 * Plays registrations, logins, chat, accepts and closes through the session handler against
 * in-memory slots, a real account store in a temporary folder and a loop with a virtual clock. A
 * test occupies slots, scripts what arrives on them, delivers a notification and runs the loop,
 * which carries the exchange through its pauses and the hashing. Then it compares sends, releases
 * and log lines in order. Occupy empties a slot, so it has to come before Script, and the store
 * has to be started up before it is used.
 */
#include "FakeLoop.h"
#include "FakeSlots.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "server/core/ProfileFile.h"
#include "server/core/SessionHandler.h"
#include "TempFolder.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using Result = CAccountStore::ELookUpResult;
using Sends = std::vector<std::string>;
using protocol::kEntryRequest;
using protocol::kLoginRequest;
using protocol::kNg;
using protocol::kOk;

// The loop's clock is virtual: real lengths cost nothing and keep the
// greeting's and the exchanges' waits in their true order.
constexpr std::chrono::milliseconds kAcceptPause{1000};
// Passes before each further message of an exchange is read, so a registration takes two of them:
// one before the ID, one before the password.
constexpr std::chrono::milliseconds kFollowUpPause{500};

const std::string kAccepted = SJ("接続要求を受け取りました。");
const std::string kConnected = SJ("接続が完了しました。");
// Logged by the fake's ReleaseSlot, not by the handler; the two lines above come from the handler.
const std::string kDisconnected = SJ("切断されました。");

std::string User(const std::string& id) { return protocol::UserMessage(id); }
std::string Password(const std::string& pw) { return protocol::PasswordMessage(pw); }
std::string Notice(const std::string& id) { return protocol::JoinNotice(id); }

// Arrivals on slot 0 that end in its release, and the replies before it.
struct RefusalCase {
    const char* what;
    std::vector<Arrival> arrivals;
    Sends replies;
};

class SessionHandlerTest : public ::testing::Test {
protected:
    SessionHandlerTest() { StartUp(store); }

    // Accounts made straight in the store, then a server restart, so the
    // next login of each is its first.
    void Accounts(std::initializer_list<std::pair<std::string, std::string>> accounts)
    {
        for (const auto& [id, pw] : accounts)
            ASSERT_TRUE(Register(store, id, pw));
        StartUp(store);
    }

    // The slot must be occupied already. The replies, and the notice if this is the ID's first
    // login of the run, stay in the records until the caller clears them.
    void LogInOn(int nSlot, const std::string& id, const std::string& pw)
    {
        slots.Script(nSlot, {kLoginRequest, User(id), Password(pw)});
        EXPECT_FALSE(Receive(nSlot)) << "an exchange never asks for another read";
        ASSERT_EQ(slots.LoginId(nSlot), id);
    }

    // Slots 0 and 1 occupied, "taro" logged in on slot 0, nothing recorded yet.
    void TaroLoggedInOnSlot0Of2()
    {
        Accounts({{"taro", "pw1"}});
        slots.Occupy({0, 1});
        LogInOn(0, "taro", "pw1");
        slots.ClearRecords();
    }

    // A notification, and everything the exchange it starts waits for.
    bool Receive(int nSlot)
    {
        // The answer is taken before the loop runs: it tells whether this one notification asks
        // for another read, not how the exchange ended.
        const bool bMore = handler.OnSocketReceive(nSlot);
        loop.RunAll();
        EXPECT_EQ(slots.misuses, std::vector<std::string>{});
        return bMore;
    }

    // Also after the handler's calls that a test makes itself: a released
    // slot is never touched again.
    void TearDown() override { EXPECT_EQ(slots.misuses, std::vector<std::string>{}); }

    // Slot 0 of two plays the case and is released; slot 1 hears nothing.
    void ExpectRefused(const RefusalCase& c)
    {
        // The handler keeps referring to this same object, so assigning to it swaps the
        // connections underneath. Serials go on counting across the assignment, so a new
        // connection in slot 0 cannot pass for the one before.
        slots = CFakeSlots();
        slots.Occupy({0, 1});
        slots.Script(0, c.arrivals);
        Receive(0);

        EXPECT_EQ(slots.SentTo(0), c.replies);
        EXPECT_TRUE(slots.SentTo(1).empty());
        EXPECT_EQ(slots.releases, std::vector<int>{0});
        EXPECT_EQ(slots.log, Sends{kDisconnected});
    }

    // Notifications posted again are not looked at here.
    void ExpectNothingHappened()
    {
        EXPECT_TRUE(slots.sends.empty());
        EXPECT_TRUE(slots.releases.empty());
        EXPECT_TRUE(slots.log.empty());
    }

    // The handler uses all the members before it, so it is built last and destroyed first.
    CTempFolder folder;
    CAccountStore store{folder.Path(), kCheapCost};
    CFakeSlots slots;
    CFakeLoop loop;
    CSessionHandler handler{slots, store, loop, slots.LogFn(), kAcceptPause, kFollowUpPause};
};

// --- Registration ---------------------------------------------------------

TEST_F(SessionHandlerTest, RegistrationRepliesStoresAndAnnouncesToEveryOccupiedSlot)
{
    // The request also counts when a NUL and other bytes follow it in the same read. The length of
    // 9 is needed, since the literal would otherwise end at its NUL.
    const std::string requests[] = {kEntryRequest, "ENTRY", std::string("ENTRY\0xyz", 9)};
    int n = 0;
    for (const auto& request : requests) {
        SCOPED_TRACE(n);
        const std::string id = "user" + std::to_string(n++);
        slots = CFakeSlots();
        slots.Occupy({0, 1, 3});
        slots.Script(0, {request, id, "pw" + id});
        Receive(0);

        EXPECT_EQ(slots.SentTo(0), (Sends{kOk, kOk, kOk, Notice(id)}));
        EXPECT_EQ(slots.SentTo(1), Sends{Notice(id)});
        EXPECT_EQ(slots.SentTo(3), Sends{Notice(id)});
        EXPECT_EQ(slots.log, Sends{kConnected});
        EXPECT_TRUE(slots.releases.empty());
        EXPECT_EQ(slots.LoginId(0), id);
        EXPECT_TRUE(store.IsOnRoster(id));
        // Registering counts as the ID's first login of the run, so the look-up already reports a
        // later one.
        EXPECT_EQ(store.LookUpUser(id).result, Result::LaterLogin);
    }
    // Entries are numbered from 0 in order of registration, which puts the third ID at 2.
    EXPECT_EQ(CProfileFile(folder.Path() / "DATE.ini").Read("ID", "2"), "user2");
}

TEST_F(SessionHandlerTest, RefusedRegistrationsAnswerNgReleaseAndStoreNothing)
{
    Accounts({{"taro", "pw1"}});
    // The first OK answers the request and the second accepts the ID, so the replies show which
    // step refused. A taken ID is turned down before any password is read. A message that has not
    // arrived when its pause ends counts as refused, even if it would come with the next read.
    const RefusalCase cases[] = {
        {"taken ID", {kEntryRequest, "taro"}, {kOk, kNg}},
        {"taken password", {kEntryRequest, "jiro", "pw1"}, {kOk, kOk, kNg}},
        {"ID not arrived", {kEntryRequest, kNothingYet, "jiro"}, {kOk, kNg}},
        {"ID with separator", {kEntryRequest, SJ("jiro：x")}, {kOk, kNg}},
        {"ID too long", {kEntryRequest, std::string(19, 'j')}, {kOk, kNg}},
        {"password not arrived", {kEntryRequest, "jiro", kNothingYet, "pw2"}, {kOk, kOk, kNg}},
        {"password too long", {kEntryRequest, "jiro", std::string(19, 'p')}, {kOk, kOk, kNg}},
    };
    const std::string database = folder.Bytes("DATE.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c);
        EXPECT_EQ(folder.Bytes("DATE.ini"), database);
    }
}

// --- Login ----------------------------------------------------------------

struct LoginCase {
    const char* what;
    bool bRequest;
    std::string passwordMessage;
};

TEST_F(SessionHandlerTest, FirstLoginRepliesAndAnnouncesWithOrWithoutRequest)
{
    Accounts({{"taro", "pw1"}});
    // The first nine bytes of the password message are skipped whatever they are. In the last case
    // four two-byte characters and the "!" make up the nine, leaving "pw1".
    const LoginCase cases[] = {
        {"after JUDGE", true, Password("pw1")},
        {"bare user message", false, Password("pw1")},
        {"other nine bytes", true, "xxxxxxxxxpw1"},
        {"nine Shift-JIS bytes", false, SJ("あいうえ") + "!pw1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a restart only the first case would be a first login, and the others would get
        // no notice.
        StartUp(store);
        slots = CFakeSlots();
        slots.Occupy({0, 1});
        if (c.bRequest)
            slots.Script(0, {kLoginRequest});
        slots.Script(0, {User("taro"), c.passwordMessage});
        Receive(0);

        // One reply each for the request, the ID and the password; a bare user message has no
        // request to answer.
        Sends replies = c.bRequest ? Sends{kOk, kOk, kOk} : Sends{kOk, kOk};
        replies.push_back(Notice("taro"));
        EXPECT_EQ(slots.SentTo(0), replies);
        EXPECT_EQ(slots.SentTo(1), Sends{Notice("taro")});
        EXPECT_EQ(slots.log, Sends{kConnected});
        EXPECT_EQ(slots.LoginId(0), "taro");
        EXPECT_TRUE(store.IsOnRoster("taro"));
    }
}

TEST_F(SessionHandlerTest, FailedLoginsReleaseWithoutAReply)
{
    Accounts({{"taro", "pw1"}});
    // Unlike a registration, a failed login gets no NG: the OKs end at the last step that passed
    // and the slot is released.
    const RefusalCase cases[] = {
        {"unknown ID", {kLoginRequest, User("nobody")}, {kOk}},
        {"unknown ID, no request", {User("nobody")}, {}},
        {"wrong password", {kLoginRequest, User("taro"), Password("pw2")}, {kOk, kOk}},
        {"password not arrived", {User("taro"), kNothingYet, Password("pw1")}, {kOk}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c);
        EXPECT_FALSE(store.IsOnRoster("taro"));
    }
    // The ID got past the look-up, so it stays accepted.
    EXPECT_EQ(store.LookUpUser("taro").result, Result::LaterLogin);
}

TEST_F(SessionHandlerTest, OnlyTheFirstLoginOfARunIsAnnounced)
{
    Accounts({{"taro", "pw1"}, {"jiro", "pw2"}});
    slots.Occupy({0, 1, 2});
    LogInOn(0, "taro", "pw1");
    slots.ClearRecords();

    LogInOn(1, "taro", "pw1");
    // Comparing all sends shows both that the replies went to slot 1 alone and that no slot got a
    // notice.
    EXPECT_EQ(slots.sends, (std::vector<std::pair<int, std::string>>{{1, kOk}, {1, kOk}, {1, kOk}}));
    EXPECT_TRUE(slots.log.empty());

    slots.ClearRecords();
    // The wrong password still uses up jiro's first login, because the ID passed the look-up. The
    // right one below is therefore not announced.
    slots.Script(2, {kLoginRequest, User("jiro"), Password("pw1")});
    Receive(2);
    ASSERT_EQ(slots.releases, std::vector<int>{2});
    // The release left the slot free, so a new connection has to take it before the next try.
    slots.Occupy({2});
    slots.ClearRecords();
    LogInOn(2, "jiro", "pw2");
    EXPECT_EQ(slots.SentTo(2), (Sends{kOk, kOk, kOk}));
    EXPECT_EQ(slots.sends.size(), 3u);
    EXPECT_TRUE(slots.log.empty());
}

// --- Chat relay -----------------------------------------------------------

TEST_F(SessionHandlerTest, RelaysExactlyTheBytesReadToEveryOccupiedSlotInOrder)
{
    Accounts({{"taro", "pw1"}});
    slots.Occupy({0, 1, 3, 9});
    LogInOn(3, "taro", "pw1");

    // Only a read that filled the whole buffer says that more may be waiting.
    for (const std::string& message : {protocol::ChatFrame("taro", SJ("こんにちは")),
                                       protocol::LeaveNotice("taro")}) {
        slots.ClearRecords();
        slots.Script(3, {message});
        EXPECT_EQ(Receive(3), message.size() == protocol::kServerReadSize);
        EXPECT_EQ(slots.sends, (std::vector<std::pair<int, std::string>>{
                                   {0, message}, {1, message}, {3, message}, {9, message}}));
    }
}

TEST_F(SessionHandlerTest, DropsLinesNotFromTheNameLoggedInOnTheSlot)
{
    Accounts({{"taro", "pw1"}, {"jiro", "pw2"}});
    slots.Occupy({0, 1, 2, 3});
    LogInOn(0, "taro", "pw1");
    LogInOn(1, "jiro", "pw2");
    // Sets the login ID on the slot alone, past the store. Slot and name then agree, and only the
    // missing roster entry can stop the line.
    slots.SetLoginId(3, "ghost");
    const std::pair<int, std::string> cases[] = {
        {1, protocol::ChatFrame("taro", "hi")},   // logged in on another slot
        {2, protocol::ChatFrame("taro", "hi")},   // slot not logged in
        {0, protocol::ChatFrame("jiro", "hi")},   // not the slot's ID
        {3, protocol::ChatFrame("ghost", "hi")},  // not on the roster
        {2, protocol::ChatFrame("", "hi")},       // empty name on a slot without login
    };
    for (const auto& [nSlot, frame] : cases) {
        SCOPED_TRACE(nSlot);
        slots.ClearRecords();
        slots.Script(nSlot, {frame});
        Receive(nSlot);
        ExpectNothingHappened();
    }
}

TEST_F(SessionHandlerTest, RelaysTheLinesOfAnIdHoldingALongVowelMark)
{
    // In CP932 the long vowel mark is 81 5B and the full-width colon that IDs may not contain is
    // 81 46. They share their first byte, so the name has to be told from the text by whole
    // characters, or this ID would be cut short.
    const std::string id = SJ("ユーザー");
    slots.Occupy({0, 1});
    slots.Script(0, {kEntryRequest, id, "pw1"});
    Receive(0);
    ASSERT_EQ(slots.LoginId(0), id);

    slots.ClearRecords();
    const std::string frame = protocol::ChatFrame(id, SJ("やあ"));
    slots.Script(0, {frame});
    Receive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{frame});
    EXPECT_EQ(slots.SentTo(1), Sends{frame});
}

// --- Telling messages apart -----------------------------------------------

TEST_F(SessionHandlerTest, EntryWithAByteAfterItIsChat)
{
    slots.Occupy({0, 1});
    // The ID itself starts with the request's letters, so the line sent later does come from the
    // name on the slot. It is relayed only if the extra byte keeps it from being read as a
    // registration.
    slots.Script(0, {kEntryRequest, "ENTRYx", "pw1"});
    Receive(0);
    ASSERT_EQ(slots.LoginId(0), "ENTRYx");

    slots.ClearRecords();
    slots.Script(0, {"ENTRYx"});
    Receive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{"ENTRYx"});
    EXPECT_EQ(slots.SentTo(1), Sends{"ENTRYx"});
}

TEST_F(SessionHandlerTest, AFrameStartingWithUserStartsALogin)
{
    TaroLoggedInOnSlot0Of2();

    // The start of the message decides before the login of the slot does. It ends like a bare user
    // message with an unknown ID: no reply and a release, although taro was logged in there.
    slots.Script(0, {protocol::ChatFrame("USER:taro", "hi")});
    Receive(0);
    EXPECT_TRUE(slots.sends.empty());
    EXPECT_EQ(slots.releases, std::vector<int>{0});
}

TEST_F(SessionHandlerTest, AChatFrameAfterJudgeIsHandledAsChat)
{
    TaroLoggedInOnSlot0Of2();

    const std::string frame = protocol::ChatFrame("taro", "hi");
    // The request gets its OK, and what the next read brings is then judged afresh. The slot's
    // earlier login still holds, so the frame goes out.
    slots.Script(0, {kLoginRequest, frame});
    Receive(0);
    EXPECT_EQ(slots.SentTo(0), (Sends{kOk, frame}));
    EXPECT_EQ(slots.SentTo(1), Sends{frame});
}

TEST_F(SessionHandlerTest, AUserMessageArrivingLateStartsTheLoginOnItsOwn)
{
    Accounts({{"taro", "pw1"}});
    slots.Occupy({0});
    slots.Script(0, {kLoginRequest, kNothingYet, User("taro"), Password("pw1")});
    // The read after the pause finds nothing, which ends the exchange quietly. A registration in
    // the same place would answer NG and release the slot.
    Receive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{kOk});
    EXPECT_TRUE(slots.releases.empty());

    // The user message now opens a login without a request, which adds two OKs and the notice.
    Receive(0);
    EXPECT_EQ(slots.SentTo(0), (Sends{kOk, kOk, kOk, Notice("taro")}));
    EXPECT_EQ(slots.LoginId(0), "taro");
}

TEST_F(SessionHandlerTest, NotificationsWithNothingToReadDoNothing)
{
    slots.Occupy({0, 1});
    slots.Script(0, {kEntryRequest, "taro", "pw1"});
    Receive(0);
    slots.ClearRecords();

    Receive(0);  // its data was taken by the exchange
    Receive(1);  // nothing has arrived
    // A read that reports the peer's close does nothing either; releasing the slot is left to the
    // close notification.
    slots.PeerClosed(1);
    Receive(1);  // the peer closed
    slots.Script(5, {kEntryRequest});
    Receive(5);  // a free slot
    ExpectNothingHappened();
    // A free slot is not even read from, so the bytes are still there.
    EXPECT_EQ(slots.PendingArrivals(5), 1u);
}

// --- Connections that wait beside each other ------------------------------

TEST_F(SessionHandlerTest, TheGreetingLeavesAfterTheAcceptPauseWithHeldBroadcastsBehindIt)
{
    TaroLoggedInOnSlot0Of2();

    const std::string frame = protocol::ChatFrame("taro", "hi");
    const auto start = loop.Now();
    // From here until the pause ends slot 1 is waiting: its own input is not read, and broadcasts
    // to it are held back so that none overtakes the greeting.
    handler.OnSocketAccept(1);
    slots.Script(1, {kEntryRequest});
    EXPECT_FALSE(handler.OnSocketReceive(1));
    EXPECT_EQ(slots.PendingArrivals(1), 1u) << "a waiting connection's bytes stay in its socket";
    slots.Script(0, {frame});
    handler.OnSocketReceive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{frame});
    EXPECT_TRUE(slots.SentTo(1).empty());

    loop.RunAll();
    EXPECT_EQ(loop.Now() - start, kAcceptPause);
    EXPECT_EQ(slots.SentTo(1), (Sends{protocol::kGreeting, frame}));
    EXPECT_EQ(slots.log, Sends{kAccepted});
    // The request left in the socket had its notification turned away during the wait, so the
    // receive is posted once more. The flag is false because no close came in the meantime.
    EXPECT_EQ(slots.postedAgain, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(SessionHandlerTest, BroadcastsToAConnectionInItsExchangeFollowItsFinalReply)
{
    TaroLoggedInOnSlot0Of2();

    const std::string frame = protocol::ChatFrame("taro", "hi");
    slots.Script(1, {kEntryRequest, "jiro", "pw2"});
    const auto start = loop.Now();
    handler.OnSocketReceive(1);
    // One step reads jiro's ID, so the chat line below falls between that and the password.
    loop.RunNext();
    slots.Script(0, {frame});
    handler.OnSocketReceive(0);
    loop.RunAll();

    // Two pauses and nothing more: the hashing takes no time on this clock.
    EXPECT_EQ(loop.Now() - start, 2 * kFollowUpPause);
    // The client expects its replies in an unbroken row, so the held frame comes after the third
    // OK. It still comes before jiro's own notice, which was made later.
    EXPECT_EQ(slots.SentTo(1), (Sends{kOk, kOk, kOk, frame, Notice("jiro")}));
    EXPECT_EQ(slots.SentTo(0), (Sends{frame, Notice("jiro")}));
}

struct RaceCase {
    const char* what;
    const char* secondId;
    const char* secondPassword;
    Sends secondGets;
};

// Both pass their first steps before either stores: the clash shows only
// when the second is about to store, and it is refused there.
TEST(SessionHandlerRace, OfTwoRegistrationsForOneIdOrPasswordOnlyTheFirstWins)
{
    // All of them get two OKs, as nothing is stored yet when the ID and the password are first
    // checked. The loser's third reply is NG in place of OK.
    const RaceCase cases[] = {
        {"same ID", "taro", "pw2", {kOk, kOk, kNg}},
        {"same password", "jiro", "pw1", {kOk, kOk, kNg}},
        {"no clash", "jiro", "pw2", {kOk, kOk, kOk, Notice("taro"), Notice("jiro")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTempFolder folder;
        CAccountStore store(folder.Path(), kCheapCost);
        StartUp(store);
        CFakeSlots slots;
        CFakeLoop loop;
        CSessionHandler handler(slots, store, loop, slots.LogFn(), kAcceptPause, kFollowUpPause);
        slots.Occupy({0, 1});
        slots.Script(0, {kEntryRequest, "taro", "pw1"});
        slots.Script(1, {kEntryRequest, c.secondId, c.secondPassword});
        handler.OnSocketReceive(0);
        handler.OnSocketReceive(1);
        loop.RunAll();

        // The last expected message tells the outcome: NG for a refusal, a notice for a win.
        const bool bSecondWins = c.secondGets.back() != kNg;
        Sends firstGets{kOk, kOk, kOk, Notice("taro")};
        if (bSecondWins)
            firstGets.push_back(Notice(c.secondId));
        EXPECT_EQ(slots.SentTo(0), firstGets);
        EXPECT_EQ(slots.SentTo(1), c.secondGets);
        EXPECT_EQ(slots.releases, bSecondWins ? std::vector<int>{} : std::vector<int>{1});
        auto ids = folder.Lines("id.txt");
        EXPECT_EQ(ids[0], "taro");
        // After a refusal the second place in id.txt is there but empty, while login.txt has no
        // second line at all.
        EXPECT_EQ(ids[1], bSecondWins ? c.secondId : "");
        EXPECT_EQ(folder.Lines("login.txt").size(), bSecondWins ? 2u : 1u);
    }
}

// The close is set aside until the exchange has sent its last reply, as if
// it had come after it; then the slot's notifications are posted again.
TEST_F(SessionHandlerTest, ACloseDuringAPauseOrTheHashingWaitsForTheExchangeToEnd)
{
    // No step closes during the pause before the ID, one step during the pause before the
    // password, and two steps when the hashing is about to run.
    for (int nSteps = 0; nSteps < 3; ++nSteps) {
        SCOPED_TRACE(nSteps);
        const std::string id = "u" + std::to_string(nSteps);
        slots = CFakeSlots();
        slots.Occupy({0});
        slots.Script(0, {kEntryRequest, id, "pw" + id});
        handler.OnSocketReceive(0);
        for (int n = 0; n < nSteps; ++n)
            loop.RunNext();
        EXPECT_EQ(loop.IsJobNext(), nSteps == 2) << "the last step closes during the hashing";
        handler.OnSocketClose(0);
        EXPECT_TRUE(slots.releases.empty());
        loop.RunAll();

        EXPECT_EQ(slots.SentTo(0), (Sends{kOk, kOk, kOk, Notice(id)}));
        // The close is posted again just once, and with the flag set, so the slot is not released
        // until it is delivered a second time.
        EXPECT_EQ(slots.postedAgain, (std::vector<std::pair<int, bool>>{{0, true}}));
        EXPECT_TRUE(store.IsOnRoster(id));
        handler.OnSocketClose(0);
        EXPECT_EQ(slots.releases, std::vector<int>{0});
    }
}

TEST_F(SessionHandlerTest, FramesBehindAnExchangeAreRelayedBeforeItsSetAsideCloseReleasesIt)
{
    slots.Occupy({0, 1});
    slots.Script(0, {kEntryRequest, "taro", "pw1"});
    std::vector<std::string> frames;
    for (int k = 0; k < 12; ++k)
        frames.push_back(protocol::ChatFrame("taro", "line " + std::to_string(k)));
    // These arrive behind the exchange's three messages, and the exchange must not take them for
    // its own.
    slots.Script(0, std::vector<Arrival>(frames.begin(), frames.end()));
    slots.PeerClosed(0);
    handler.OnSocketReceive(0);
    handler.OnSocketClose(0);
    loop.RunAll();
    ASSERT_EQ(slots.postedAgain, (std::vector<std::pair<int, bool>>{{0, true}}));
    ASSERT_TRUE(slots.releases.empty());

    // The server posts the receive, then the close, as its sockets would.
    handler.OnSocketReceive(0);
    handler.OnSocketClose(0);
    // Slot 1 heard the registration announced first, as the records are not cleared in between.
    Sends expected{Notice("taro")};
    expected.insert(expected.end(), frames.begin(), frames.end());
    EXPECT_EQ(slots.SentTo(1), expected);
    EXPECT_EQ(slots.releases, std::vector<int>{0});
}

TEST(SessionHandlerShutdown, ExchangesDroppedWithTheLoopLeaveTheFilesAsTheyWere)
{
    CTempFolder folder;
    CAccountStore store(folder.Path(), kCheapCost);
    StartUp(store);
    CFakeSlots slots;
    // Held by pointer so that it can go before the handler does. The handler is then destroyed
    // after its loop.
    auto pLoop = std::make_unique<CFakeLoop>();
    CSessionHandler handler(slots, store, *pLoop, slots.LogFn(), kAcceptPause, kFollowUpPause);
    slots.Occupy({0, 1, 2});
    slots.Script(1, {kEntryRequest, "taro", "pw1"});
    slots.Script(2, {kEntryRequest, "jiro", "pw2"});
    handler.OnSocketReceive(1);
    handler.OnSocketReceive(2);
    // Stops with a hashing job next in line, so at least one registration has passed its checks
    // but has not been stored.
    while (!pLoop->IsJobNext())
        pLoop->RunNext();
    // Adds a connection that is still waiting for its greeting when the loop goes.
    handler.OnSocketAccept(0);
    const std::string database = folder.Bytes("DATE.ini");

    pLoop.reset();
    // An exchange writes to the files only at its very end, so dropping it part way needs no
    // undoing.
    EXPECT_EQ(folder.Bytes("DATE.ini"), database);
    EXPECT_EQ(folder.Bytes("login.txt"), "");
    EXPECT_EQ(slots.SentTo(0), Sends{}) << "no greeting after the loop has gone";
}

} // namespace
