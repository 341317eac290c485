/*
 * Drives the session handler through registration, login and chat without a network. A test
 * scripts what each read on a fake slot will return, calls OnSocketReceive, and then compares the
 * recorded sends, releases and log lines, often with the account store as well. One call can carry
 * a whole exchange, taking several scripted arrivals in turn. Slots must be occupied before they
 * can take part, and records pile up until they are cleared or the fake is replaced. The store
 * keeps its state across the cases of a test, so the order of steps decides which login counts as
 * the first.
 */
#include "FakeSlots.h"
#include "ProfileFile.h"
#include "Protocol.h"
#include "SessionHandler.h"
#include "TempFolder.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using Result = CAccountStore::LookUpResult;
using Sends = std::vector<std::string>;
using protocol::kEntryRequest;
using protocol::kLoginRequest;
using protocol::kNg;
using protocol::kOk;

// The handler logs in Shift-JIS, so the expected texts are converted before they are compared byte
// for byte.
const std::string kConnected = SJ("接続が完了しました。");
const std::string kDisconnected = SJ("切断されました。");

std::string User(const std::string& id) { return protocol::UserMessage(id); }
std::string Password(const std::string& pw) { return protocol::PasswordMessage(pw); }
std::string Notice(const std::string& id) { return protocol::JoinNotice(id); }

class SessionHandlerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the store already has its folder when the
    // start-up steps are applied to it.
    SessionHandlerTest() { StartUp(store); }

    // Accounts made straight in the store, then a server restart, so the
    // next login of each is its first.
    void Accounts(std::initializer_list<std::pair<std::string, std::string>> accounts)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the restart below
        // is then skipped.
        for (const auto& [id, pw] : accounts)
            ASSERT_TRUE(Register(store, id, pw));
        StartUp(store);
    }

    // Needs an occupied slot and an existing account. The three arrivals are consumed by a single
    // call, and the login ID on the slot is the proof of success, since a refused login sends no
    // failure reply.
    void LogInOn(int nSlot, const std::string& id, const std::string& pw)
    {
        slots.Script(nSlot, {kLoginRequest, User(id), Password(pw)});
        EXPECT_FALSE(handler.OnSocketReceive(nSlot)) << "an exchange never asks for another read";
        ASSERT_EQ(slots.LoginId(nSlot), id);
    }

    // Covers all three kinds of record, so leftovers from earlier steps must be cleared before the
    // call under test.
    void ExpectNothingHappened()
    {
        EXPECT_TRUE(slots.sends.empty());
        EXPECT_TRUE(slots.releases.empty());
        EXPECT_TRUE(slots.log.empty());
    }

    // The order of these members matters: the store is built from the folder's path, and the
    // handler from the slots and the store. Tests reset the slots by assigning a new value, which
    // keeps the object the handler was given in place.
    CTempFolder folder;
    CAccountStore store{folder.Path(), kCheapCost};
    CFakeSlots slots;
    CSessionHandler handler{slots, store, slots.LogFn(), std::chrono::milliseconds(0)};
};

// --- Registration ---------------------------------------------------------

TEST_F(SessionHandlerTest, RegistrationRepliesStoresAndAnnouncesToEveryOccupiedSlot)
{
    // The third request has an explicit length of 9 because a plain literal would end at the NUL.
    // It must still count as ENTRY: whatever follows the NUL is ignored.
    const std::string requests[] = {kEntryRequest, "ENTRY", std::string("ENTRY\0xyz", 9)};
    int n = 0;
    for (const auto& request : requests) {
        SCOPED_TRACE(n);
        const std::string id = "user" + std::to_string(n++);
        slots = CFakeSlots();
        slots.Occupy({0, 1, 3});
        slots.Script(0, {request, id, "pw" + id});
        handler.OnSocketReceive(0);

        // The three OKs answer the request, the ID and the password. The notice comes after them
        // and goes to the sender too; slot 2 is left free, so the occupied numbers have a gap.
        EXPECT_EQ(slots.SentTo(0), (Sends{kOk, kOk, kOk, Notice(id)}));
        EXPECT_EQ(slots.SentTo(1), Sends{Notice(id)});
        EXPECT_EQ(slots.SentTo(3), Sends{Notice(id)});
        EXPECT_EQ(slots.log, Sends{kConnected});
        EXPECT_TRUE(slots.releases.empty());
        EXPECT_EQ(slots.LoginId(0), id);
        EXPECT_TRUE(store.IsOnRoster(id));
        // Registering also uses up the first login: the look-up already reports a later one,
        // although the user never logged in separately.
        EXPECT_EQ(store.LookUpUser(id), Result::LaterLogin);
    }
    // Accounts are numbered from 0 in the order they registered: user0, user1, then user2 under
    // key 2.
    EXPECT_EQ(CProfileFile(folder.Path() / "DATE.ini").Read("ID", "2"), "user2");
}

