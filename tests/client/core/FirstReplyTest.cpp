// The server relays chat lines and notices to every connection, so they may
// come in front of the first "ok" of an exchange; the exchange still goes
// through, however the reads cut them.
#include "client/core/Exchange.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "ScriptedConnection.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace client;

namespace {

using Replies = std::vector<std::optional<std::string>>;
using Sent = std::vector<std::string>;

const std::string kOk = protocol::kOk;

std::string Frame(const char* name, const char* utf8Text)
{
    return protocol::ChatFrame(name, SJ(utf8Text));
}

struct AheadCase {
    const char* title;
    std::string ahead;
};

std::vector<AheadCase> AheadCases()
{
    const std::string frame = Frame("hanako", "こんにちは");
    const std::string join = protocol::JoinNotice("jiro");
    const std::string leave = protocol::LeaveNotice("saburo");
    return {
        {"a chat frame", frame},
        {"a join notice", join},
        {"a chat frame and a join notice", frame + join},
        {"a leave notice", leave},
        {"a leave notice, a frame and a join notice", leave + frame + join},
        {"a frame and a leave notice", frame + leave},
        {"a frame with a 499-byte text", protocol::ChatFrame(std::string(18, 'n'), std::string(479, 'x'))},
        {"a frame whose text reads like a join notice", Frame("t", "abさんが入室しました。")},
        {"a frame whose text starts like a leave notice", Frame("hanako", "退室しました。また明日")},
        {"a frame from a name starting with ok", Frame("okada", "やあ")},
        {"five frames", frame + frame + frame + frame + frame},
    };
}

// Runs an exchange that goes through, with each case's messages in front of
// the first "ok" and the stream cut once, at every place in turn.
void ExpectCompletedWhereverCut(const std::function<SExchangeResult(IWaitingConnection&)>& run,
                                const Sent& sent)
{
    for (const AheadCase& c : AheadCases()) {
        SCOPED_TRACE(c.title);
        const std::string first = c.ahead + kOk;
        for (std::size_t cut = 1; cut < first.size(); ++cut) {
            // Bytes that are "ok" so far are the reply, for nothing follows it;
            // a name that starts with those letters is then cut off.
            if (first.substr(0, cut) == kOk)
                continue;
            ScriptedConnection connection(
                {first.substr(0, cut), first.substr(cut), kOk, kOk + protocol::JoinNotice("taro")});
            SExchangeResult result = run(connection);
            ASSERT_EQ(result.end, EExchangeEnd::Completed) << "cut at " << cut;
            EXPECT_EQ(connection.Sent(), sent);
            EXPECT_EQ(result.trailing, protocol::JoinNotice("taro"));
        }
    }
}

TEST(FirstReply, RelayedMessagesAheadOfTheFirstOkStillGiveARegistration)
{
    CTempFolder folder;
    CEntryData entryData(folder.File("EntryData.txt"));
    ExpectCompletedWhereverCut(
        [&](IWaitingConnection& connection) {
            return RunEntryExchange(&connection, "taro", "pw", entryData);
        },
        {protocol::kEntryRequest, "taro", "pw"});
}

TEST(FirstReply, RelayedMessagesAheadOfTheFirstOkStillGiveALogin)
{
    ExpectCompletedWhereverCut(
        [](IWaitingConnection& connection) { return RunLoginExchange(&connection, "taro", "pw"); },
        {protocol::kLoginRequest, "USER:taro", "PASSWORD:pw"});
}

// Only whole relayed messages are passed over: what follows them is the
// reply, and a reply other than "ok" still stops the exchange.
TEST(FirstReply, WhatFollowsTheRelayedMessagesIsTheReply)
{
    const std::string frame = Frame("hanako", "こんにちは");
    const std::string join = protocol::JoinNotice("jiro");
    struct StopCase {
        const char* title;
        Replies replies;
    };
    const std::vector<StopCase> cases = {
        {"a frame, then ng", {frame + protocol::kNg}},
        {"a join notice, then the server closes", {join}},
        {"half a frame, then the server closes", {frame.substr(0, 300)}},
        {"a frame, then a failed read", {frame, std::nullopt}},
        {"a frame, then bytes that are no message", {frame + std::string("xyz\0\0", 5)}},
        {"a frame whose padding holds other bytes", {frame.substr(0, 100) + "ok" + frame.substr(102)}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedConnection connection(c.replies);
        SExchangeResult result = RunLoginExchange(&connection, "taro", "pw");
        EXPECT_EQ(result.end, EExchangeEnd::Stopped);
        EXPECT_EQ(connection.Sent(), (Sent{protocol::kLoginRequest}));
    }
}

} // namespace
