// The registration and the login exchange, case by case: the bytes each
// sends, and how each press of the dialog's button ends.
#include "client/core/Exchange.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "ScriptedConnection.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

using Replies = std::vector<std::optional<std::string>>;
using Sent = std::vector<std::string>;

// The two exchanges open with different requests. After that the registration sends the bare ID
// and password, while the login puts USER: and PASSWORD: in front of them.
const std::string kEntry = protocol::kEntryRequest;
const std::string kJudge = protocol::kLoginRequest;
const std::string kOk = protocol::kOk;
const std::string kNg = protocol::kNg;
// Scripts a receive that fails, as opposed to a reply list that runs out, which plays the server
// closing. The exchanges end the same way on both.
const std::optional<std::string> kFailedReceive = std::nullopt;

enum class EExchange { Entry, Login };

// The two tables share many titles, so a failure's trace needs this to tell which exchange it came
// from.
const char* NameOf(EExchange exchange)
{
    return exchange == EExchange::Entry ? "registration" : "login";
}

// Gives both exchanges one signature so that a single loop can drive them. The login takes no
// entryData, so for it that argument goes unused.
SExchangeResult RunExchange(EExchange exchange, IWaitingConnection* connection, std::string_view id,
                    std::string_view password, const CEntryData& entryData)
{
    if (exchange == EExchange::Entry)
        return RunEntryExchange(connection, id, password, entryData);
    return RunLoginExchange(connection, id, password);
}

// One press of the button. The replies are handed out in order, one for each receive, and sent
// lists the exact messages expected, so an empty list also demands that nothing went out. With
// hasConnection false the exchange is given nullptr.
struct SExchangeCase {
    EExchange exchange;
    const char* title;
    std::string id;
    std::string password;
    bool hasConnection;
    Replies replies;
    Sent sent;
    EExchangeEnd end;
    const char* utf8Notice;  // nullptr: no box
    EDialogField focus;
};

// Registration. The fields are tested in a fixed order before anything is sent: empty ID, empty
// password, ID length, password length. A 19-byte ID with an empty password therefore asks for the
// password, not for another ID. The empty-field boxes leave the focus unchanged, unlike those of
// the login. A field that is too long gets the same box and focus as one the server turned down.
std::vector<SExchangeCase> EntryCases()
{
    const EExchange entry = EExchange::Entry;
    // 18 bytes is the longest that passes; one more character makes the 19 that is refused without
    // asking the server.
    const std::string id18(18, 'i'), pw18(18, 'p');
    return {
        {entry, "empty ID", "", "pw", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Unchanged},
        {entry, "both empty: the ID box only", "", "", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Unchanged},
        {entry, "empty password", "taro", "", true, {}, {}, EExchangeEnd::Refused,
         "Passwordを入力して下さい。", EDialogField::Unchanged},
        {entry, "ID over 18 bytes", id18 + "i", "pw", true, {}, {}, EExchangeEnd::Refused,
         "IDが登録されませんでした", EDialogField::Id},
        {entry, "ID over 18 bytes, empty password: the empty field first", id18 + "i", "",
         true, {}, {}, EExchangeEnd::Refused, "Passwordを入力して下さい。",
         EDialogField::Unchanged},
        {entry, "password over 18 bytes", "taro", pw18 + "p", true, {}, {},
         EExchangeEnd::Refused, "違うパスワードを入力して下さい", EDialogField::Password},
        {entry, "no connection held", "taro", "pw", false, {}, {}, EExchangeEnd::Stopped,
         nullptr, EDialogField::Unchanged},
        {entry, "request answered ng", "taro", "pw", true, {kNg}, {kEntry},
         EExchangeEnd::Stopped, nullptr, EDialogField::Unchanged},
        {entry, "request reply lost", "taro", "pw", true, {kFailedReceive}, {kEntry},
         EExchangeEnd::Stopped, nullptr, EDialogField::Unchanged},
        {entry, "a relayed frame passed over, then the server closes", "taro", "pw", true,
         {protocol::ChatFrame("hanako", "ok")}, {kEntry}, EExchangeEnd::Stopped, nullptr,
         EDialogField::Unchanged},
        {entry, "ID taken", "taro", "pw", true, {kOk, kNg}, {kEntry, "taro"},
         EExchangeEnd::Refused, "IDが登録されませんでした", EDialogField::Id},
        {entry, "closed after the ID", "taro", "pw", true, {kOk}, {kEntry, "taro"},
         EExchangeEnd::Refused, "IDが登録されませんでした", EDialogField::Id},
        {entry, "password taken", "taro", "pw", true, {kOk, kOk, kNg}, {kEntry, "taro", "pw"},
         EExchangeEnd::Refused, "違うパスワードを入力して下さい", EDialogField::Password},
        {entry, "closed after the password", "taro", "pw", true, {kOk, kOk},
         {kEntry, "taro", "pw"}, EExchangeEnd::Refused, "違うパスワードを入力して下さい",
         EDialogField::Password},
        {entry, "registered", "taro", "pw", true, {kOk, kOk, kOk}, {kEntry, "taro", "pw"},
         EExchangeEnd::Completed, nullptr, EDialogField::Unchanged},
        {entry, "registered at the longest ID and password", id18, pw18, true,
         {kOk, kOk, kOk}, {kEntry, id18, pw18}, EExchangeEnd::Completed, nullptr,
         EDialogField::Unchanged},
        {entry, "a full-width ID goes out as its own bytes", SJ("たろう"), "pw", true,
         {kOk, kOk, kOk}, {kEntry, SJ("たろう"), "pw"}, EExchangeEnd::Completed, nullptr,
         EDialogField::Unchanged},
    };
}

