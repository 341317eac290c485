// The in-process server over loopback with zero pauses: slots, the full
// house, stale messages, failed accepts, exchanges and the shutdown.
#include "ClientSteps.h"
#include "InProcessServer.h"
#ifndef _WIN32
#include "NoMoreDescriptors.h"
#endif
#include "platform/net/SocketError.h"
#include "server/host/SocketMessages.h"

using namespace std::chrono_literals;

namespace {

class ChatServerTest : public InProcessServerTest {};

TEST_F(ChatServerTest, ClientsTakeTheLowestFreeSlotAndEveryEventIsLogged)
{
    Start();
    EXPECT_EQ(m_log, std::vector<std::string>{SJ("接続を待っています。")});
    auto a = Greeted();
    auto b = Greeted();
    auto c = Greeted();
    EXPECT_EQ(OccupiedSlots(), (std::vector<int>{0, 1, 2}));

    // The server notices the close through its own events, so the test waits for the release line
    // before it looks at the slots.
    b->Close();
    ASSERT_TRUE(WaitForCount(kReleased, 1));
    EXPECT_EQ(OccupiedSlots(), (std::vector<int>{0, 2}));

    // Slot 1 is the gap b left, so d lands there and not in slot 3.
    auto d = Greeted();
    EXPECT_EQ(OccupiedSlots(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Count(kAccepted), 4);
    EXPECT_EQ(Count(kReleased), 1);
}

TEST_F(ChatServerTest, AFullHouseTurnsTheEleventhAwayUngreetedAndKeepsTheTen)
{
    Start();
    std::vector<std::unique_ptr<CRawClient>> clients;
    for (int k = 0; k < ISlotTable::kSlotCount; ++k)
        clients.push_back(Greeted());

    // The connect itself succeeds because the listener still accepts; the refusal only shows as a
    // close with no bytes before it.
    CRawClient eleventh(m_pServer->Port());
    ASSERT_TRUE(eleventh.WaitForClose());
    EXPECT_EQ(eleventh.Received(), "");
    // The refused connection is logged like any other: 10 + 1 accepted, and 1 released although no
    // seated client left.
    EXPECT_EQ(Count(kAccepted), 11);
    EXPECT_EQ(Count(kReleased), 1);
    EXPECT_EQ(OccupiedSlots().size(), 10u);
    for (auto& pClient : clients) {
        // Ten milliseconds of silence for each seated client: the refusal must neither send them
        // anything nor close them.
        EXPECT_FALSE(pClient->WaitForBytes(1, 10));
        EXPECT_FALSE(pClient->IsClosedByPeer());
    }

    // This is the second release, after the eleventh client's. Slot 4 is now the only free one, so
    // the newcomer has to get it.
    clients[4]->Close();
    ASSERT_TRUE(WaitForCount(kReleased, 2));
    auto newcomer = Greeted();
    EXPECT_TRUE(m_pServer->IsOccupied(4));
}

TEST_F(ChatServerTest, AMessageOfADepartedConnectionLeavesTheNewcomerInItsSlotAlone)
{
    Start();
    auto departed = Greeted();
    // Socket messages carry the slot and the connection's serial. Once slot 0 is reused, the
    // serial is all that tells a late message for the old connection from one for the new.
    const LPARAM nDeparted = m_pServer->Serial(0);
    departed->Close();
    ASSERT_TRUE(WaitForCount(kReleased, 1));
    auto newcomer = Greeted();
    ASSERT_NE(m_pServer->Serial(0), nDeparted);
    const LPARAM nNewcomer = m_pServer->Serial(0);

    // Queued before the next accept, so handled before it.
    m_pServer->PostMessage(WM_SOCKET_CLOSE, 0, nDeparted);
    m_pServer->PostMessage(WM_SOCKET_RECEIVE, 0, nDeparted);
    auto third = Greeted();

    // Had either stale message been obeyed, slot 0 would have been released: the count would be 2
    // and the third client could have taken the slot.
    EXPECT_EQ(m_pServer->Serial(0), nNewcomer);
    EXPECT_EQ(OccupiedSlots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Count(kReleased), 1);
    EXPECT_FALSE(newcomer->WaitForClose(10));

    // The same message with the current serial does close the connection. This shows that the
    // earlier one was dropped for its serial, not because posted closes are ignored.
    m_pServer->PostMessage(WM_SOCKET_CLOSE, 0, nNewcomer);
    EXPECT_TRUE(newcomer->WaitForClose());
    EXPECT_EQ(Count(kReleased), 2);
}

TEST_F(ChatServerTest, AFailedAcceptFreesItsSlotAndTheConnectionIsTakenLater)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no per-process limit on sockets to make accept fail";
#else
    Start();
    auto first = Greeted();
    // The client shares this process and its descriptors with the server, so its socket has to
    // exist before the limit is set.
    CRawClient waiting(m_pServer->Port());
    {
        CNoMoreDescriptors limit;
        // The failed accept gives back the slot meant for it, hence a release line while only slot
        // 0 stays taken. The connection itself remains pending and ungreeted.
        ASSERT_TRUE(WaitForCount(kReleased, 1));
        EXPECT_EQ(OccupiedSlots(), std::vector<int>{0});
        EXPECT_EQ(waiting.Received(), "");
    }
    // With descriptors available again the pending connection is accepted without reconnecting,
    // and it gets slot 1, the one freed by the failure.
    ASSERT_TRUE(waiting.WaitForBytes(protocol::kGreeting.size()));
    EXPECT_EQ(waiting.Take(protocol::kGreeting.size()), protocol::kGreeting);
    EXPECT_EQ(OccupiedSlots(), (std::vector<int>{0, 1}));
#endif
}

TEST_F(ChatServerTest, ARegisteredClientsChatFrameReachesEveryClientSenderIncluded)
{
    // The first argument is the follow-up pause. A follow-up is read when that pause ends, so 200
    // ms give the client's next message time to arrive.
    Start(200ms);
    auto taro = Greeted();
    auto other = Greeted();
    // One "ok" each for the entry request, the id and the password.
    RunBeside([&] { EXPECT_EQ(RegisterSteps(*taro, SJ("たろう"), "pw1"), "okokok"); });

    const std::string notice = protocol::JoinNotice(SJ("たろう"));
    // Taking the notice from both clients leaves the chat frame as the next bytes to compare.
    for (CRawClient* pClient : {taro.get(), other.get()}) {
        ASSERT_TRUE(pClient->WaitForBytes(notice.size()));
        EXPECT_EQ(pClient->Take(notice.size()), notice);
    }
    EXPECT_EQ(Count("接続が完了しました。"), 1);

    const std::string frame = protocol::ChatFrame(SJ("たろう"), SJ("こんにちは"));
    taro->Send(frame);
    for (CRawClient* pClient : {taro.get(), other.get()}) {
        ASSERT_TRUE(pClient->WaitForBytes(frame.size()));
        EXPECT_EQ(pClient->Take(frame.size()), frame);
    }
}

TEST_F(ChatServerTest, AnExchangeThatThrowsEndsOnlyItsOwnClient)
{
    // Argon2 refuses zero lanes, so storing the password throws.
    Start(200ms, SHashCost{8, 1, 0});
    auto bystander = Greeted();
    auto failing = Greeted();
    // The entry request and the id are still answered; the third "ok" is missing because hashing
    // the password throws.
    RunBeside([&] { EXPECT_EQ(RegisterSteps(*failing, "jiro", "pw2"), "okok"); });

    EXPECT_TRUE(failing->WaitForClose());
    // The failing client held slot 1. It must be free again after the exception, so the later
    // client takes it while the bystander keeps slot 0.
    EXPECT_EQ(OccupiedSlots(), std::vector<int>{0});
    auto later = Greeted();
    EXPECT_EQ(OccupiedSlots(), (std::vector<int>{0, 1}));
    // The bystander is still served: its request gets the first reply.
    bystander->Send(protocol::kEntryRequest);
    ASSERT_TRUE(bystander->WaitForBytes(protocol::kOk.size()));
    EXPECT_EQ(bystander->Take(protocol::kOk.size()), protocol::kOk);
}

TEST_F(ChatServerTest, ShutdownClosesEveryClientAndTheListenerSilently)
{
    Start();
    auto a = Greeted();
    auto b = Greeted();
    const int nPort = m_pServer->Port();
    const std::size_t nLines = m_log.size();

    m_pServer->Shutdown();
    EXPECT_TRUE(a->WaitForClose());
    EXPECT_TRUE(b->WaitForClose());
    EXPECT_FALSE(m_pServer->IsListening());
    EXPECT_TRUE(OccupiedSlots().empty());
    // The old port must refuse new connections, which CRawClient reports by throwing from its
    // constructor.
    EXPECT_THROW(CRawClient{nPort}, std::runtime_error);
    // Events left over from the closed sockets get 20 ms to be handled, so a log line written late
    // would be caught by the count below.
    RunEventsFor(20);
    EXPECT_EQ(m_log.size(), nLines);
}

TEST_F(ChatServerTest, APortInUseIsReportedWithNothingCreatedAndMayBeRetried)
{
    Start();
    // The second server writes into the same log, so its lines can be counted against nLines.
    CChatServer second(m_folder.Path(), [this](const std::string& line) { m_log.push_back(line); },
                       0ms, 0ms, kCheapCost);
    const std::size_t nLines = m_log.size();

    EXPECT_EQ(second.StartListening(m_pServer->Port()), socket_error::kAddressInUse);
    EXPECT_FALSE(second.IsListening());
    EXPECT_EQ(second.Port(), -1);
    EXPECT_EQ(m_log.size(), nLines);

    // The same object is tried again after its failure. Port 0 lets the system pick a free port,
    // and success adds exactly one log line.
    EXPECT_EQ(second.StartListening(0), 0);
    EXPECT_TRUE(second.IsListening());
    EXPECT_EQ(m_log.size(), nLines + 1);
}

TEST_F(ChatServerTest, AFailingSourceIsClosedLaterAndTheMachineItselfOnlyWithoutItsExemption)
{
    constexpr auto kFirstDelay = 500ms;
    // The exempt round comes first and must log no delay, so the single line expected in the
    // second round can only come from that round.
    for (const bool bExempt : {true, false}) {
        SCOPED_TRACE(bExempt);
        Start(0ms, kCheapCost, 0ms, {.bExemptLoopback = bExempt, .firstDelay = kFirstDelay});
        std::vector<std::chrono::steady_clock::duration> waits;
        for (int k = 0; k < 6; ++k) {
            auto pClient = Greeted();
            const auto sentAt = std::chrono::steady_clock::now();
            pClient->Send(protocol::UserMessage("nobody"));
            ASSERT_TRUE(pClient->WaitForClose());
            waits.push_back(std::chrono::steady_clock::now() - sentAt);
            EXPECT_EQ(pClient->Received(), "") << "closed without a reply, as ever";
        }
        // The first five failures are closed at once, and the fifth sets the delay. So waits[0] to
        // waits[4] stay under 500 ms, while waits[5], the sixth attempt, reaches 500 ms unless
        // loopback is exempt.
        for (int k = 0; k < 5; ++k)
            EXPECT_LT(waits[static_cast<std::size_t>(k)], kFirstDelay) << "attempt " << k + 1;
        EXPECT_EQ(waits[5] >= kFirstDelay, !bExempt);
        EXPECT_EQ(Count("127.0.0.1 からのログインを遅らせます（失敗5回、ID（未登録））。"), bExempt ? 0 : 1);
    }
}

// --- At the real pauses: one connection waits, the room goes on ------------

class ChatServerAtRealPausesTest : public InProcessServerTest {
protected:
    // Only the pauses are the real ones. Hashing keeps its cheap cost, so it adds next to nothing
    // to the times measured below.
    void SetUp() override { Start(CChatServer::kFollowUpPause, kCheapCost, CChatServer::kAcceptPause); }

