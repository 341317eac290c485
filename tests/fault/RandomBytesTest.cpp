// Connections that send noise at random moments and vanish at random, while
// a logged-in client stays: the server takes and lets go of every one of
// them exactly once, its database stays whole, and a fresh client still
// registers and chats. fault::Cycles() connections (50 in CI).
#include "ChatFixture.h"
#include "ClientSteps.h"
#include "DatabaseShape.h"
#include "FaultSettings.h"
#include "NoiseClients.h"

#include <cstdio>

namespace {

const SAccount kTaro{"taro", "pw-taro"};
const SAccount kBystander{"bystander", "pw-bystander"};

class RandomBytesTest : public ChatFixture {};

TEST_F(RandomBytesTest, NoiseOnManyConnectionsLeavesTheServerServing)
{
    SCOPED_TRACE(fault::SeedNote());
    SeedAccounts({kBystander, kTaro});
    Start(kAnswerPause);
    STalker bystander{kBystander, Greeted()};
    LogIn(*bystander.pClient, kBystander, {bystander.pClient.get()});

    CNoiseClients noise(m_pServer->Port(), fault::Seed(), {kTaro.id, kTaro.password},
                        {kTaro.id, kTaro.password, kBystander.id, kBystander.password});
    RunBeside([&] { noise.Run(fault::Cycles()); }, 120000);
    EXPECT_TRUE(WaitUntil([&] { return OccupiedSlots() == std::vector<int>{0}; }));
    EXPECT_EQ(Count(kAccepted), Count(kReleased) + 1);
    EXPECT_GT(Count(kAccepted), fault::Cycles() / 2) << "the noise hardly got in";
    const SDatabaseShape shape = ReadDatabaseShape(m_folder.File("DATE.ini"));
    EXPECT_EQ(shape.problems, std::vector<std::string>{});
    // The roster gets a line per completed registration or login.
    std::printf("%d connections taken and let go; %zu exchanges completed; %zu accounts stored\n",
                Count(kAccepted) - 1, m_folder.Lines("login.txt").size() - 1, shape.Used().size());

    // Join notices and frames of noise that got in may have reached it.
    bystander.pClient->WaitForBytes(SIZE_MAX, 100);
    bystander.pClient->Take(bystander.pClient->Received().size());
    STalker fresh{{"fresh", "pw-fresh-and-new"}, Greeted()};
    const SAccount& account = fresh.account;
    RunBeside([&] {
        EXPECT_EQ(RegisterSteps(*fresh.pClient, account.id, account.password), "okokok");
    });
    const std::vector<CRawClient*> both{fresh.pClient.get(), bystander.pClient.get()};
    for (CRawClient* pClient : both) {
        ASSERT_TRUE(pClient->WaitForBytes(protocol::kJoinNoticeSize));
        EXPECT_EQ(pClient->Take(protocol::kJoinNoticeSize), protocol::JoinNotice("fresh"));
    }
    ChatRound({&fresh, &bystander}, both, "still here");
}

} // namespace
