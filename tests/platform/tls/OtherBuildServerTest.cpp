// The Windows client's connection, the platform's waiting socket under a
// TLS client's session as Mirelt.exe runs it, against the Linux build's
// Kovalt running headless beside Wine. scripts/build-windows starts that
// server and names it by LANCHAT_OTHER_KOVALT_PORT, with the fingerprint its
// `Kovalt --fingerprint` printed in LANCHAT_OTHER_KOVALT_FINGERPRINT.
#include "EventWait.h"
#include "platform/net/Socket.h"
#include "platform/tls/TlsSession.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Keeps what arrives, read as Mirelt.exe reads it: at the notification.
class CEncryptedClient : public CSocket {
public:
    // Connects, starts TLS and waits for its outcome; true once it is open.
    bool Open(int nPort)
    {
        if (!Create() || !Connect("127.0.0.1", nPort))
            return false;
        StartLayer(CTlsSession::Client());
        return WaitUntil([&] { return m_bSettled; }, 10000) &&
               CTlsSession::Of(*this)->State() == CStreamLayer::EState::Open;
    }

    std::string Fingerprint() const
    {
        const CTlsSession* pSession = CTlsSession::Of(*this);
        return pSession && pSession->PeerFingerprint() ? pSession->PeerFingerprint()->Digits() : "";
    }

    // The next nCount bytes, or fewer when they do not come in time.
    std::string Take(std::size_t nCount)
    {
        WaitUntil([&] { return m_received.size() >= nCount; }, 10000);
        std::string taken = m_received.substr(0, nCount);
        m_received.erase(0, taken.size());
        return taken;
    }

    // Sends each message after the reply to the one before, while they are "ok".
    std::string Exchange(std::initializer_list<std::string> messages)
    {
        std::string replies;
        for (const std::string& message : messages) {
            Send(message.data(), static_cast<int>(message.size()));
            const std::string reply = Take(protocol::kOk.size());
            replies += reply;
            if (reply != protocol::kOk)
                break;
        }
        return replies;
    }

protected:
    void OnLayerSettled() override { m_bSettled = true; }
    void OnReceive(int) override
    {
        char buffer[4096];
        const int n = CAsyncSocket::Receive(buffer, sizeof buffer);
        if (n > 0)
            m_received.append(buffer, static_cast<std::size_t>(n));
    }

private:
    bool m_bSettled = false;
    std::string m_received;
};

// Registration, login and chat between two encrypted clients, each of
// which learns the key the server's own build prints.
TEST(OtherBuildServer, RegistersLogsInAndChatsInsideTlsWithThePrintedKey)
{
    const char* pszPort = std::getenv("LANCHAT_OTHER_KOVALT_PORT");
    const char* pszFingerprint = std::getenv("LANCHAT_OTHER_KOVALT_FINGERPRINT");
    if (!pszPort || !pszFingerprint)
        GTEST_SKIP() << "no LANCHAT_OTHER_KOVALT_PORT and _FINGERPRINT: scripts/build-windows names "
                        "the Linux build's server it starts";
    const int nPort = std::atoi(pszPort);
    const auto greeted = [&] {
        auto pClient = std::make_unique<CEncryptedClient>();
        EXPECT_TRUE(pClient->Open(nPort));
        EXPECT_EQ(pClient->Fingerprint(), pszFingerprint);
        EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
        return pClient;
    };
    const std::string taro = SJ("たろう");
    const auto registered = [&](CEncryptedClient& client, const std::string& id, const std::string& password) {
        EXPECT_EQ(client.Exchange({std::string(protocol::kEntryRequest), id, password}), "okokok");
        EXPECT_EQ(client.Take(protocol::kJoinNoticeSize), protocol::JoinNotice(id));
    };

    auto pTaro = greeted();
    registered(*pTaro, taro, "pw-taro");
    pTaro->Close();
    auto pHanako = greeted();
    registered(*pHanako, "hanako", "pw-hanako");

    pTaro = greeted();
    EXPECT_EQ(pTaro->Exchange({std::string(protocol::kLoginRequest), protocol::UserMessage(taro),
                               protocol::PasswordMessage("pw-taro")}),
              "okokok");
    const std::string frame = protocol::ChatFrame(taro, SJ("暗号で届く"));
    ASSERT_EQ(pTaro->Send(frame.data(), static_cast<int>(frame.size())), static_cast<int>(frame.size()));
    for (CEncryptedClient* pClient : {pTaro.get(), pHanako.get()})
        EXPECT_EQ(pClient->Take(frame.size()), frame);
}

} // namespace
