/*
 * Sends datagrams over loopback between sockets of this one process and checks what the receiver
 * is told. The inbox empties its socket at each notification and records every datagram, while the
 * tests turn the event loop until the expected number has come. Sizes, senders, shared ports and
 * the closed state are checked from those records and from return values.
 */
#include "platform/net/DatagramSocket.h"

#include "platform/net/SocketError.h"

#include "EventWait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

// Takes every waiting datagram in its notification, as the handlers do.
class CInbox : public CDatagramSocket {
public:
    struct SDatagram {
        int nLength;
        std::string bytes;
        std::uint32_t address;
        int nPort;
    };
    std::vector<SDatagram> m_received;
    int m_nNotifications = 0;
    int m_nLastError = 0;

protected:
    void OnReceive() override
    {
        ++m_nNotifications;
        // Kept small so that a test can overrun it with a short datagram.
        char buffer[16];
        for (;;) {
            SDatagram d{0, {}, 0, 0};
            d.nLength = ReceiveFrom(buffer, sizeof buffer, d.address, d.nPort);
            if (d.nLength < 0) {
                m_nLastError = GetLastSocketError();
                return;
            }
            // The length reported can exceed the buffer, so the copy is capped: a datagram of 100
            // bytes leaves 16 here, while nLength keeps the larger value.
            d.bytes.assign(buffer, static_cast<std::size_t>(std::min<int>(d.nLength, sizeof buffer)));
            m_received.push_back(d);
        }
    }
};

TEST(DatagramSocket, DatagramsArriveWholeWithTheirSender)
{
    CInbox inbox;
    CDatagramSocket sender;
    ASSERT_TRUE(inbox.Create());
    ASSERT_TRUE(sender.Create());
    const int nPort = inbox.GetLocalPort();
    ASSERT_GT(nPort, 0);
    EXPECT_EQ(sender.SendTo("one", 3, kLoopback, nPort), 3);
    EXPECT_EQ(sender.SendTo("two!", 4, kLoopback, nPort), 4);
    ASSERT_TRUE(WaitUntil([&] { return inbox.m_received.size() == 2; }));
    EXPECT_EQ(inbox.m_received[0].bytes, "one");
    EXPECT_EQ(inbox.m_received[1].bytes, "two!");
    EXPECT_EQ(inbox.m_received[0].address, kLoopback);
    EXPECT_EQ(inbox.m_received[0].nPort, sender.GetLocalPort());
    // The read that ended the loop failed only because nothing was left, not through a real error.
    EXPECT_EQ(inbox.m_nLastError, socket_error::kWouldBlock);
    const int nNotifications = inbox.m_nNotifications;
    RunEventsFor(100);
    EXPECT_EQ(inbox.m_nNotifications, nNotifications) << "nothing left, nothing to tell";
}

TEST(DatagramSocket, TooLongDatagramShowsAsLongerThanTheBuffer)
{
    CInbox inbox;
    CDatagramSocket sender;
    ASSERT_TRUE(inbox.Create());
    ASSERT_TRUE(sender.Create());
    const std::string big(100, 'x');
    sender.SendTo(big.data(), static_cast<int>(big.size()), kLoopback, inbox.GetLocalPort());
    sender.SendTo("after", 5, kLoopback, inbox.GetLocalPort());
    ASSERT_TRUE(WaitUntil([&] { return inbox.m_received.size() == 2; }));
    // The length tells a cut datagram from one that exactly fills the 16 bytes. The rest is
    // dropped, not handed out by the next read.
    EXPECT_GT(inbox.m_received[0].nLength, 16);
    EXPECT_EQ(inbox.m_received[1].bytes, "after") << "the next datagram is whole";
}

TEST(DatagramSocket, SharedPortTakesSeveralSockets)
{
    CDatagramSocket first;
    CDatagramSocket second;
    ASSERT_TRUE(first.Create(0, CDatagramSocket::EPort::Shared));
    // The first socket was given a free port by the system; the second asks for that same number,
    // which works because both ask to share it.
    EXPECT_TRUE(second.Create(first.GetLocalPort(), CDatagramSocket::EPort::Shared))
        << GetSocketErrorText(GetLastSocketError());
    EXPECT_FALSE(second.Create()) << "open already";
    second.Close();
    EXPECT_FALSE(second.IsOpen());
    // A closed socket refuses to send; it does not quietly open itself again.
    EXPECT_EQ(second.SendTo("x", 1, kLoopback, first.GetLocalPort()), -1);
}

} // namespace
