// The texts of failed socket and file calls, by the codes of our own that
// every backend translates its system's into: the same Japanese on each.
#include "platform/net/SocketError.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

namespace {

using namespace socket_error;

TEST(SystemErrorText, CodesTheProgramsMeetReadAsOnAJapaneseDesktop)
{
    struct Case {
        int nCode;
        const char* text;
    };
    const Case cases[] = {
        {kRefused, "接続を拒否されました"},
        {kTimedOut, "接続がタイムアウトしました"},
        {kHostUnreachable, "ホストへの経路がありません"},
        {kNetworkUnreachable, "ネットワークに届きません"},
        {kReset, "接続が相手からリセットされました"},
        {kAddressInUse, "アドレスは既に使用中です"},
        {kAccessDenied, "許可がありません"},
        {kTooManyFiles, "ファイルを開きすぎです"},
        {kNoBuffers, "利用可能な空きバッファがありません"},
        {kDiskFull, "デバイスに空き領域がありません"},
        {kNoSuchFile, "そのようなファイルやディレクトリはありません"},
        {kHostNotFound, "名前またはサービスが不明です"},
        {kTryAgain, "名前解決に一時的に失敗しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(GetSocketErrorText(c.nCode), SJ(c.text));
    }
}

// A code without Japanese words of its own is worded by the system it
// stands for; the user never reads our code's number.
TEST(SystemErrorText, EveryCodeOfOursHasAText)
{
    for (int nCode = kLowest; nCode < 0; ++nCode) {
        SCOPED_TRACE(nCode);
        const std::string text = GetSocketErrorText(nCode);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(std::to_string(nCode)), std::string::npos) << text;
        EXPECT_NE(text.back(), '\n');
    }
}

} // namespace
