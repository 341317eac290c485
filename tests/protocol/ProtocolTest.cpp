#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>

using namespace protocol;

namespace {

TEST(Protocol, FixedMessagesHaveTheirExactBytes)
{
    EXPECT_EQ(kGreeting, std::string("Hello\0\0", 7));
    EXPECT_EQ(kEntryRequest, std::string("ENTRY\0", 6));
    EXPECT_EQ(kLoginRequest, std::string("JUDGE\0", 6));
    EXPECT_EQ(UserMessage("taro"), "USER:taro");
    EXPECT_EQ(PasswordMessage("pw"), "PASSWORD:pw");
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
