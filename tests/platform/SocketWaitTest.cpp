// Waiting calls: nested dispatch, replies taken by the waiting receive, and
// waits ended by a close or by the socket's end.
#include "EventWait.h"
#include "FreePort.h"
#include "platform/net/SocketError.h"
#include "platform/net/Timer.h"
#include "protocol/Cp932.h"
#include "SocketTestKit.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Calls from the loop at set times, while a call of the test waits.
class CLater {
public:
    // Gives each call a one-shot timer of its own, which fires only while an event loop runs. A
    // test that plans a call and then blocks in Receive or Send thus gets it inside that wait.
    void In(int ms, std::function<void()> fn)
    {
        auto& pTimer = m_timers.emplace_back(std::make_unique<CTimer>(std::move(fn), CTimer::EPrecision::Precise));
        pTimer->StartOnce(std::chrono::milliseconds(ms));
    }

private:
    // The timers have to outlive In, or they would be gone before they fire.
    std::vector<std::unique_ptr<CTimer>> m_timers;
};

class SocketWait : public ConnectedPair {
protected:
    // As a member of the derived fixture it is destroyed before the sockets of ConnectedPair, so
    // no planned call can reach them afterwards.
    CLater later;
};

TEST_F(SocketWait, WaitingReceiveTakesTheReplyAndNoDataNotificationFollows)
{
    // The delay makes sure that Receive is already waiting when the reply arrives.
    later.In(50, [&] { server.Send("ok", 2); });
    char reply[256] = {};
    EXPECT_EQ(client.Receive(reply, sizeof reply), 2);
    // The zero-filled array ends the two received bytes as a string.
    EXPECT_STREQ(reply, "ok");
    RunEventsFor(100);
    EXPECT_EQ(client.Count("receive"), 0);
}

TEST_F(SocketWait, CloseDuringAWaitEndsItWithZeroAndStillReachesOnClose)
{
    later.In(50, [&] { server.Close(); });
    char reply[256] = {};
    EXPECT_EQ(client.Receive(reply, sizeof reply), 0);
    EXPECT_EQ(client.Count("close"), 0) << "the close is told after the wait, not during it";
    ASSERT_TRUE(WaitUntil([&] { return client.Count("close") == 1; }));
    RunEventsFor(100);
    EXPECT_EQ(client.Count("close"), 1);
}

TEST_F(SocketWait, ClosingTheSocketFromAnotherHandlerEndsTheWait)
{
    // A close on our own side ends the wait with -1 and an error code, unlike the 0 that a close
    // by the peer gives.
    later.In(50, [&] { client.Close(); });
    char reply[256] = {};
    EXPECT_EQ(client.Receive(reply, sizeof reply), -1);
    EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kInterrupted);
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(SocketWait, DestroyingTheSocketFromAnotherHandlerEndsTheWait)
{
    auto pOwned = std::make_unique<WaitingPeer>();
    AsyncPeer accepted;
    ASSERT_TRUE(ConnectPair(listener, *pOwned, accepted));
    // pOwned is empty once the timer has run, so the call goes through a plain pointer. The object
    // is destroyed while its Receive is still on the stack, which means Receive must not touch
    // members after the wait.
    WaitingPeer* pSocket = pOwned.get();
    later.In(50, [&] { pOwned.reset(); });
    char reply[256] = {};
    EXPECT_EQ(pSocket->Receive(reply, sizeof reply), -1);
    EXPECT_EQ(pOwned, nullptr);
    EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kInterrupted);
}

TEST_F(SocketWait, OtherSocketsAreServedWhileOneWaits)
{
    WaitingPeer other;
    AsyncPeer otherServer;
    ASSERT_TRUE(ConnectPair(listener, other, otherServer));
    std::string seen;
    otherServer.onReceive = [&] { otherServer.ReadInto(seen); };
    // "hi" is due at 20 ms and the awaited reply at 80 ms. No loop runs after Receive returns, so
    // seen can only have been filled during the wait.
    later.In(20, [&] { other.Send("hi", 2); });
    later.In(80, [&] { server.Send("ok", 2); });
    char reply[256] = {};
    EXPECT_EQ(client.Receive(reply, sizeof reply), 2);
    EXPECT_EQ(seen, "hi") << "the other connection's data was handled during the wait";
}

// 16 MiB is more than the loopback buffers hold, so the send can only end
// when the reader, running on this same thread, drains them meanwhile.
TEST_F(SocketWait, WaitingSendHandsOverEveryByteWhileTheLoopRuns)
{
    std::string payload(16 << 20, '\0');
    // A period of 251 does not divide the usual buffer sizes. A lost block of 65536 bytes would
    // shift the pattern by 25 and show in the comparison.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i % 251);
    std::string received;
    server.onReceive = [&] { server.ReadInto(received); };
    EXPECT_EQ(client.Send(payload.data(), static_cast<int>(payload.size())),
              static_cast<int>(payload.size()));
    // Send may return while the last bytes are still in the system's buffers, so the reader gets
    // time to fetch them.
    ASSERT_TRUE(WaitUntil([&] { return received.size() == payload.size(); }));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both 16 MiB strings.
    EXPECT_TRUE(received == payload);
}

TEST(SocketConnect, ReachesAHostByName)
{
    Listener listener;
    ASSERT_TRUE(listener.Start());
    WaitingPeer client;
    ASSERT_TRUE(client.Create());
    // Nobody accepts here: the system completes the connection for a listening socket by itself.
    EXPECT_TRUE(client.Connect("localhost", listener.nPort));
}

TEST(SocketConnect, FailuresLeaveTheErrorCodeAndItsText)
{
    // Nothing listens on this port, so loopback refuses the connection.
    const int nClosedPort = FreePort();

    WaitingPeer refused;
    ASSERT_TRUE(refused.Create());
    EXPECT_FALSE(refused.Connect("127.0.0.1", nClosedPort));
    EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kRefused);
    EXPECT_EQ(GetSocketErrorText(socket_error::kRefused), SJ("接続を拒否されました"));

    WaitingPeer unknown;
    ASSERT_TRUE(unknown.Create());
    // The .invalid domain is reserved and never resolves. The code for that can differ between
    // systems, so the test asks only that it has a text and is not the refusal.
    EXPECT_FALSE(unknown.Connect("no-such-host.invalid", 3000));
    int nCode = CAsyncSocket::GetLastError();
    EXPECT_NE(nCode, socket_error::kRefused);
    EXPECT_NE(GetSocketErrorText(nCode), GetSocketErrorText(socket_error::kRefused));
    EXPECT_FALSE(GetSocketErrorText(nCode).empty());
}

TEST(SocketConnect, CallsOnASocketThatIsNotConnectedFail)
{
    WaitingPeer idle;
    ASSERT_TRUE(idle.Create());
    char c;
    // Both calls must fail at once, although this kind of socket otherwise waits; a Receive that
    // waited here would have no peer to end it.
    EXPECT_EQ(idle.Send("x", 1), -1);
    EXPECT_EQ(idle.Receive(&c, 1), -1);
    EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kNotConnected);
    RunEventsFor(50);
    EXPECT_TRUE(idle.events.empty()) << "an unconnected socket reports nothing";
}

} // namespace