    // A client registered as id, its join notice taken.
    std::unique_ptr<CRawClient> Registered(const std::string& id, const std::string& password)
    {
        auto pClient = Greeted();
        RunBeside([&] { EXPECT_EQ(RegisterSteps(*pClient, id, password), "okokok"); });
        const std::string notice = protocol::JoinNotice(id);
        EXPECT_TRUE(pClient->WaitForBytes(notice.size()));
        EXPECT_EQ(pClient->Take(notice.size()), notice);
        return pClient;
    }
};

TEST_F(ChatServerAtRealPausesTest, AFollowUpIsReadWholeWhenThePauseEndsNotWhenItArrives)
{
    auto jiro = Greeted();
    RunBeside([&] {
        // The server's pause starts between these two moments.
        const auto requestedAt = std::chrono::steady_clock::now();
        jiro->Send(protocol::kEntryRequest);
        ASSERT_EQ(NextReply(*jiro, 5000), protocol::kOk);
        const auto okAt = std::chrono::steady_clock::now();
        // The halves arrive 100 ms and 250 ms into the pause; neither is answered alone.
        EXPECT_FALSE(jiro->ReadFor(1, 100));
        jiro->Send("ji");
        EXPECT_FALSE(jiro->ReadFor(1, 150)) << "the first half was read on arrival";
        jiro->Send("ro");
        EXPECT_EQ(NextReply(*jiro, 5000), protocol::kOk);
        const auto repliedAt = std::chrono::steady_clock::now();
        // The pause begins after requestedAt and before okAt. The lower bound is therefore
        // measured from the first and the upper bound from the second, so neither depends on how
        // long the reply travelled.
        EXPECT_GE(repliedAt - requestedAt, CChatServer::kFollowUpPause);
        // One more pause would put the reply past twice the pause.
        EXPECT_LT(repliedAt - okAt, 2 * CChatServer::kFollowUpPause) << "the read waits for nothing more";
        EXPECT_EQ(ExchangeSteps(*jiro, {"pw2"}, 5000), protocol::kOk);
    });
    // The notice carries the full name, which shows that "ji" and "ro" were read together as one
    // id.
    const std::string notice = protocol::JoinNotice("jiro");
    ASSERT_TRUE(jiro->WaitForBytes(notice.size()));
    EXPECT_EQ(jiro->Take(notice.size()), notice);
}

TEST_F(ChatServerAtRealPausesTest, AChatLineDuringAnExchangeFollowsItsFinalReplyAndReachesTheRoomAtOnce)
{
    auto taro = Registered("taro", "pw1");
    auto jiro = Greeted();
    const std::string frame = protocol::ChatFrame("taro", "hi");
    RunBeside([&] {
        // From here until the final "ok" jiro is in the middle of an exchange, and taro's line is
        // sent inside that span.
        jiro->Send(protocol::kEntryRequest);
        ASSERT_EQ(NextReply(*jiro, 5000), protocol::kOk);
        const auto okAt = std::chrono::steady_clock::now();
        taro->Send(frame);
        ASSERT_TRUE(taro->ReadFor(frame.size()));
        // Within the pause that followed the reply, give or take the reply's way here.
        EXPECT_LT(std::chrono::steady_clock::now() - okAt, CChatServer::kFollowUpPause - 20ms)
            << "the room waits for nobody's pause";
        EXPECT_EQ(taro->Take(frame.size()), frame);
        // Exactly "okok", with no frame bytes in between: the line is held back for jiro, whose
        // client would otherwise take it for a reply.
        EXPECT_EQ(ExchangeSteps(*jiro, {"jiro", "pw2"}, 5000), "okok");
        jiro->ReadFor(frame.size() + protocol::kJoinNoticeSize, 5000);
    });
    // The held line comes out ahead of jiro's own join notice, so the room's order is kept.
    EXPECT_EQ(jiro->Received(), frame + protocol::JoinNotice("jiro"));
}

TEST_F(ChatServerAtRealPausesTest, AChatLineDuringTheGreetingWaitFollowsTheGreeting)
{
    auto taro = Registered("taro", "pw1");
    const auto connectedAt = std::chrono::steady_clock::now();
    CRawClient newcomer(m_pServer->Port());
    // The newcomer must hold its slot before taro speaks, or the line would not be addressed to it
    // at all.
    ASSERT_TRUE(WaitUntil([&] { return OccupiedSlots().size() == 2; }));

    const std::string frame = protocol::ChatFrame("taro", "hi");
    taro->Send(frame);
    ASSERT_TRUE(taro->WaitForBytes(frame.size()));
    EXPECT_LT(std::chrono::steady_clock::now() - connectedAt, CChatServer::kAcceptPause)
        << "the room waits for nobody's greeting";

    // Waiting for both lengths together lets the comparison below check the order: greeting first,
    // then the line that was sent during the wait.
    ASSERT_TRUE(newcomer.WaitForBytes(protocol::kGreeting.size() + frame.size()));
    EXPECT_GE(std::chrono::steady_clock::now() - connectedAt, CChatServer::kAcceptPause);
    EXPECT_EQ(newcomer.Received(), std::string(protocol::kGreeting) + frame);
}

} // namespace