// One row of a refusal table: the arrivals are handed out one per read, and the replies are
// everything slot 0 may be sent, in order. Registrations and logins share it.
struct RefusalCase {
    const char* what;
    std::vector<Arrival> arrivals;
    Sends replies;
};

TEST_F(SessionHandlerTest, RefusedRegistrationsAnswerNgReleaseAndStoreNothing)
{
    Accounts({{"taro", "pw1"}});
    // The number of OKs shows how far each exchange got: one means the ID was refused, two the
    // password. Passwords must be unique as well, so jiro cannot take taro's pw1. A kNothingYet
    // makes that read come back empty, and the refusal follows even though the missing text is
    // scripted right behind it.
    const RefusalCase cases[] = {
        {"taken ID", {kEntryRequest, "taro"}, {kOk, kNg}},
        {"taken password", {kEntryRequest, "jiro", "pw1"}, {kOk, kOk, kNg}},
        {"ID not arrived", {kEntryRequest, kNothingYet, "jiro"}, {kOk, kNg}},
        {"ID with separator", {kEntryRequest, SJ("jiro：x")}, {kOk, kNg}},
        {"ID too long", {kEntryRequest, std::string(19, 'j')}, {kOk, kNg}},
        {"password not arrived", {kEntryRequest, "jiro", kNothingYet, "pw2"}, {kOk, kOk, kNg}},
        {"password too long", {kEntryRequest, "jiro", std::string(19, 'p')}, {kOk, kOk, kNg}},
    };
    // Taken after taro is stored, so comparing the bytes after each case shows that a refusal
    // leaves the file untouched, not merely free of a new account.
    const std::string database = folder.Bytes("DATE.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slots = CFakeSlots();
        slots.Occupy({0, 1});
        slots.Script(0, c.arrivals);
        handler.OnSocketReceive(0);

        EXPECT_EQ(slots.SentTo(0), c.replies);
        EXPECT_TRUE(slots.SentTo(1).empty());
        EXPECT_EQ(slots.releases, std::vector<int>{0});
        EXPECT_EQ(slots.log, Sends{kDisconnected});
        EXPECT_EQ(folder.Bytes("DATE.ini"), database);
    }
}

// --- Login ----------------------------------------------------------------

struct LoginCase {
    // The password message is given as raw bytes because the cases vary its nine-byte prefix.
    const char* what;
    bool bRequest;
    std::string passwordMessage;
};

