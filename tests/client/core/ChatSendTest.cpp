/*
 * Checks how a chat line becomes a 500-byte frame or a refusal. ComposeChatFrame tests the login
 * first, then the text, then the name, and also the joined text, which is the name, a full-width
 * colon and the converted text. NoticeFor turns a refusal into the wording and caption of a box.
 * Lengths count CP932 bytes, not characters, and a refusal leaves the frame empty. The leave
 * notice takes another route and is sent without padding.
 */
#include "client/core/ChatSend.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "ScriptedConnection.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

std::string Bytes(std::size_t count) { return std::string(count, 'x'); }

// A speech style that makes every text longer.
std::string Lengthen(std::string_view text) { return std::string(text) + SJ("じゃよ"); }

struct SendCase {
    const char* title;
    bool loggedIn;
    std::string text;
    std::string name;
    TConverter convert;
    const char* utf8Refusal;  // nullptr: the frame goes out
    ESendFocus focus;
};

// The joined text may hold 499 bytes, which leaves one for the closing NUL: 479 + 2 for the colon
// + 18 = 499 passes, while 479 + 2 + 19 = 500 is refused as too long a text, though both parts
// pass alone. The length that counts is the one after the style: 475 + 2 + 18 = 495 would fit, but
// Lengthen adds 6 bytes and makes it 501.
std::vector<SendCase> Cases()
{
    return {
        {"not logged in", false, "hi", "taro", {}, "サーバーに接続していません。",
         ESendFocus::ConnectButton},
        {"not logged in comes before the lengths", false, Bytes(480), Bytes(30), {},
         "サーバーに接続していません。", ESendFocus::ConnectButton},
        {"479-byte text", true, Bytes(479), "taro", {}, nullptr, ESendFocus::Input},
        {"480-byte text", true, Bytes(480), "taro", {}, "文章は全角220字以下でお願いします。",
         ESendFocus::Input},
        {"text tested before name", true, Bytes(480), Bytes(30), {},
         "文章は全角220字以下でお願いします。", ESendFocus::Input},
        {"29-byte name", true, "hi", Bytes(29), {}, nullptr, ESendFocus::Input},
        {"30-byte name", true, "hi", Bytes(30), {}, "名前は全角15字以下でお願いします。",
         ESendFocus::Input},
        {"empty text", true, "", "taro", {}, nullptr, ESendFocus::Input},
        {"frame text of exactly 499 bytes", true, Bytes(479), Bytes(18), {}, nullptr,
         ESendFocus::Input},
        {"frame text of 500 bytes", true, Bytes(479), Bytes(19), {},
         "文章は全角220字以下でお願いします。", ESendFocus::Input},
        {"the style's text is sent", true, SJ("そうです"), "taro", Lengthen, nullptr,
         ESendFocus::Input},
        {"a style that lengthens past the frame", true, Bytes(475), Bytes(18), Lengthen,
         "文章は全角220字以下でお願いします。", ESendFocus::Input},
    };
}

TEST(ChatSend, ChecksInOrderThenBuildsTheWholeFrame)
{
    for (const SendCase& c : Cases()) {
        SCOPED_TRACE(c.title);
        SChatSend result = ComposeChatFrame(c.loggedIn, c.text, c.name, c.convert);

        EXPECT_EQ(result.focus, c.focus);
        // Ends the whole test on a mismatch, as the refusal is dereferenced next.
        ASSERT_EQ(result.refusal.has_value(), c.utf8Refusal != nullptr);
        if (c.utf8Refusal) {
            EXPECT_EQ(NoticeFor(*result.refusal).text, SJ(c.utf8Refusal));
            EXPECT_TRUE(result.frame.empty());
            continue;
        }
        // An empty converter stands for no style, so the text goes out as typed.
        std::string sent = c.convert ? c.convert(c.text) : c.text;
        ASSERT_EQ(result.frame.size(), 500u);
        EXPECT_EQ(protocol::TextOfMessage(result.frame), c.name + SJ("：") + sent);
        EXPECT_EQ(result.frame.back(), '\0');
    }
}

TEST(ChatSend, RefusalsCarryTheirCaptions)
{
    EXPECT_EQ(NoticeFor(ENotice::NotConnected).caption, SJ("接続エラー"));
    EXPECT_EQ(NoticeFor(ENotice::TextTooLong).caption, SJ("申し訳ありませんが…"));
    EXPECT_EQ(NoticeFor(ENotice::NameTooLong).caption, SJ("申し訳ありませんが…"));
}

TEST(ChatSend, LeaveNoticeGoesOutAsItsOwnBytes)
{
    ScriptedConnection connection;
    SendLeaveNotice(&connection, "NONE");
    ASSERT_EQ(connection.Sent().size(), 1u);
    EXPECT_EQ(connection.Sent()[0], "NONE" + SJ("：退室しました。"));
    // The 4 bytes of NONE and eight two-byte characters make 20.
    EXPECT_EQ(connection.Sent()[0].size(), 20u);
}

} // namespace