// Login. The tests before sending follow the registration's order, but here an empty field also
// gets the focus. How many oks came before the end decides the outcome: none stops without a box,
// one blames the ID, two blame the password, and three complete the login. A close or a lost reply
// after the password is thus reported as a wrong password. The last case pairs a one-byte ID with
// an 18-byte password: the user message must be the 6 bytes of USER:a, with no length borrowed
// from the password.
std::vector<SExchangeCase> LoginCases()
{
    const EExchange login = EExchange::Login;
    const std::string id18(18, 'i'), pw18(18, 'p');
    return {
        {login, "empty ID", "", "pw", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Id},
        {login, "both empty: the ID box only", "", "", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Id},
        {login, "empty password", "taro", "", true, {}, {}, EExchangeEnd::Refused,
         "Passwordを入力して下さい。", EDialogField::Password},
        {login, "ID over 18 bytes", id18 + "i", "pw", true, {}, {}, EExchangeEnd::Refused,
         "IDが無効です。", EDialogField::Id},
        {login, "ID over 18 bytes, empty password: the empty field first", id18 + "i", "",
         true, {}, {}, EExchangeEnd::Refused, "Passwordを入力して下さい。",
         EDialogField::Password},
        {login, "password over 18 bytes", "taro", pw18 + "p", true, {}, {},
         EExchangeEnd::Refused, "パスワードが無効です。", EDialogField::Password},
        {login, "no connection held", "taro", "pw", false, {}, {}, EExchangeEnd::Stopped,
         nullptr, EDialogField::Unchanged},
        {login, "request not answered ok", "taro", "pw", true, {kNg}, {kJudge},
         EExchangeEnd::Stopped, nullptr, EDialogField::Unchanged},
        {login, "unknown ID: the server closes", "taro", "pw", true, {kOk},
         {kJudge, "USER:taro"}, EExchangeEnd::Refused, "IDが無効です。", EDialogField::Id},
        {login, "wrong password: the server closes", "taro", "pw", true, {kOk, kOk},
         {kJudge, "USER:taro", "PASSWORD:pw"}, EExchangeEnd::Refused, "パスワードが無効です。",
         EDialogField::Password},
        {login, "password reply lost", "taro", "pw", true, {kOk, kOk, kFailedReceive},
         {kJudge, "USER:taro", "PASSWORD:pw"}, EExchangeEnd::Refused, "パスワードが無効です。",
         EDialogField::Password},
        {login, "logged in", "taro", "pw", true, {kOk, kOk, kOk},
         {kJudge, "USER:taro", "PASSWORD:pw"}, EExchangeEnd::Completed, nullptr,
         EDialogField::Unchanged},
        {login, "user message has the ID's length whatever the password", "a", pw18, true,
         {kOk, kOk, kOk}, {kJudge, "USER:a", "PASSWORD:" + pw18}, EExchangeEnd::Completed,
         nullptr, EDialogField::Unchanged},
    };
}

