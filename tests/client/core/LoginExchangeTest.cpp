/*
 * Runs the login exchange against scripted server replies and checks what was sent, how the
 * exchange ended and what the dialog must show. The exchange has three steps, the request, the
 * user message and the password message, and goes on only after an "ok" to each. Where the replies
 * break off decides the outcome: at the request it stops without a box, later it is refused with
 * the focus on the field concerned.
 */
#include "protocol/Cp932.h"
#include "client/core/LoginExchange.h"
#include "protocol/Protocol.h"
#include "ScriptedConnection.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

using Replies = std::vector<std::optional<std::string>>;
using Sent = std::vector<std::string>;

const std::string kJudge = protocol::kLoginRequest;
const std::string kOk = protocol::kOk;
const std::string kNg = protocol::kNg;

// One row: what the user typed, what the server answers, and the messages and result that must
// follow.
struct LoginCase {
    const char* title;
    std::string id;
    std::string password;
    bool hasConnection;
    Replies replies;
    // One entry per message in the order sent; empty when the input is refused before anything
    // goes out.
    Sent sent;
    EExchangeEnd end;
    const char* utf8Notice;  // nullptr: no box
    EDialogField focus;
};

// The ID is checked before the password, so with both empty only the ID box appears. The limit is
// 18 bytes: 19 are refused, while a password of exactly 18 goes through in the last row.
std::vector<LoginCase> LoginCases()
{
    const std::string id18(18, 'i'), pw18(18, 'p');
    return {
        {"empty ID", "", "pw", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Id},
        {"both empty: the ID box only", "", "", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Id},
        {"empty password", "taro", "", true, {}, {}, EExchangeEnd::Refused,
         "Passwordを入力して下さい。", EDialogField::Password},
        {"ID over 18 bytes", id18 + "i", "pw", true, {}, {}, EExchangeEnd::Refused,
         "IDが無効です。", EDialogField::Id},
        {"password over 18 bytes", "taro", pw18 + "p", true, {}, {}, EExchangeEnd::Refused,
         "パスワードが無効です。", EDialogField::Password},
        {"no connection held", "taro", "pw", false, {}, {}, EExchangeEnd::Stopped, nullptr,
         EDialogField::Unchanged},
        {"request not answered ok", "taro", "pw", true, {kNg}, {kJudge},
         EExchangeEnd::Stopped, nullptr, EDialogField::Unchanged},
        {"unknown ID: the server closes", "taro", "pw", true, {kOk},
         {kJudge, "USER:taro"}, EExchangeEnd::Refused, "IDが無効です。", EDialogField::Id},
        {"wrong password: the server closes", "taro", "pw", true, {kOk, kOk},
         {kJudge, "USER:taro", "PASSWORD:pw"}, EExchangeEnd::Refused, "パスワードが無効です。",
         EDialogField::Password},
        {"password reply lost", "taro", "pw", true, {kOk, kOk, std::nullopt},
         {kJudge, "USER:taro", "PASSWORD:pw"}, EExchangeEnd::Refused, "パスワードが無効です。",
         EDialogField::Password},
        {"logged in", "taro", "pw", true, {kOk, kOk, kOk},
         {kJudge, "USER:taro", "PASSWORD:pw"}, EExchangeEnd::Completed, nullptr,
         EDialogField::Unchanged},
        {"user message has the ID's length whatever the password", "a", pw18, true,
         {kOk, kOk, kOk}, {kJudge, "USER:a", "PASSWORD:" + pw18}, EExchangeEnd::Completed,
         nullptr, EDialogField::Unchanged},
    };
}

TEST(LoginExchange, EveryPathSendsItsBytesAndEndsAsTheDialogMustShow)
{
    for (const LoginCase& c : LoginCases()) {
        SCOPED_TRACE(c.title);
        ScriptedConnection connection(c.replies);

        // With no connection held the exchange gets nullptr; the scripted one stays unused and its
        // record of sends empty.
        SExchangeResult result =
            RunLoginExchange(c.hasConnection ? &connection : nullptr, c.id, c.password);

        EXPECT_EQ(connection.Sent(), c.sent);
        // The exchange must have read the whole script, not ended early with the expected result.
        EXPECT_EQ(connection.UnreadReplies(), 0u);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.focus, c.focus);
        // This has to be an ASSERT, as the notice is dereferenced below.
        ASSERT_EQ(result.notice.has_value(), c.utf8Notice != nullptr);
        if (c.utf8Notice) {
            EXPECT_EQ(NoticeFor(*result.notice).text, SJ(c.utf8Notice));
        }
        EXPECT_EQ(result.trailing, "");
    }
}

TEST(LoginExchange, OnlyTheFinalOkMayCarryBytesBehindIt)
{
    std::string notice = protocol::JoinNotice("taro");

    // A join notice may arrive in the same read as the final "ok"; it is handed on as trailing
    // bytes so that it is not lost.
    ScriptedConnection first({kOk, kOk, kOk + notice});
    SExchangeResult done = RunLoginExchange(&first, "taro", "pw");
    EXPECT_EQ(done.end, EExchangeEnd::Completed);
    EXPECT_EQ(done.trailing, notice);

    // Here the extra bytes follow the answer to the user message. That reply is then no plain
    // "ok", so it counts as a refusal of the ID.
    ScriptedConnection early({kOk, kOk + notice});
    SExchangeResult refused = RunLoginExchange(&early, "taro", "pw");
    EXPECT_EQ(refused.end, EExchangeEnd::Refused);
    EXPECT_EQ(refused.focus, EDialogField::Id);
}

} // namespace
