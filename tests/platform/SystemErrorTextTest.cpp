// The texts of failed socket and file calls: Japanese for the codes the
// programs meet, the system's own for any other.
#include "platform/net/detail/SocketCalls.h"
#include "platform/net/SocketError.h"
#include "platform/net/posix/SystemErrorText.h"
#include "protocol/Cp932.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <netdb.h>

namespace {

TEST(SystemErrorText, CodesTheProgramsMeetReadAsOnAJapaneseDesktop)
{
    struct Case {
        int nCode;
        const char* text;
    };
    const Case cases[] = {
        {ECONNREFUSED, "接続を拒否されました"},
        {ETIMEDOUT, "接続がタイムアウトしました"},
        {EHOSTUNREACH, "ホストへの経路がありません"},
        {ENETUNREACH, "ネットワークに届きません"},
        {EADDRINUSE, "アドレスは既に使用中です"},
        {EACCES, "許可がありません"},
        {EMFILE, "ファイルを開きすぎです"},
        {ENOSPC, "デバイスに空き領域がありません"},
        {sys::kResolveErrorBase - EAI_NONAME, "名前またはサービスが不明です"},
        {sys::kResolveErrorBase - EAI_AGAIN, "名前解決に一時的に失敗しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(SystemErrorText(c.nCode), SJ(c.text));
        EXPECT_EQ(GetSocketErrorText(c.nCode), SJ(c.text)) << "the socket layer says the same";
    }
}

TEST(SystemErrorText, AnyOtherCodeGetsTheSystemsOwnText)
{
    char buffer[256];
    EXPECT_EQ(SystemErrorText(EDOM), strerror_r(EDOM, buffer, sizeof buffer));
    EXPECT_EQ(SystemErrorText(sys::kResolveErrorBase - EAI_SERVICE), gai_strerror(EAI_SERVICE));
    EXPECT_FALSE(SystemErrorText(9999).empty()) << "even a code nobody knows has a text";
}

} // namespace
