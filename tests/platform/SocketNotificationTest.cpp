// Notification rules of the sockets on loopback pairs.
#include "EventWait.h"
#include "RawSocketCalls.h"
#include "platform/net/PostedMessages.h"
#include "platform/net/SocketError.h"
#include "SocketTestKit.h"

#include <gtest/gtest.h>

namespace {

using SocketNotification = ConnectedPair;

TEST_F(SocketNotification, DataNotificationStaysQuietUntilAReceiveRearmsIt)
{
    ASSERT_EQ(client.Send("abc", 3), 3);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("receive") == 1; }));
    // All three bytes are still unread during this pause, so a notification that repeats while
    // data is waiting would raise the count above 1.
    RunEventsFor(100);
    EXPECT_EQ(server.Count("receive"), 1) << "a handler that does not read must not cause a storm";

    // Taking one byte of three leaves "bc" behind; the receive re-arms the notification, which
    // finds them and brings the count to 2.
    char c = 0;
    ASSERT_EQ(server.Receive(&c, 1), 1);
    EXPECT_EQ(c, 'a');
    ASSERT_TRUE(WaitUntil([&] { return server.Count("receive") == 2; }))
        << "bytes left behind by a receive raise another notification";

    char rest[10] = {};
    // Asking for ten bytes gives the two that are there. The socket is now empty, so this
    // re-arming must stay without effect.
    ASSERT_EQ(server.Receive(rest, sizeof rest), 2);
    EXPECT_EQ(std::string(rest, 2), "bc");
    RunEventsFor(100);
    EXPECT_EQ(server.Count("receive"), 2) << "nothing left, nothing to notify";
}

TEST_F(SocketNotification, NonWaitingReceiveWithNothingWaitingFails)
{
    char c = 0;
    // The server side is a CAsyncSocket, which fails at once here; the same call on the waiting
    // client would run the loop until something came.
    EXPECT_EQ(server.Receive(&c, 1), -1);
    EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kWouldBlock);
}

// The server's way: the notification posts a message, and the message's
// handler reads one chunk later. Every byte arrives, the close comes last
// and only once, whether the peer closed or only shut down its sending.
TEST_F(SocketNotification, CloseComesOnceAfterTheDataBeforeIt)
{
    for (bool bShutDownOnly : {false, true}) {
        SCOPED_TRACE(bShutDownOnly ? "shut down" : "close");
        // Each round needs its own sockets, since the first ends with a closed connection and the
        // recorded events must start empty.
        Listener l;
        WaitingPeer peer;
        AsyncPeer conn;
        ASSERT_TRUE(l.Start());
        ASSERT_TRUE(ConnectPair(l, peer, conn));
        std::string received;
        // One byte per message makes the count exact: "xyz" takes three receives, the first two
        // leave bytes that raise another notification, and the close may come only after the
        // third.
        CMessageQueue queue([&](UINT, WPARAM, LPARAM) {
            char c;
            if (conn.Receive(&c, 1) == 1)
                received += c;
        });
        conn.onReceive = [&] { queue.Post(1226, 0, 0); };

        ASSERT_EQ(peer.Send("xyz", 3), 3);
        if (bShutDownOnly)
            ASSERT_TRUE(peer.ShutDown());
        else
            peer.Close();
        ASSERT_TRUE(WaitUntil([&] { return conn.Count("close") == 1; }));
        RunEventsFor(100);
        EXPECT_EQ(received, "xyz");
        EXPECT_EQ(conn.events, (std::vector<std::string>{"receive", "receive", "receive", "close"}));
        // nCloseError starts at -1, so 0 shows that OnClose ran and reported an orderly end.
        EXPECT_EQ(conn.nCloseError, 0);
    }
}

TEST_F(SocketNotification, ConnectionPendingIsNotifiedOncePerAccept)
{
    // The fixture's own connection has already brought nAccepts to 1. Two more clients raise it
    // only to 2, because the next notification waits for an Accept. Taking a gives 3 for the
    // client still pending, and taking b leaves none to announce.
    WaitingPeer second, third;
    ASSERT_TRUE(second.Create() && second.Connect("127.0.0.1", listener.nPort));
    ASSERT_TRUE(third.Create() && third.Connect("127.0.0.1", listener.nPort));
    ASSERT_TRUE(WaitUntil([&] { return listener.socket.nAccepts == 2; }));
    RunEventsFor(100);
    EXPECT_EQ(listener.socket.nAccepts, 2) << "one notification for the first client's pair, one now";

    AsyncPeer a, b;
    ASSERT_TRUE(listener.socket.Accept(a));
    ASSERT_TRUE(WaitUntil([&] { return listener.socket.nAccepts == 3; }));
    ASSERT_TRUE(listener.socket.Accept(b));
    RunEventsFor(100);
    EXPECT_EQ(listener.socket.nAccepts, 3);
    EXPECT_TRUE(a.IsOpen() && b.IsOpen());
}

TEST_F(SocketNotification, AcceptIntoAnOpenSocketIsRefused)
{
    // A connection has to be pending, so that the refusal is due to server being open already and
    // not to an empty backlog.
    WaitingPeer other;
    ASSERT_TRUE(other.Create() && other.Connect("127.0.0.1", listener.nPort));
    ASSERT_TRUE(WaitUntil([&] { return listener.socket.nAccepts == 2; }));
    EXPECT_FALSE(listener.socket.Accept(server));
    EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kIsConnected);
}

TEST_F(SocketNotification, EveryConnectionHasNagleSwitchedOff)
{
    // Checks the connecting and the accepted end, since each gets its descriptor in a different
    // way.
    for (int fd : {client.Fd(), server.Fd()})
        EXPECT_EQ(raw::NoDelaySetting(fd), 1);
}

} // namespace
