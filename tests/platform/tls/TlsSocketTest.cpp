// TLS under the platform's own sockets, as both programs use it: a waiting
// client that starts it after its connect and hears how it settled, and a
// server side that never waits.
#include "EventWait.h"
#include "platform/net/SocketError.h"
#include "platform/tls/TlsIdentity.h"
#include "platform/tls/TlsSession.h"
#include "SocketTestKit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using EState = CStreamLayer::EState;

// Records when its layer settles, among its other notifications.
template <class Base>
class Layered : public Recording<Base> {
protected:
    void OnLayerSettled() override { this->events.push_back("settled"); }
};

class TlsSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pIdentity);
        ASSERT_TRUE(m_listener.Start());
        ASSERT_TRUE(ConnectPair(m_listener, m_client, m_server));
    }

    // The client starts TLS; the server answers with its own session,
    // already there unless bServerFirst left it to the test.
    bool Encrypt(bool bServerFirst = false)
    {
        if (!bServerFirst)
            m_server.StartLayer(CTlsSession::Server(*m_pIdentity));
        m_client.StartLayer(CTlsSession::Client());
        // Both ends: the client is done a flight before the server, and a
        // server that closed then would not have read the client's last one.
        return WaitUntil([&] { return m_client.Count("settled") == 1 && m_server.Count("settled") == 1; });
    }

    CTempFolder m_folder;
    std::unique_ptr<CTlsIdentity> m_pIdentity = CTlsIdentity::LoadOrCreate(m_folder.Path()).pIdentity;
    Listener m_listener;
    Layered<CSocket> m_client;
    Layered<CAsyncSocket> m_server;
};

TEST_F(TlsSocketTest, TheClientLearnsTheServersKeyAndBothWaysCarryTheBytes)
{
    const std::string greeting("Hello\0\0", 7);
    // Sent before the handshake is done: it waits for its end.
    m_server.StartLayer(CTlsSession::Server(*m_pIdentity));
    m_server.Send(greeting.data(), static_cast<int>(greeting.size()));
    ASSERT_TRUE(Encrypt(true));
    const CTlsSession* pSession = CTlsSession::Of(m_client);
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->State(), EState::Open);
    EXPECT_EQ(pSession->PeerFingerprint(), m_pIdentity->Fingerprint());

    ASSERT_TRUE(WaitUntil([&] { return m_client.Count("receive") == 1; }));
    EXPECT_EQ(m_client.events, (std::vector<std::string>{"settled", "receive"}));
    char buffer[256] = {};
    ASSERT_EQ(m_client.Receive(buffer, sizeof buffer), static_cast<int>(greeting.size()));
    EXPECT_EQ(std::string(buffer, greeting.size()), greeting);

    const std::string frame(500, 'f');
    ASSERT_EQ(m_client.Send(frame.data(), static_cast<int>(frame.size())), 500);
    std::string got;
    m_server.onReceive = [&] { m_server.ReadInto(got); };
    ASSERT_TRUE(WaitUntil([&] { return got.size() == frame.size(); }));
    EXPECT_EQ(got, frame);
    EXPECT_EQ(m_server.Count("settled"), 1);

    // A waiting read waits for a whole record, as the exchanges' reads do.
    m_server.SendLater("ok", 2);
    ASSERT_EQ(m_client.Receive(buffer, sizeof buffer), 2);
    EXPECT_EQ(std::string(buffer, 2), "ok");
}

// More than one read takes: the bytes opened but not read raise their
// notification again once the next read re-arms it, as the system's do.
TEST_F(TlsSocketTest, OpenedBytesLeftUnreadComeAgainAndSendLaterSealsAPassTogether)
{
    ASSERT_TRUE(Encrypt());
    std::string got;
    m_client.onReceive = [&] {
        char buffer[500];
        const int n = m_client.CAsyncSocket::Receive(buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, static_cast<std::size_t>(n));
    };
    std::string sent;
    for (int k = 0; k < 200; ++k) {
        const std::string line = "line " + std::to_string(k) + std::string(300, '.');
        ASSERT_EQ(m_server.SendLater(line.data(), static_cast<int>(line.size())), static_cast<int>(line.size()));
        sent += line;
    }
    ASSERT_TRUE(WaitUntil([&] { return got.size() == sent.size(); })) << got.size();
    EXPECT_EQ(got, sent);
}

TEST_F(TlsSocketTest, APlainOrBrokenAnswerSettlesTheClientAndItCarriesNothing)
{
    const struct {
        std::string answer;
        EState state;
    } cases[] = {
        {std::string("Hello\0\0", 7), EState::Plain},
        {std::string("\x16\x03\x03\x00\x04\xff\x00\x00\x00", 9), EState::Failed},
    };
    for (const auto& c : cases) {
        Layered<CSocket> client;
        Layered<CAsyncSocket> server;
        ASSERT_TRUE(ConnectPair(m_listener, client, server));
        client.StartLayer(CTlsSession::Client());
        server.Send(c.answer.data(), static_cast<int>(c.answer.size()));
        ASSERT_TRUE(WaitUntil([&] { return client.Count("settled") == 1; }));
        const CTlsSession* pSession = CTlsSession::Of(client);
        EXPECT_EQ(pSession->State(), c.state);
        EXPECT_EQ(client.Count("receive"), 0);
        char buffer[16];
        EXPECT_EQ(client.CAsyncSocket::Receive(buffer, sizeof buffer), -1);
        EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kAborted);
        EXPECT_EQ(client.Send("x", 1), -1);
        EXPECT_EQ(CAsyncSocket::GetLastError(), socket_error::kAborted);
    }
}

TEST_F(TlsSocketTest, ThePeersCloseAfterItsLastBytesIsReportedAfterThem)
{
    ASSERT_TRUE(Encrypt());
    const std::string last = "bye";
    m_server.Send(last.data(), static_cast<int>(last.size()));
    m_server.Close();
    std::string got;
    m_client.onReceive = [&] {
        char buffer[64];
        const int n = m_client.CAsyncSocket::Receive(buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, static_cast<std::size_t>(n));
    };
    ASSERT_TRUE(WaitUntil([&] { return m_client.Count("close") == 1; }));
    EXPECT_EQ(got, last);
    EXPECT_EQ(m_client.events, (std::vector<std::string>{"settled", "receive", "close"}));
}

} // namespace
