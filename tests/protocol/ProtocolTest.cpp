#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>

using namespace protocol;

namespace {

struct SRequestCase {
    const char* what;
    std::string sent;
    std::string wire;  // what a peer of any build reads
    std::string text;  // what the receiver compares
};

// Each terminated message as the other side reads it: the same text whether
// the read holds it alone or the next message came behind it.
TEST(Protocol, TerminatedMessagesReadAsTheirWordAloneOrWithMoreBehind)
{
    const SRequestCase cases[] = {
        {"greeting", kGreeting, std::string("Hello\0\0", 7), kGreetingText},
        {"registration request", kEntryRequest, std::string("ENTRY\0", 6), kEntryText},
        {"login request", kLoginRequest, std::string("JUDGE\0", 6), kLoginText},
    };
    const std::string behind = UserMessage("taro");
    for (const SRequestCase& c : cases) {
        EXPECT_EQ(c.sent, c.wire) << c.what;
        EXPECT_EQ(TextOfMessage(c.sent), c.text) << c.what;
        EXPECT_EQ(TextOfMessage(c.sent + behind), c.text) << c.what;
    }
}

// The server takes the ID from a user message's sixth byte and the password
// from a password message's tenth, whatever bytes they hold.
TEST(Protocol, UserAndPasswordMessagesCarryTheirValueWhereTheServerTakesIt)
{
    const std::string values[] = {"taro", "pw", SJ("ユーザー：名"), "a:b", std::string(18, 'x')};
    for (const std::string& value : values) {
        const std::string user = TextOfMessage(UserMessage(value));
        EXPECT_EQ(user.substr(0, 5), "USER:") << value;
        EXPECT_EQ(user.substr(5), value);
        const std::string password = TextOfMessage(PasswordMessage(value));
        EXPECT_EQ(password.substr(0, 9), "PASSWORD:") << value;
        EXPECT_EQ(password.substr(9), value);
    }
}

TEST(Protocol, TextOfMessageStopsAtFirstNulOrEnd)
{
    EXPECT_EQ(TextOfMessage(std::string("Hello\0\0ok", 9)), "Hello");
    EXPECT_EQ(TextOfMessage(std::string("ok")), "ok");
    EXPECT_EQ(TextOfMessage(std::string("\0ok", 3)), "");
    EXPECT_EQ(TextOfMessage(std::string(500, 'x')).size(), 500u);
}

struct NameCase {
    const char* utf8Text;
    const char* utf8Name;
};

TEST(Protocol, DisplayNameIsTextBeforeFirstSeparatorOnABoundary)
{
    const NameCase cases[] = {
        {"taro：こんにちは", "taro"},
        {"taro", "taro"},
        {"ユーザー：やあ", "ユーザー"},   // "ー" starts with 0x81 but is no separator
        {"あ、い。：x：y", "あ、い。"},
        {"：only", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayName(SJ(c.utf8Text)), SJ(c.utf8Name)) << c.utf8Text;
}

TEST(Protocol, JoinNoticeIsFiftyBytesWithIdThenSuffixThenNuls)
{
    std::string notice = JoinNotice("taro");
    ASSERT_EQ(notice.size(), kJoinNoticeSize);
    EXPECT_EQ(TextOfMessage(notice), "taro" + SJ("さんが入室しました。"));
    EXPECT_EQ(notice.find_first_not_of('\0', 24), std::string::npos);
    EXPECT_NO_THROW(JoinNotice(std::string(29, 'a')));
    EXPECT_THROW(JoinNotice(std::string(30, 'a')), std::length_error);
}

TEST(Protocol, ChatFrameIsFiveHundredBytesAndKeepsOneNul)
{
    std::string frame = ChatFrame("taro", SJ("やあ"));
    ASSERT_EQ(frame.size(), kChatFrameSize);
    EXPECT_EQ(TextOfMessage(frame), "taro" + SJ("：やあ"));

    std::string longest(kMaxFrameText - 6, 'x');
    EXPECT_TRUE(FrameFits("name", longest));
    EXPECT_EQ(ChatFrame("name", longest).back(), '\0');
    EXPECT_FALSE(FrameFits("name", longest + "x"));
    EXPECT_THROW(ChatFrame("name", longest + "x"), std::length_error);
}

TEST(Protocol, LeaveNoticeHasItsOwnLengthAndNoTerminator)
{
    std::string notice = LeaveNotice("taro");
    EXPECT_EQ(notice.size(), 4u + 16u);
    EXPECT_EQ(notice, "taro" + SJ("：退室しました。"));
    EXPECT_EQ(DisplayName(notice), "taro");
}

} // namespace
