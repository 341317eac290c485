#include "platform/tls/TlsIdentity.h"
#include "platform/tls/TlsSession.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using EState = CStreamLayer::EState;

// Carries what each side has to send to the other until neither has more.
void Exchange(CStreamLayer& client, CStreamLayer& server)
{
    for (bool bMoved = true; bMoved;) {
        const std::string toServer = client.TakeOutgoing();
        server.Feed(toServer.data(), toServer.size());
        const std::string toClient = server.TakeOutgoing();
        client.Feed(toClient.data(), toClient.size());
        bMoved = !toServer.empty() || !toClient.empty();
    }
}

std::string ReadAll(CStreamLayer& layer)
{
    std::string bytes(layer.Pending(), '\0');
    bytes.resize(layer.Read(bytes.data(), bytes.size()));
    return bytes;
}

class TlsSessionTest : public ::testing::Test {
protected:
    CTempFolder m_folder;
    std::unique_ptr<CTlsIdentity> m_pIdentity = CTlsIdentity::LoadOrCreate(m_folder.Path()).pIdentity;
};

TEST_F(TlsSessionTest, OpensBothWaysAndTheClientLearnsTheServersKey)
{
    ASSERT_TRUE(m_pIdentity);
    auto pClient = CTlsSession::Client();
    auto pServer = CTlsSession::Server(*m_pIdentity);
    // Written before the handshake ends: held, then sealed, in order.
    const std::string greeting("Hello\0\0", 7);
    pServer->Write(greeting.data(), greeting.size());
    EXPECT_EQ(pClient->State(), EState::Opening);
    Exchange(*pClient, *pServer);
    ASSERT_EQ(pClient->State(), EState::Open) << pClient->FailureText();
    ASSERT_EQ(pServer->State(), EState::Open) << pServer->FailureText();
    EXPECT_EQ(pClient->PeerFingerprint(), m_pIdentity->Fingerprint());
    EXPECT_EQ(ReadAll(*pClient), greeting);

    const std::string frame(500, 'x');
    pClient->Write(frame.data(), frame.size());
    const std::string sealed = pClient->TakeOutgoing();
    EXPECT_EQ(sealed.find(frame.substr(0, 16)), std::string::npos);
    // Fed a byte at a time, the record opens only when whole.
    for (std::size_t k = 0; k + 1 < sealed.size(); ++k)
        pServer->Feed(&sealed[k], 1);
    EXPECT_EQ(pServer->Pending(), 0u);
    pServer->Feed(&sealed.back(), 1);
    EXPECT_EQ(ReadAll(*pServer), frame);
}

TEST_F(TlsSessionTest, APlainAnswerOrGarbageSettlesTheClient)
{
    const struct {
        std::string answer;
        EState state;
    } cases[] = {
        {std::string("Hello\0\0", 7), EState::Plain},
        {"ok", EState::Plain},
        {std::string("\x16\x03\x03\x00\x04\xff\x00\x00\x00", 9), EState::Failed},  // no ServerHello
        {std::string("\x15\x03\x03\x00\x02\x02\x28", 7), EState::Failed},  // an alert
    };
    for (const auto& c : cases) {
        auto pClient = CTlsSession::Client();
        EXPECT_FALSE(pClient->TakeOutgoing().empty());
        pClient->Feed(c.answer.data(), c.answer.size());
        EXPECT_EQ(pClient->State(), c.state) << ::testing::PrintToString(c.answer);
        EXPECT_EQ(pClient->Pending(), 0u);
        EXPECT_EQ(pClient->State() == EState::Failed, !pClient->FailureText().empty());
    }
}

TEST_F(TlsSessionTest, AServerFailsOnAHelloThatIsNone)
{
    ASSERT_TRUE(m_pIdentity);
    auto pServer = CTlsSession::Server(*m_pIdentity);
    const std::string junk = std::string("\x16\x03\x01\x00\x08\x01\x00\x00\x04", 9) + "junk";
    pServer->Feed(junk.data(), junk.size());
    EXPECT_EQ(pServer->State(), EState::Failed);
}

} // namespace
