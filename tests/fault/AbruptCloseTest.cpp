// Clients that vanish at every step of both exchanges, with an orderly close
// or a reset: each is let go exactly once, the client chatting beside them
// notices nothing but a join notice, and a fresh client still registers and
// chats afterwards.
#include "ChatFixture.h"
#include "ClientSteps.h"
#include "DatabaseShape.h"

namespace {

using namespace std::chrono_literals;

// Selects the messages a client sends before it vanishes; None goes with nSent 0 in the table, so
// nothing is sent for it.
enum class EExchange { None, Register, LogIn };

struct SStop {
    const char* name;
    EExchange exchange;
    // Messages sent before the close, and whether the last one's reply came.
    int nSent;
    bool bReplied;
};

// The stops run in this order against one server. "ID sent" is nSent 2 without a reply: the client
// reads the answer to its first message, sends the second and vanishes without waiting for that
// answer.
constexpr SStop kStops[] = {
    {"before the greeting", EExchange::None, 0, false},
    {"after the greeting", EExchange::None, 0, true},
    {"registration request sent", EExchange::Register, 1, false},
    {"registration request answered", EExchange::Register, 1, true},
    {"ID sent", EExchange::Register, 2, false},
    {"ID answered", EExchange::Register, 2, true},
    {"new password sent", EExchange::Register, 3, false},
    {"registered", EExchange::Register, 3, true},
    {"login request sent", EExchange::LogIn, 1, false},
    {"login request answered", EExchange::LogIn, 1, true},
    {"user message sent", EExchange::LogIn, 2, false},
    {"user message answered", EExchange::LogIn, 2, true},
    {"password message sent", EExchange::LogIn, 3, false},
    {"logged in", EExchange::LogIn, 3, true},
};

const SAccount kTaro{"taro", "pw-taro"};
const SAccount kBystander{"bystander", "pw-bystander"};

class AbruptCloseTest : public ChatFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The accounts must be in the file before Start. The bystander connects first and stays, which
    // is why the test expects slot 0 alone to be occupied after each stop.
    void SetUp() override
    {
        SeedAccounts({kBystander, kTaro});
        // A pause before the greeting gives "before the greeting" a moment.
        Start(kAnswerPause, kCheapCost, 50ms);
        m_bystander = {kBystander, Greeted()};
        // The bystander is its own hearer, so its own join notice is taken here and cannot be
        // mistaken for one from a vanished client.
        LogIn(*m_bystander.pClient, kBystander, {m_bystander.pClient.get()});
    }

    // Messages in sending order, three for either exchange. None falls through to the login list,
    // which is harmless because RunTo sends only the first nSent of them.
    static std::vector<std::string> Messages(EExchange exchange, const SAccount& account)
    {
        if (exchange == EExchange::Register)
            return {protocol::kEntryRequest, account.id, account.password};
        return {protocol::kLoginRequest, protocol::UserMessage(account.id),
                protocol::PasswordMessage(account.password)};
    }

    void Vanish(CRawClient& client) const
    {
        // The test parameter picks the kind of close: true resets, false closes in order.
        if (GetParam())
            client.Reset();
        else
            client.Close();
    }

    // Runs the exchange up to the stop beside the server, then vanishes.
    void RunTo(const SStop& stop, const SAccount& account)
    {
        auto pClient = std::make_unique<CRawClient>(m_pServer->Port());
        // Only the stop with nSent 0 and no reply skips this wait, and so vanishes without looking
        // for the greeting. In the others the greeting is taken first, or NextReply would meet it
        // in place of an "ok".
        if (stop.bReplied || stop.nSent > 0) {
            ASSERT_TRUE(pClient->WaitForBytes(protocol::kGreeting.size()));
            pClient->Take(protocol::kGreeting.size());
        }
        const auto messages = Messages(stop.exchange, account);
        RunBeside([&] {
            for (int k = 0; k < stop.nSent; ++k) {
                pClient->Send(messages[static_cast<std::size_t>(k)]);
                // Replies to all but the last message are always awaited, the last one only if
                // bReplied. With nSent 3 and no reply, steps 0 and 1 are answered and the client
                // vanishes right after sending step 2.
                if (k + 1 < stop.nSent || stop.bReplied) {
                    EXPECT_EQ(NextReply(*pClient, 5000), protocol::kOk) << "step " << k;
                }
            }
            Vanish(*pClient);
        });
    }

    // The bystander may hear the join notice of an exchange that completed.
    void ExpectBystanderHeardAtMost(const std::string& id)
    {
        CRawClient& client = *m_bystander.pClient;
        // The result is ignored because silence is a valid outcome too.
        client.WaitForBytes(protocol::kJoinNoticeSize, 100);
        // Everything received is taken, so a notice from this stop is not blamed on the next one.
        const std::string heard = client.Take(client.Received().size());
        EXPECT_TRUE(heard.empty() || heard == protocol::JoinNotice(id)) << heard.size() << " bytes";
    }

    STalker m_bystander;
};

TEST_P(AbruptCloseTest, EachVanishedClientIsLetGoOnceAndAFreshOneStillRegistersAndChats)
{
    for (std::size_t k = 0; k < std::size(kStops); ++k) {
        const SStop& stop = kStops[k];
        SCOPED_TRACE(stop.name);
        const std::string n = std::to_string(k);
        // Registrations get an ID of their own from the stop's index, such as "abrupt2", so none
        // meets an account stored by an earlier stop. The login stops share the seeded account.
        const SAccount account =
            stop.exchange == EExchange::LogIn ? kTaro : SAccount{"abrupt" + n, "pw-abrupt" + n};
        // The counts grow over the whole test, so each stop is measured against their values just
        // before it.
        const int nAccepted = Count(kAccepted);
        const int nReleased = Count(kReleased);
        RunTo(stop, account);
        EXPECT_TRUE(WaitUntil([&] {
            return Count(kAccepted) == nAccepted + 1 && Count(kReleased) == nReleased + 1;
        }));
        // WaitUntil is content as soon as the counts match once; running the events a little
        // longer gives a second release the chance to show.
        RunEventsFor(20);
        EXPECT_EQ(Count(kReleased), nReleased + 1) << "let go more than once";
        EXPECT_EQ(OccupiedSlots(), std::vector<int>{0});
        ExpectBystanderHeardAtMost(account.id);
    }

    STalker fresh{{"fresh", "pw-fresh"}, Greeted()};
    RunBeside([&] { EXPECT_EQ(RegisterSteps(*fresh.pClient, "fresh", "pw-fresh"), "okokok"); });
    // ChatRound expects nothing but its own frames, so both clients must take the join notice
    // first.
    for (CRawClient* pClient : {fresh.pClient.get(), m_bystander.pClient.get()}) {
        ASSERT_TRUE(pClient->WaitForBytes(protocol::kJoinNoticeSize));
        EXPECT_EQ(pClient->Take(protocol::kJoinNoticeSize), protocol::JoinNotice("fresh"));
    }
    const std::vector<CRawClient*> both{fresh.pClient.get(), m_bystander.pClient.get()};
    ChatRound({&fresh, &m_bystander}, both, "still here");
    EXPECT_EQ(ReadDatabaseShape(m_folder.File("DATE.ini")).problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(CloseKinds, AbruptCloseTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Reset" : "OrderlyClose"; });

} // namespace
