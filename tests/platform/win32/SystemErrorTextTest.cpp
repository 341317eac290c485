// The texts of failed socket and file calls on Windows: the same Japanese
// as the Linux build's for the same situations, the system's own for any
// other code.
#include "platform/net/SocketError.h"
#include "protocol/Cp932.h"

#include <winsock2.h>

#include <gtest/gtest.h>

namespace {

TEST(SystemErrorText, CodesTheProgramsMeetReadAsOnLinux)
{
    struct Case {
        int nCode;
        const char* text;
    };
    const Case cases[] = {
        {WSAECONNREFUSED, "接続を拒否されました"},
        {WSAETIMEDOUT, "接続がタイムアウトしました"},
        {WSAEHOSTUNREACH, "ホストへの経路がありません"},
        {WSAEADDRINUSE, "アドレスは既に使用中です"},
        {WSAHOST_NOT_FOUND, "名前またはサービスが不明です"},
        {ERROR_ACCESS_DENIED, "許可がありません"},
        {ERROR_DISK_FULL, "デバイスに空き領域がありません"},
        {ERROR_FILE_NOT_FOUND, "そのようなファイルやディレクトリはありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(GetSocketErrorText(c.nCode), SJ(c.text));
    }
}

TEST(SystemErrorText, AnyOtherCodeGetsTheSystemsOwnText)
{
    const std::string text = GetSocketErrorText(ERROR_INVALID_FUNCTION);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n') << "no line break of the system's message table";
    EXPECT_FALSE(GetSocketErrorText(999999).empty()) << "even a code nobody knows has a text";
}

} // namespace
