// A client that never reads while nine others chat: the nine get every frame
// whole, the server lets the silent one go once the bytes queued for it pass
// the bound, and the process does not grow with the traffic that follows.
#include "ChatFixture.h"
#include "platform/net/AsyncSocket.h"

#include <cstdio>
#include <fstream>

namespace {

// Far more than the socket buffers of one connection hold.
constexpr std::size_t kGiveUpBytes = 64u << 20;
// 1000 rounds relay 40 MB; a leak of a fraction of a frame per relay shows.
constexpr int kRoundsAfterRelease = 1000;
constexpr long kGrowthLimitKiB = 2 * 1024;

// AddressSanitizer keeps freed memory in quarantine, so there the resident
// size grows with any churn and says nothing about what the server keeps.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long nKiB = 0;
            status >> nKiB;
            return nKiB;
        }
    }
    return -1;
}

class SilentClientTest : public ChatFixture {
protected:
    void StartNineAndTheSilentOne()
    {
        const auto accounts = Numbered("talker", 9);
        SeedAccounts(accounts);
        Start(kAnswerPause);
        m_pSilent = Greeted();
        for (const SAccount& account : accounts) {
            m_talkers.push_back({account, Greeted()});
            m_hearers.push_back(m_talkers.back().pClient.get());
        }
        for (STalker& talker : m_talkers) {
            LogIn(*talker.pClient, talker.account, m_hearers);
            m_senders.push_back(&talker);
            m_broadcast += protocol::JoinNotice(talker.account.id);
        }
    }

    void Round(int n)
    {
        m_broadcast += ChatRound(m_senders, m_hearers, "round " + std::to_string(n));
    }

    std::unique_ptr<CRawClient> m_pSilent;
    std::vector<STalker> m_talkers;
    std::vector<STalker*> m_senders;
    std::vector<CRawClient*> m_hearers;
    // Everything the server sent to all after the greetings, in order.
    std::string m_broadcast;
};

TEST_F(SilentClientTest, NineChatOnWhileTheOneWhoNeverReadsIsLetGoAtTheQueueBound)
{
    StartNineAndTheSilentOne();
    int nRound = 0;
    while (Count(kReleased) == 0 && m_broadcast.size() < kGiveUpBytes && !HasFailure())
        Round(nRound++);
    ASSERT_EQ(Count(kReleased), 1) << "still held after " << m_broadcast.size() << " bytes";
    EXPECT_EQ(OccupiedSlots().size(), 9u);

    // It gets what had reached its socket, then the end; the rest was dropped.
    ASSERT_TRUE(m_pSilent->WaitForClose());
    const std::size_t nGot = m_pSilent->Received().size();
    EXPECT_TRUE(m_pSilent->Received() == m_broadcast.substr(0, nGot)) << "not what all got";
    const std::size_t nDropped = m_broadcast.size() - nGot;
    const std::size_t nRoundBytes = 9 * protocol::kChatFrameSize;
    EXPECT_GT(nDropped, CAsyncSocket::kMaxQueuedBytes);
    EXPECT_LE(nDropped, CAsyncSocket::kMaxQueuedBytes + 3 * nRoundBytes);
    std::printf("released after %d rounds (%zu bytes to each); %zu bytes reached it, %zu dropped\n",
                nRound, m_broadcast.size(), nGot, nDropped);
    m_pSilent.reset();
    std::string().swap(m_broadcast);

    const long nResidentBefore = ResidentKiB();
    for (int k = 0; k < kRoundsAfterRelease && !HasFailure(); ++k)
        ChatRound(m_senders, m_hearers, "after " + std::to_string(k));
    const long nResidentAfter = ResidentKiB();
    std::printf("resident %ld KiB at the release, %ld KiB after %d more rounds\n", nResidentBefore,
                nResidentAfter, kRoundsAfterRelease);
    if (kResidentSizeTells) {
        EXPECT_LT(nResidentAfter - nResidentBefore, kGrowthLimitKiB);
    }
}

} // namespace
