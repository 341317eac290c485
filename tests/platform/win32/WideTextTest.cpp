// CP932 to and from the UTF-16 of Windows' calls, by the programs' own table.
#include "platform/net/win32/WideText.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(WideText, JapaneseCrossesBothWaysUnchanged)
{
    // Half-width kana, the wave dash CP932 holds as U+FF5E, an NEC circled
    // digit, the yen-less backslash and the line breaks of an edit.
    const std::string sjis = SJ("Kovaltのﾊﾞｰｼﾞｮﾝ情報 接続要求を受け取りました。～①\\\r\n");
    const std::wstring wide = WideFromCp932(sjis);
    EXPECT_EQ(wide, L"Kovaltのﾊﾞｰｼﾞｮﾝ情報 接続要求を受け取りました。\uFF5E\u2460\\\r\n");
    EXPECT_EQ(Cp932FromWide(wide), sjis);
}

TEST(WideText, WhatCp932CannotHoldBecomesOneQuestionMark)
{
    struct Case {
        std::wstring wide;
        std::string sjis;
    };
    const Case cases[] = {
        {L"a\U0001F600b", "a?b"},  // a surrogate pair, one character
        {L"a\xD800" L"b", "a?b"},  // a lone surrogate
        {L"\u20AC", "?"},          // the euro sign
        {L"caf\u00E9", "caf?"},    // no look-alike stands in
        {L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sjis);
        EXPECT_EQ(Cp932FromWide(c.wide), c.sjis);
    }
}

TEST(WideText, BytesThatAreNoCp932BecomeTheReplacementCharacter)
{
    EXPECT_EQ(WideFromCp932("a\x81"), L"a\uFFFD") << "a lead byte without its trail";
    EXPECT_EQ(WideFromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), L"日本");
}

} // namespace
