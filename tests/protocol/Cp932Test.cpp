#include "protocol/Cp932.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b)
        s.push_back(static_cast<char>(c));
    return s;
}

TEST(Cp932, PinsTheBytesTheProtocolDependsOn)
{
    EXPECT_EQ(SJ("さんが入室しました。").size(), 20u);
    EXPECT_EQ(SJ("：退室しました。").size(), 16u);
    EXPECT_EQ(SJ("："), Bytes({0x81, 0x46}));
    EXPECT_EQ(SJ("ー"), Bytes({0x81, 0x5B}));
    EXPECT_EQ(SJ("～"), Bytes({0x81, 0x60}));
    EXPECT_EQ(SJ("→"), Bytes({0x81, 0xA8}));
}

TEST(Cp932, HalfWidthKatakanaIsOneByteEach)
{
    EXPECT_EQ(SJ("ｿｹｯﾄ"), Bytes({0xBF, 0xB9, 0xAF, 0xC4}));
}

TEST(Cp932, RoundTripsJapaneseText)
{
    const std::string utf8 = "接続要求を受け取りました。ABC～";
    EXPECT_EQ(cp932::ToUtf8(SJ(utf8)), utf8);
}

TEST(Cp932, UnrepresentableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(cp932::FromUtf8("a\xF0\x9F\x98\x80" "b"), "a?b");
}

TEST(Cp932, FindOnBoundaryNeverMatchesFromASecondByte)
{
    // "ア" is 0x83 0x41: its second byte is 'A' but must not match.
    EXPECT_EQ(cp932::FindOnBoundary(SJ("ア"), "A"), std::string::npos);
    EXPECT_EQ(cp932::FindOnBoundary(SJ("アA"), "A"), 2u);
    EXPECT_EQ(cp932::FindOnBoundary("ABC", ""), std::string::npos);
    // "ー：" is 0x81 0x5B 0x81 0x46; the separator is found at 2, not inside "ー".
    EXPECT_EQ(cp932::FindOnBoundary(SJ("ー："), SJ("：")), 2u);
}

} // namespace
