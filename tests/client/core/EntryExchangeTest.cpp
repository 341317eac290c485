/*
 * Plays the registration exchange against a scripted connection, which hands out prepared replies
 * in order and records what is sent. RunEntryExchange sends the request, the ID and the password,
 * and goes on to the next when the last was answered ok. A failure at the request stops the
 * exchange without a box; a failure at the ID or the password is a refusal with a notice and a
 * field to focus. A completed registration also stores the ID through CEntryData, which the tests
 * read back from a temporary folder.
 */
#include "protocol/Cp932.h"
#include "client/core/EntryExchange.h"
#include "protocol/Protocol.h"
#include "ScriptedConnection.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

using Replies = std::vector<std::optional<std::string>>;
using Sent = std::vector<std::string>;

const std::string kEntry = protocol::kEntryRequest;
const std::string kOk = protocol::kOk;
const std::string kNg = protocol::kNg;
// As a reply this makes a receive fail; a list that simply runs out plays the server closing.
const std::optional<std::string> kFailedReceive = std::nullopt;

// One press of the button: what was typed, what the server replies in order, and what must have
// been sent and shown by the end.
struct EntryCase {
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

// The first five cases are refused before a byte is sent, although a connection is there. The
// limit is 18 bytes: id18 passes, id18 + "i" is 19 and gets the same notice as an ID that is
// taken. The relayed frame has "ok" as its chat text, yet it must not be mistaken for the server's
// answer, so the ID is never sent.
std::vector<EntryCase> EntryCases()
{
    const std::string id18(18, 'i'), pw18(18, 'p');
    return {
        {"empty ID", "", "pw", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Unchanged},
        {"both empty: the ID box only", "", "", true, {}, {}, EExchangeEnd::Refused,
         "ユーザーIDを入力して下さい。", EDialogField::Unchanged},
        {"empty password", "taro", "", true, {}, {}, EExchangeEnd::Refused,
         "Passwordを入力して下さい。", EDialogField::Unchanged},
        {"ID over 18 bytes", id18 + "i", "pw", true, {}, {}, EExchangeEnd::Refused,
         "IDが登録されませんでした", EDialogField::Id},
        {"password over 18 bytes", "taro", pw18 + "p", true, {}, {}, EExchangeEnd::Refused,
         "違うパスワードを入力して下さい", EDialogField::Password},
        {"no connection held", "taro", "pw", false, {}, {}, EExchangeEnd::Stopped, nullptr,
         EDialogField::Unchanged},
        {"request answered ng", "taro", "pw", true, {kNg}, {kEntry}, EExchangeEnd::Stopped,
         nullptr, EDialogField::Unchanged},
        {"request reply lost", "taro", "pw", true, {kFailedReceive}, {kEntry},
         EExchangeEnd::Stopped, nullptr, EDialogField::Unchanged},
        {"a relayed frame passed over, then the server closes", "taro", "pw", true,
         {protocol::ChatFrame("hanako", "ok")}, {kEntry}, EExchangeEnd::Stopped, nullptr,
         EDialogField::Unchanged},
        {"ID taken", "taro", "pw", true, {kOk, kNg}, {kEntry, "taro"}, EExchangeEnd::Refused,
         "IDが登録されませんでした", EDialogField::Id},
        {"closed after the ID", "taro", "pw", true, {kOk}, {kEntry, "taro"},
         EExchangeEnd::Refused, "IDが登録されませんでした", EDialogField::Id},
        {"password taken", "taro", "pw", true, {kOk, kOk, kNg}, {kEntry, "taro", "pw"},
         EExchangeEnd::Refused, "違うパスワードを入力して下さい", EDialogField::Password},
        {"closed after the password", "taro", "pw", true, {kOk, kOk}, {kEntry, "taro", "pw"},
         EExchangeEnd::Refused, "違うパスワードを入力して下さい", EDialogField::Password},
        {"registered", "taro", "pw", true, {kOk, kOk, kOk}, {kEntry, "taro", "pw"},
         EExchangeEnd::Completed, nullptr, EDialogField::Unchanged},
        {"registered at the longest ID and password", id18, pw18, true, {kOk, kOk, kOk},
         {kEntry, id18, pw18}, EExchangeEnd::Completed, nullptr, EDialogField::Unchanged},
        {"a full-width ID goes out as its own bytes", SJ("たろう"), "pw", true,
         {kOk, kOk, kOk}, {kEntry, SJ("たろう"), "pw"}, EExchangeEnd::Completed, nullptr,
         EDialogField::Unchanged},
    };
}

TEST(EntryExchange, EveryPathSendsItsBytesAndEndsAsTheDialogMustShow)
{
    for (const EntryCase& c : EntryCases()) {
        SCOPED_TRACE(c.title);
        CTempFolder folder;
        CEntryData entryData(folder.File("EntryData.txt"));
        ScriptedConnection connection(c.replies);

        // Without a connection the exchange gets nullptr; the scripted one then stays untouched,
        // and the checks on it expect empty lists.
        SExchangeResult result = RunEntryExchange(c.hasConnection ? &connection : nullptr,
                                                  c.id, c.password, entryData);

        EXPECT_EQ(connection.Sent(), c.sent);
        // Replies left over would mean that the exchange gave up before it had read what decides
        // the case.
        EXPECT_EQ(connection.UnreadReplies(), 0u);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.focus, c.focus);
        ASSERT_EQ(result.notice.has_value(), c.utf8Notice != nullptr);
        if (c.utf8Notice) {
            EXPECT_EQ(NoticeFor(*result.notice).text, SJ(c.utf8Notice));
        }
        bool completed = c.end == EExchangeEnd::Completed;
        // The folder is new for each case, so nullopt proves that a failed exchange wrote no file.
        EXPECT_EQ(entryData.Read(), completed ? std::optional(c.id) : std::nullopt);
        // Each receive asks for 256 bytes; cases that end before the first receive have nothing to
        // check here.
        for (int capacity : connection.Capacities())
            EXPECT_EQ(capacity, 256);
    }
}

TEST(EntryExchange, JoinNoticeBehindTheFinalOkIsHandedOn)
{
    CTempFolder folder;
    std::string notice = protocol::JoinNotice("taro");
    // The last ok and the notice arrive in a single receive. The exchange must split them and
    // return the rest, or the join notice would be lost to whoever reads the connection next.
    ScriptedConnection connection({kOk, kOk, kOk + notice});

    SExchangeResult result =
        RunEntryExchange(&connection, "taro", "pw", CEntryData(folder.File("EntryData.txt")));

    EXPECT_EQ(result.end, EExchangeEnd::Completed);
    EXPECT_EQ(result.trailing, notice);
}

TEST(EntryExchange, UnwritableCredentialsFileKeepsTheDialogOpen)
{
    CTempFolder folder;
    ScriptedConnection connection({kOk, kOk, kOk});

    SExchangeResult result = RunEntryExchange(
        &connection, "taro", "pw", CEntryData(folder.File("missing") / "EntryData.txt"));

    // The whole exchange has run by the time the file fails, so the server has already said ok to
    // the password; the result is a refusal all the same.
    EXPECT_EQ(connection.Sent(), (Sent{kEntry, "taro", "pw"}));
    EXPECT_EQ(result.end, EExchangeEnd::Refused);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(NoticeFor(*result.notice).text, SJ("ファイル 'EntryData.txt' が開けませんでした。\n"));
    EXPECT_EQ(NoticeFor(*result.notice).caption, SJ("エラー"));
    EXPECT_EQ(result.focus, EDialogField::Unchanged);
}

} // namespace
