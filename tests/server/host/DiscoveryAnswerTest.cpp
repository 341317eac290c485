// The in-process server answering the LAN search over loopback, unicast to
// a port of the test's own: what the reply tells, and that it follows the
// slots taken.
#include "InProcessServer.h"
#include "platform/net/DatagramSocket.h"
#include "platform/net/HostAddress.h"
#include "platform/net/SocketError.h"
#include "protocol/Discovery.h"

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

// A free datagram port: the system's pick, let go again.
int FreeDatagramPort()
{
    CDatagramSocket probe;
    return probe.Create() ? probe.GetLocalPort() : -1;
}

// Plays the searching client. Ask sends one query and waits while OnReceive collects what comes
// back, then has the first reply read against the query's nonce; a timeout gives nullopt.
class CAsker : public CDatagramSocket {
public:
    std::optional<discovery::SServerInfo> Ask(int nPort, std::uint64_t nonce, int timeoutMs = 2000)
    {
        // Replies left from an earlier call must go, or front() would return one of them instead
        // of the answer to this query.
        m_replies.clear();
        const std::string query = discovery::MakeQuery(nonce);
        SendTo(query.data(), static_cast<int>(query.size()), kLoopback, nPort);
        if (!WaitUntil([&] { return !m_replies.empty(); }, timeoutMs))
            return std::nullopt;
        return discovery::ReadReply(m_replies.front(), nonce);
    }

protected:
    void OnReceive() override
    {
        char buffer[discovery::kQuerySize];
        std::uint32_t address = 0;
        int nPort = 0;
        // Reads until nothing is left, so several datagrams behind one notification are all kept.
        // An empty datagram gives 0 and does not end the loop; only a negative result does.
        for (int n; (n = ReceiveFrom(buffer, sizeof buffer, address, nPort)) >= 0;)
            m_replies.emplace_back(buffer, static_cast<std::size_t>(n));
    }

private:
    std::vector<std::string> m_replies;
};

class DiscoveryAnswerTest : public InProcessServerTest {};

TEST_F(DiscoveryAnswerTest, ReplyTellsThePortNameSlotsAndRegistrationAndFollowsTheSlots)
{
    Start();
    const int nPort = FreeDatagramPort();
    ASSERT_EQ(m_pServer->StartAnswering(nPort), 0) << GetSocketErrorText(GetLastSocketError());
    EXPECT_EQ(m_log.back(), SJ("LANからの問い合わせに答えます。"));
    CAsker asker;
    ASSERT_TRUE(asker.Create());
    std::optional<discovery::SServerInfo> info = asker.Ask(nPort, 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nPort, m_pServer->Port());
    EXPECT_EQ(info->strName, discovery::DisplayNameOfHost(GetHostName()));
    EXPECT_EQ(info->nTaken, 0);
    EXPECT_EQ(info->nSlots, 10);
    EXPECT_TRUE(info->bRegistration);
    EXPECT_FALSE(info->bEncrypted);

    auto a = Greeted();
    auto b = Greeted();
    // The same asker on the same port now sees 2 instead of 0, so the count is taken when the
    // query is answered, not when answering starts.
    info = asker.Ask(nPort, 2);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nTaken, 2);
}

TEST_F(DiscoveryAnswerTest, AServerWithItsKeySaysItSpeaksTls)
{
    // Without this call the reply has bEncrypted false, as the test above expects.
    Encrypt();
    Start();
    const int nPort = FreeDatagramPort();
    ASSERT_EQ(m_pServer->StartAnswering(nPort), 0);
    CAsker asker;
    ASSERT_TRUE(asker.Create());
    const std::optional<discovery::SServerInfo> info = asker.Ask(nPort, 4);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->bEncrypted);
    EXPECT_TRUE(info->bRegistration);
}

TEST_F(DiscoveryAnswerTest, AnsweringNeedsAListenerAndEndsWithTheShutdown)
{
    Start();
    const int nPort = FreeDatagramPort();
    ASSERT_EQ(m_pServer->StartAnswering(nPort), 0);
    EXPECT_NE(m_pServer->StartAnswering(nPort), 0) << "answering already";
    m_pServer->Shutdown();
    CAsker asker;
    ASSERT_TRUE(asker.Create());
    // Silence is the expected result and the wait runs its full length, hence 300 ms instead of
    // the default 2000.
    EXPECT_FALSE(asker.Ask(nPort, 3, 300)) << "no answer once shut down";
    // The datagram port is no longer in use by this server, so the refusal comes from the missing
    // listener.
    EXPECT_NE(m_pServer->StartAnswering(nPort), 0) << "not listening";
}

} // namespace
