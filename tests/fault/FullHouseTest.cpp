// Eleven connections at once: ten are greeted and one is turned away. The
// ten chat with every frame whole; one of them stops reading until frames
// for it wait in the server's own queue, then leaves; a newcomer takes the
// freed slot and hears none of the old frames, only what comes after.
#include "ChatFixture.h"
#include "platform/net/AsyncSocket.h"
#include "TcpQueues.h"

#include <cstdio>
#include <thread>

namespace {

constexpr int kConnections = 11;
// Frames for the one who left, still in the server when its slot is freed.
constexpr std::size_t kQueuedAtLeast = 32 * 1024;
// The kernel takes megabytes for a reader that has stopped before the
// server has to keep any itself.
constexpr std::size_t kGiveUpBytes = 16u << 20;

class FullHouseTest : public ChatFixture {
protected:
    // From threads: past the listen backlog a connect waits until the
    // server accepts, and it accepts only while this thread's loop runs.
    std::vector<std::unique_ptr<CRawClient>> ConnectAllAtOnce()
    {
        std::vector<std::unique_ptr<CRawClient>> clients(kConnections);
        RunBeside([&] {
            std::vector<std::thread> connects;
            const int nPort = m_pServer->Port();
            for (auto& pClient : clients)
                connects.emplace_back([&] { pClient = std::make_unique<CRawClient>(nPort); });
            for (auto& connect : connects)
                connect.join();
        });
        auto answered = [](auto& pClient) {
            return pClient->WaitForBytes(protocol::kGreeting.size(), 0) ||
                   pClient->IsClosedByPeer();
        };
        EXPECT_TRUE(
            WaitUntil([&] { return std::all_of(clients.begin(), clients.end(), answered); }));
        return clients;
    }

    // What the server has broadcast to the silent one but still keeps itself:
    // all it sent, less what the kernel holds at either end.
    static std::size_t QueuedInServer(int nServerPort, const CRawClient& silent, std::size_t nSent)
    {
        const auto server = TcpQueues(nServerPort, silent.LocalPort());
        const auto client = TcpQueues(silent.LocalPort(), nServerPort);
        EXPECT_TRUE(server && client);
        const std::size_t nInKernel = server->nUnacknowledged + client->nUnread;
        return nSent > nInKernel ? nSent - nInKernel : 0;
    }

    std::vector<STalker> m_talkers;
};

TEST_F(FullHouseTest, ElevenAtOnceThenASlotFreedWithFramesQueuedIsRetakenClean)
{
    const auto accounts = Numbered("member", kConnections);
    SeedAccounts(accounts);
    Start(kAnswerPause);
    auto clients = ConnectAllAtOnce();
    std::vector<CRawClient*> hearers;
    for (std::size_t k = 0; k < clients.size(); ++k) {
        if (clients[k]->IsClosedByPeer()) {
            EXPECT_EQ(clients[k]->Received(), "") << "the one turned away is not greeted";
            continue;
        }
        EXPECT_EQ(clients[k]->Take(protocol::kGreeting.size()), protocol::kGreeting);
        m_talkers.push_back({accounts[m_talkers.size()], std::move(clients[k])});
        hearers.push_back(m_talkers.back().pClient.get());
    }
    ASSERT_EQ(m_talkers.size(), 10u);
    EXPECT_EQ(Count(kAccepted), 11);
    EXPECT_EQ(Count(kReleased), 1);

    std::vector<STalker*> senders;
    for (STalker& talker : m_talkers) {
        LogIn(*talker.pClient, talker.account, hearers);
        senders.push_back(&talker);
    }
    for (int k = 0; k < 5; ++k)
        ChatRound(senders, hearers, "all ten, round " + std::to_string(k));

    // One stops reading and talking; the nine go on until frames pile up.
    STalker& leaver = m_talkers[3];
    std::erase(senders, &leaver);
    std::erase(hearers, leaver.pClient.get());
    std::size_t nSent = 0;
    std::size_t nQueued = 0;
    for (int k = 0; nQueued < kQueuedAtLeast && nSent < kGiveUpBytes && !HasFailure(); ++k) {
        nSent += ChatRound(senders, hearers, "nine, round " + std::to_string(k)).size();
        nQueued = QueuedInServer(m_pServer->Port(), *leaver.pClient, nSent);
    }
    std::printf("%zu bytes sent to the one who stopped reading, %zu of them in the server\n", nSent,
                nQueued);
    ASSERT_GE(nQueued, kQueuedAtLeast);
    ASSERT_LT(nQueued, CAsyncSocket::kMaxQueuedBytes);

    const auto before = OccupiedSlots();
    leaver.pClient->Close();
    ASSERT_TRUE(WaitForCount(kReleased, 2));
    ASSERT_EQ(OccupiedSlots().size(), 9u);
    auto pNewcomer = Greeted();
    EXPECT_EQ(OccupiedSlots(), before) << "the newcomer takes the freed slot";

    hearers.push_back(pNewcomer.get());
    ChatRound(senders, hearers, "nine and the newcomer");
    STalker newcomer{accounts[10], std::move(pNewcomer)};
    LogIn(*newcomer.pClient, newcomer.account, hearers);
    senders.push_back(&newcomer);
    ChatRound(senders, hearers, "ten again");
}

} // namespace