TEST(Exchange, EveryPathSendsItsBytesAndEndsAsTheDialogMustShow)
{
    std::vector<SExchangeCase> cases = EntryCases();
    // The loop keeps the temporary table alive until it ends, so its cases can be moved out rather
    // than copied.
    for (SExchangeCase& c : LoginCases())
        cases.push_back(std::move(c));
    for (const SExchangeCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.exchange)) + ": " + c.title);
        // A folder shared between cases would keep the ID of an earlier registration, and the
        // check that a failed one leaves no file would then fail.
        CTempFolder folder;
        CEntryData entryData(folder.File("EntryData.txt"));
        ScriptedConnection connection(c.replies);

        // The connection is built even when it is not passed on, so the same checks hold for that
        // case: nothing sent and nothing read.
        SExchangeResult result = RunExchange(
            c.exchange, c.hasConnection ? &connection : nullptr, c.id, c.password, entryData);

        EXPECT_EQ(connection.Sent(), c.sent);
        // Catches an exchange that ends the right way too early, for example one that stops at the
        // relayed chat frame for the wrong reason without reading it.
        EXPECT_EQ(connection.UnreadReplies(), 0u);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.focus, c.focus);
        // No reply in the tables has bytes behind its ok, so anything here would be part of a
        // reply handed on by mistake.
        EXPECT_EQ(result.trailing, "");
        // Has to be fatal: the notice is dereferenced next.
        ASSERT_EQ(result.notice.has_value(), c.utf8Notice != nullptr);
        if (c.utf8Notice) {
            EXPECT_EQ(NoticeFor(*result.notice).text, SJ(c.utf8Notice));
        }
        // Left out for the login, which is never handed the file.
        if (c.exchange == EExchange::Entry) {
            bool completed = c.end == EExchangeEnd::Completed;
            EXPECT_EQ(entryData.Read(), completed ? std::optional(c.id) : std::nullopt);
        }
        for (int capacity : connection.Capacities())
            EXPECT_EQ(capacity, 256);
    }
}

// Runs both exchanges with a join notice stuck to an ok, once in the last place and once in the
// middle. At the end, the server may already be relaying to the new member, so the extra bytes are
// kept. Before that, a reply with more behind it is not an ok.
TEST(Exchange, OnlyTheFinalOkMayCarryBytesBehindIt)
{
    const std::string notice = protocol::JoinNotice("taro");
    for (EExchange exchange : {EExchange::Entry, EExchange::Login}) {
        SCOPED_TRACE(NameOf(exchange));
        CTempFolder folder;
        CEntryData entryData(folder.File("EntryData.txt"));

        // The third reply completes the exchange, and what follows its ok comes back byte for byte
        // in trailing.
        ScriptedConnection last({kOk, kOk, kOk + notice});
        SExchangeResult done = RunExchange(exchange, &last, "taro", "pw", entryData);
        EXPECT_EQ(done.end, EExchangeEnd::Completed);
        EXPECT_EQ(done.trailing, notice);

        // The first ok answers the request, so the second reply belongs to the ID. It is not
        // accepted, no further reply follows, and the exchange ends as a refusal with the focus on
        // the ID.
        ScriptedConnection early({kOk, kOk + notice});
        SExchangeResult refused = RunExchange(exchange, &early, "taro", "pw", entryData);
        EXPECT_EQ(refused.end, EExchangeEnd::Refused);
        EXPECT_EQ(refused.focus, EDialogField::Id);
    }
}

// The folder does not exist, so storing the ID fails after the server has accepted it. The outcome
// must be Refused, not Completed, with a box that names the file.
TEST(Exchange, UnwritableCredentialsFileKeepsTheRegistrationOpen)
{
    CTempFolder folder;
    ScriptedConnection connection({kOk, kOk, kOk});

    SExchangeResult result = RunEntryExchange(
        &connection, "taro", "pw", CEntryData(folder.File("missing") / "EntryData.txt"));

    // All three messages went out, which shows that the failure came from the file and not from
    // the exchange.
    EXPECT_EQ(connection.Sent(), (Sent{kEntry, "taro", "pw"}));
    EXPECT_EQ(result.end, EExchangeEnd::Refused);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(NoticeFor(*result.notice).text, SJ("ファイル 'EntryData.txt' が開けませんでした。\n"));
    EXPECT_EQ(NoticeFor(*result.notice).caption, SJ("エラー"));
    // Neither field is at fault, so the focus stays where it was.
    EXPECT_EQ(result.focus, EDialogField::Unchanged);
}

} // namespace