TEST_F(SessionHandlerTest, FirstLoginRepliesAndAnnouncesWithOrWithoutRequest)
{
    Accounts({{"taro", "pw1"}});
    // The prefix of a password message is skipped by length, not by content. In the last row four
    // two-byte characters and "!" make 8 + 1 = 9 bytes, which leaves pw1; counting characters
    // instead of bytes would cut into the password.
    const LoginCase cases[] = {
        {"after JUDGE", true, Password("pw1")},
        {"bare user message", false, Password("pw1")},
        {"other nine bytes", true, "xxxxxxxxxpw1"},
        {"nine Shift-JIS bytes", false, SJ("あいうえ") + "!pw1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this restart only the first case would be a first login, and the later ones
        // would get no notice.
        StartUp(store);
        slots = CFakeSlots();
        slots.Occupy({0, 1});
        if (c.bRequest)
            slots.Script(0, {kLoginRequest});
        slots.Script(0, {User("taro"), c.passwordMessage});
        handler.OnSocketReceive(0);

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
    // Unlike a refused registration, a failed login gets no NG: the OKs already sent simply stop
    // and the slot is released. An unknown ID fails before its own OK, so without a request
    // nothing is sent at all.
    const RefusalCase cases[] = {
        {"unknown ID", {kLoginRequest, User("nobody")}, {kOk}},
        {"unknown ID, no request", {User("nobody")}, {}},
        {"wrong password", {kLoginRequest, User("taro"), Password("pw2")}, {kOk, kOk}},
        {"password not arrived", {User("taro"), kNothingYet, Password("pw1")}, {kOk}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slots = CFakeSlots();
        slots.Occupy({0, 1});
        slots.Script(0, c.arrivals);
        handler.OnSocketReceive(0);

        EXPECT_EQ(slots.SentTo(0), c.replies);
        EXPECT_TRUE(slots.SentTo(1).empty());
        EXPECT_EQ(slots.releases, std::vector<int>{0});
        EXPECT_EQ(slots.log, Sends{kDisconnected});
        EXPECT_FALSE(store.IsOnRoster("taro"));
    }
    // The ID got past the look-up, so it stays accepted.
    EXPECT_EQ(store.LookUpUser("taro"), Result::LaterLogin);
}

TEST_F(SessionHandlerTest, OnlyTheFirstLoginOfARunIsAnnounced)
{
    Accounts({{"taro", "pw1"}, {"jiro", "pw2"}});
    slots.Occupy({0, 1, 2});
    LogInOn(0, "taro", "pw1");
    slots.ClearRecords();

    LogInOn(1, "taro", "pw1");
    EXPECT_EQ(slots.sends, (std::vector<std::pair<int, std::string>>{{1, kOk}, {1, kOk}, {1, kOk}}));
    EXPECT_TRUE(slots.log.empty());

    slots.ClearRecords();
    // The right ID with a wrong password spends jiro's first login. The successful one after it
    // therefore gets its three OKs but no notice.
    slots.Script(2, {kLoginRequest, User("jiro"), Password("pw1")});
    handler.OnSocketReceive(2);
    ASSERT_EQ(slots.releases, std::vector<int>{2});
    // The refused login released the slot, so it has to be occupied again before jiro can retry.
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
    // The sender sits in the middle of the occupied slots, and the numbers have gaps: the relay
    // must go upwards through them, skip the free ones and include the sender.
    slots.Occupy({0, 1, 3, 9});
    LogInOn(3, "taro", "pw1");

    // Only a read that filled the whole buffer says that more may be waiting.
    for (const std::string& message : {protocol::ChatFrame("taro", SJ("こんにちは")),
                                       protocol::LeaveNotice("taro")}) {
        slots.ClearRecords();
        slots.Script(3, {message});
        EXPECT_EQ(handler.OnSocketReceive(3), message.size() == protocol::kServerReadSize);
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
    // Sets the login ID on the slot without going through the store, so the name matches the slot
    // and only the roster check can drop the line.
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
        handler.OnSocketReceive(nSlot);
        ExpectNothingHappened();
    }
}

TEST_F(SessionHandlerTest, RelaysTheLinesOfAnIdHoldingALongVowelMark)
{
    // In Shift-JIS the mark ー is 81 5B and the full-width colon, which IDs may not hold, is 81 46.
    // Looking for single bytes of the colon would cut this name at the shared 81.
    const std::string id = SJ("ユーザー");
    slots.Occupy({0, 1});
    slots.Script(0, {kEntryRequest, id, "pw1"});
    handler.OnSocketReceive(0);
    ASSERT_EQ(slots.LoginId(0), id);

    slots.ClearRecords();
    const std::string frame = protocol::ChatFrame(id, SJ("やあ"));
    slots.Script(0, {frame});
    handler.OnSocketReceive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{frame});
    EXPECT_EQ(slots.SentTo(1), Sends{frame});
}

// --- Telling messages apart -----------------------------------------------

TEST_F(SessionHandlerTest, EntryWithAByteAfterItIsChat)
{
    slots.Occupy({0, 1});
    // The ID is chosen to equal the later line. With no separator in it, the whole line serves as
    // the sender's name and passes the check against the slot's login.
    slots.Script(0, {kEntryRequest, "ENTRYx", "pw1"});
    handler.OnSocketReceive(0);
    ASSERT_EQ(slots.LoginId(0), "ENTRYx");

    slots.ClearRecords();
    slots.Script(0, {"ENTRYx"});
    handler.OnSocketReceive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{"ENTRYx"});
    EXPECT_EQ(slots.SentTo(1), Sends{"ENTRYx"});
}

TEST_F(SessionHandlerTest, AFrameStartingWithUserStartsALogin)
{
    Accounts({{"taro", "pw1"}});
    slots.Occupy({0, 1});
    LogInOn(0, "taro", "pw1");
    slots.ClearRecords();

    // The opening bytes decide before the sender check does, even on a slot already logged in. The
    // ID taken from this frame is unknown, so the slot is released with no reply and nothing is
    // relayed.
    slots.Script(0, {protocol::ChatFrame("USER:taro", "hi")});
    handler.OnSocketReceive(0);
    EXPECT_TRUE(slots.sends.empty());
    EXPECT_EQ(slots.releases, std::vector<int>{0});
}

TEST_F(SessionHandlerTest, AChatFrameAfterJudgeIsHandledAsChat)
{
    Accounts({{"taro", "pw1"}});
    slots.Occupy({0, 1});
    LogInOn(0, "taro", "pw1");
    slots.ClearRecords();

    const std::string frame = protocol::ChatFrame("taro", "hi");
    // JUDGE is answered at once, and the next read is then judged afresh. A chat frame there is
    // relayed instead of failing the login.
    slots.Script(0, {kLoginRequest, frame});
    handler.OnSocketReceive(0);
    EXPECT_EQ(slots.SentTo(0), (Sends{kOk, frame}));
    EXPECT_EQ(slots.SentTo(1), Sends{frame});
}

TEST_F(SessionHandlerTest, AUserMessageArrivingLateStartsTheLoginOnItsOwn)
{
    Accounts({{"taro", "pw1"}});
    slots.Occupy({0});
    // A gap after JUDGE ends the call without a release, whereas a gap after ENTRY refuses the
    // registration. The second call starts from the bare user message and adds two OKs to the one
    // already recorded.
    slots.Script(0, {kLoginRequest, kNothingYet, User("taro"), Password("pw1")});
    handler.OnSocketReceive(0);
    EXPECT_EQ(slots.SentTo(0), Sends{kOk});
    EXPECT_TRUE(slots.releases.empty());

    handler.OnSocketReceive(0);
    EXPECT_EQ(slots.SentTo(0), (Sends{kOk, kOk, kOk, Notice("taro")}));
    EXPECT_EQ(slots.LoginId(0), "taro");
}

TEST_F(SessionHandlerTest, NotificationsWithNothingToReadDoNothing)
{
    slots.Occupy({0, 1});
    slots.Script(0, {kEntryRequest, "taro", "pw1"});
    handler.OnSocketReceive(0);
    slots.ClearRecords();

    handler.OnSocketReceive(0);  // its data was taken by the exchange
    handler.OnSocketReceive(1);  // nothing has arrived
    slots.PeerClosed(1);
    handler.OnSocketReceive(1);  // the peer closed
    slots.Script(5, {kEntryRequest});
    handler.OnSocketReceive(5);  // a free slot
    ExpectNothingHappened();
    // The scripted request is still waiting, so a free slot is turned away before anything is read
    // from it.
    EXPECT_EQ(slots.PendingArrivals(5), 1u);
}

} // namespace
