// Sockets inside a modal loop of the system's own (MessageBoxW here; a menu
// and the window's move loop run theirs alike), which polls none of them:
// bytes still arrive, and what a handler sends later still goes out, while
// the box is up.
#include "EventWait.h"
#include "../SocketTestKit.h"
#include "platform/net/Timer.h"
#include "platform/net/detail/EventLoop.h"

#include <windows.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr const wchar_t* kCaption = L"SystemModalLoopTest";

HWND Box() { return FindWindowW(nullptr, kCaption); }

using SystemModalLoop = ConnectedPair;

} // namespace

TEST_F(SystemModalLoop, AMessageBoxInAHandlerKeepsTheSocketsServed)
{
    std::string strServerGot;
    std::string strClientGot;
    bool bBoxWasUp = false;
    server.onReceive = [&] {
        server.ReadInto(strServerGot);
        server.SendLater("pong", 4);
    };
    client.onReceive = [&] {
        client.ReadInto(strClientGot);
        bBoxWasUp = Box() != nullptr;
        EndDialog(Box(), IDOK);
    };
    CTimer ping([&] { client.Send("ping", 4); });
    CTimer giveUp([&] { EndDialog(Box(), IDCANCEL); });
    int nAnswer = 0;
    loop::Post([&] {
        ping.StartOnce(100ms);
        giveUp.StartOnce(5s);
        nAnswer = MessageBoxW(nullptr, L"", kCaption, MB_OK);
    });
    ASSERT_TRUE(WaitUntil([&] { return nAnswer != 0; }, 10000));
    EXPECT_EQ(nAnswer, IDOK);
    EXPECT_TRUE(bBoxWasUp);
    EXPECT_EQ(strServerGot, "ping");
    EXPECT_EQ(strClientGot, "pong");
}
