/*
 * Checks the conversions between the program's CP932 strings and Qt's strings, for single lines,
 * several lines and characters CP932 lacks.
 */
#include "platform/ui/qt/ScreenText.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenText, JapaneseCrossesBothWaysUnchanged)
{
    std::string sjis = SJ("Kovaltのﾊﾞｰｼﾞｮﾝ情報 接続要求を受け取りました。～");
    QString screen = ToScreen(sjis);
    EXPECT_EQ(screen, QString::fromUtf8("Kovaltのﾊﾞｰｼﾞｮﾝ情報 接続要求を受け取りました。～"));
    EXPECT_EQ(FromScreen(screen), sjis);
}

TEST(ScreenText, WhatCp932CannotHoldBecomesAQuestionMark)
{
    // The emoji takes two QChars but must give one question mark. The literal is split because
    // "\x80b" would read as a longer hex escape.
    QString typed = QString::fromUtf8("a\xF0\x9F\x98\x80" "b\xE2\x82\xAC");  // emoji, euro sign
    EXPECT_EQ(FromScreen(typed), "a?b?");
    EXPECT_EQ(AsCp932Will(typed), QStringLiteral("a?b?"));
    EXPECT_EQ(AsCp932Will(QString::fromUtf8("日本語")), QString::fromUtf8("日本語"));
}

TEST(ScreenText, MultiLineTextsKeepCrLfOnTheProgramsSide)
{
    std::string sjis = SJ("一行目\r\n二行目\r\n");
    QString screen = ToScreenLines(sjis);
    EXPECT_EQ(screen, QString::fromUtf8("一行目\n二行目\n"));
    EXPECT_EQ(FromScreenLines(screen), sjis);
}

} // namespace
