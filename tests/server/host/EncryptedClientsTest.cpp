// The in-process server speaking TLS beside the plain protocol: both kinds
// of client in one room, the first bytes that decide, hellos that never end,
// and plain clients turned away where TLS is required.
#include "ClientSteps.h"
#include "InProcessServer.h"
#include "platform/tls/TlsIdentity.h"
#include "platform/tls/TlsSession.h"
#include "RecordingRelay.h"

#include <thread>

using namespace std::chrono_literals;

namespace {

const std::string kHalfHello("\x16\x03\x01", 3);
// An accept pause that gives a TLS client's hello, sent at its connect, time
// to arrive: a client still silent at the greeting is a plain one.
constexpr std::chrono::milliseconds kHelloTime{100};

class EncryptedClientsTest : public InProcessServerTest {
protected:
    // A TLS client's whole hello, and a client that has sent none of it yet.
    std::unique_ptr<CRawClient> HelloWaiting(std::string& hello)
    {
        auto pSession = CTlsSession::Client();
        hello = pSession->TakeOutgoing();
        return std::make_unique<CRawClient>(m_pServer->Port(), std::move(pSession));
    }

    void TakeNotice(const std::string& id, std::initializer_list<CRawClient*> clients)
    {
        const std::string notice = protocol::JoinNotice(id);
        for (CRawClient* pClient : clients) {
            ASSERT_TRUE(pClient->WaitForBytes(notice.size()));
            EXPECT_EQ(pClient->Take(notice.size()), notice);
        }
    }
};

TEST_F(EncryptedClientsTest, TlsAndPlainClientsShareTheRoomAndEachGetsEveryLine)
{
    Encrypt();
    Start(200ms, kCheapCost, kHelloTime);
    EXPECT_EQ(m_log.back(), SJ("暗号化の鍵の指紋：") + m_pServer->Identity()->Fingerprint().Digits());
    auto taro = Greeted(true);
    auto jiro = Greeted(false);
    const auto* pSession = dynamic_cast<CTlsSession*>(taro->Layer());
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->PeerFingerprint(), m_pServer->Identity()->Fingerprint());

    RunBeside([&] { EXPECT_EQ(RegisterSteps(*taro, SJ("たろう"), "pw1"), "okokok"); });
    TakeNotice(SJ("たろう"), {taro.get(), jiro.get()});
    RunBeside([&] { EXPECT_EQ(RegisterSteps(*jiro, SJ("じろう"), "pw2"), "okokok"); });
    TakeNotice(SJ("じろう"), {taro.get(), jiro.get()});

    const std::string fromTaro = protocol::ChatFrame(SJ("たろう"), SJ("暗号で"));
    const std::string fromJiro = protocol::ChatFrame(SJ("じろう"), SJ("平文で"));
    taro->Send(fromTaro);
    ASSERT_TRUE(jiro->WaitForBytes(fromTaro.size()));
    jiro->Send(fromJiro);
    for (CRawClient* pClient : {taro.get(), jiro.get()}) {
        ASSERT_TRUE(pClient->WaitForBytes(2 * protocol::kChatFrameSize));
        EXPECT_EQ(pClient->Received(), fromTaro + fromJiro);
    }
    EXPECT_EQ(taro->Wire().find(SJ("平文で")), std::string::npos);
}

// Whatever a plain client sends before its greeting, a server that speaks
// TLS answers it byte for byte as one that does not.
TEST_F(EncryptedClientsTest, EarlyBytesOfThePlainProtocolGetTheAnswerOfAPlainServer)
{
    Encrypt();
    Start(0ms, kCheapCost, 300ms);
    CTempFolder plainFolder;
    CChatServer plainServer(plainFolder.Path(), [](const std::string&) {}, 300ms, 0ms, kCheapCost);
    plainServer.PrepareAccounts();
    ASSERT_EQ(plainServer.StartListening(0), 0);

    const std::string cases[] = {
        "",
        std::string(protocol::kEntryRequest),
        protocol::UserMessage("nobody"),
        "H",
        std::string("\x16\x03\x05\x00\x10\x01", 6),  // no version of TLS
        std::string("\x16\x03\x01\x00\x10\x02", 6),  // a server's hello
        std::string("\x16\x03\x01\x00\x00", 5),      // an empty record
        protocol::ChatFrame("x", std::string(400, 'y')),
    };
    for (const std::string& early : cases) {
        CRawClient toTls(m_pServer->Port());
        CRawClient toPlain(plainServer.Port());
        for (CRawClient* pClient : {&toTls, &toPlain})
            pClient->Send(early);
        // The greeting and whatever answer follows it: until both are closed,
        // or long enough to show that nothing more comes.
        WaitUntil([&] {
            const bool bTlsClosed = toTls.WaitForClose(0);
            return toPlain.WaitForClose(0) && bTlsClosed;
        }, 700);
        std::string answers[2];
        int k = 0;
        for (CRawClient* pClient : {&toTls, &toPlain}) {
            pClient->WaitForBytes(1, 0);
            answers[k++] = pClient->Received() + (pClient->IsClosedByPeer() ? "<closed>" : "");
        }
        EXPECT_EQ(answers[0], answers[1]) << ::testing::PrintToString(early);
        EXPECT_EQ(answers[0].substr(0, protocol::kGreeting.size()), protocol::kGreeting);
    }
}

TEST_F(EncryptedClientsTest, ASlowHelloStillOpensAndTheGreetingFollowsTheHandshake)
{
    Encrypt();
    Start(0ms, kCheapCost, 200ms);
    std::string hello;
    auto pClient = HelloWaiting(hello);
    const auto connectedAt = std::chrono::steady_clock::now();
    // A byte at a time at first: the record's header arrives in parts.
    for (std::size_t k = 0; k < hello.size(); k += k < 8 ? 1 : 64) {
        const std::string part = hello.substr(k, k < 8 ? 1 : 64);
        pClient->SendRaw(part);
        if (k + part.size() < hello.size()) {
            EXPECT_FALSE(pClient->WaitForBytes(1, 40));
        }
    }
    ASSERT_TRUE(pClient->WaitForBytes(protocol::kGreeting.size()));
    EXPECT_GE(std::chrono::steady_clock::now() - connectedAt, 200ms);
    EXPECT_EQ(pClient->Layer()->State(), CStreamLayer::EState::Open);
    EXPECT_EQ(pClient->Received(), protocol::kGreeting);
    EXPECT_EQ(pClient->Wire().find("Hello"), std::string::npos);
}

TEST_F(EncryptedClientsTest, HandshakesThatGoWrongEndOnlyTheirOwnConnection)
{
    Encrypt(false, 400ms);
    Start(0ms, kCheapCost, 100ms);
    const struct {
        const char* what;
        std::string bytes;
        bool bCloseAfter;
    } cases[] = {
        {"half a header", kHalfHello, false},
        {"a header and no more", std::string("\x16\x03\x01\x02\x00\x01", 6), false},
        {"garbage after the header", std::string("\x16\x03\x01\x00\x20\x01", 6) + std::string(32, 'x'), false},
        {"half a header, then the close", kHalfHello, true},
    };
    for (const auto& c : cases) {
        const int nReleased = Count(kReleased);
        CRawClient client(m_pServer->Port());
        client.Send(c.bytes);
        if (c.bCloseAfter)
            client.Close();
        else
            EXPECT_TRUE(client.WaitForClose()) << c.what;
        EXPECT_EQ(client.Received().find("Hello"), std::string::npos) << c.what;
        EXPECT_TRUE(WaitForCount(kReleased, nReleased + 1)) << c.what;
        EXPECT_TRUE(OccupiedSlots().empty()) << c.what;
    }
    // The server is none the worse.
    auto pClient = Greeted(true);
    EXPECT_EQ(pClient->Layer()->State(), CStreamLayer::EState::Open);
}

TEST_F(EncryptedClientsTest, AHalfHelloWaitsForTheLimitAndNoLonger)
{
    Encrypt(false, 500ms);
    Start();
    CRawClient client(m_pServer->Port());
    const auto sentAt = std::chrono::steady_clock::now();
    client.Send(kHalfHello);
    ASSERT_TRUE(client.WaitForClose());
    EXPECT_GE(std::chrono::steady_clock::now() - sentAt, 500ms);
    EXPECT_EQ(client.Received(), "");
}

// Half hellos and hellos that never finish sit in their slots while the
// room chats past them.
TEST_F(EncryptedClientsTest, StalledHandshakesCostTheRoomNothing)
{
    Encrypt();
    Start(200ms, kCheapCost, kHelloTime);
    auto taro = Greeted(true);
    auto jiro = Greeted(false);
    RunBeside([&] { EXPECT_EQ(RegisterSteps(*taro, "taro", "pw1"), "okokok"); });
    TakeNotice("taro", {taro.get(), jiro.get()});

    std::vector<std::unique_ptr<CRawClient>> stalled;
    for (int k = 0; k < 4; ++k) {
        stalled.push_back(std::make_unique<CRawClient>(m_pServer->Port()));
        stalled.back()->Send(kHalfHello);
        std::string hello;
        stalled.push_back(HelloWaiting(hello));
        // The whole hello, but the client's answer to the server's never goes.
        stalled.back()->SendRaw(hello);
    }
    ASSERT_TRUE(WaitUntil([&] { return OccupiedSlots().size() == 10; }));
    for (int k = 0; k < 20; ++k) {
        const std::string frame = protocol::ChatFrame("taro", "line " + std::to_string(k));
        taro->Send(frame);
        for (CRawClient* pClient : {taro.get(), jiro.get()}) {
            ASSERT_TRUE(pClient->WaitForBytes(frame.size()));
            EXPECT_EQ(pClient->Take(frame.size()), frame);
        }
    }
    for (auto& pClient : stalled) {
        EXPECT_FALSE(pClient->WaitForClose(0));
        EXPECT_EQ(pClient->Received(), "");
    }
}

TEST_F(EncryptedClientsTest, WhereTlsIsRequiredPlainClientsAreGreetedThenShownOut)
{
    Encrypt(true);
    Start(200ms, kCheapCost, kHelloTime);
    CRawClient plain(m_pServer->Port());
    ASSERT_TRUE(plain.WaitForClose());
    EXPECT_EQ(plain.Received(), protocol::kGreeting);
    EXPECT_TRUE(WaitForCount(kReleased, 1));
    EXPECT_EQ(Count("暗号化されていない接続なので閉じます。"), 1);

    auto pClient = Greeted(true);
    RunBeside([&] { EXPECT_EQ(RegisterSteps(*pClient, "taro", "pw1"), "okokok"); });
    EXPECT_EQ(Count(kReleased), 1);
    EXPECT_EQ(OccupiedSlots(), std::vector<int>{0});
}

// What passes the wire in a whole session, registration, login and chat,
// seen by a relay between client and server: through TLS none of the
// secrets, in the plain protocol every one of them (so the relay sees).
TEST_F(EncryptedClientsTest, ACapturedSessionHoldsNeitherTheIdNorThePasswordNorTheChat)
{
    Encrypt();
    Start(200ms, kCheapCost, kHelloTime);
    const std::string id = SJ("ひみつのID");
    const std::string line = SJ("内緒の話をしよう");
    for (const bool bTls : {true, false}) {
        SCOPED_TRACE(bTls ? "TLS" : "plain");
        const std::string user = id + (bTls ? "1" : "2");
        // No two accounts may share a password.
        const std::string password = (bTls ? "pw-Secret-1-" : "pw-Secret-2-") + std::string("4711");
        CRecordingRelay relay(m_pServer->Port());
        const auto connect = [&] {
            auto pClient = std::make_unique<CRawClient>(relay.Port(), bTls ? CTlsSession::Client() : nullptr);
            EXPECT_TRUE(pClient->ReadFor(protocol::kGreeting.size()));
            EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
            return pClient;
        };
        RunBeside([&] {
            auto pClient = connect();
            EXPECT_EQ(RegisterSteps(*pClient, user, password), "okokok");
            pClient->Close();
            pClient = connect();
            EXPECT_EQ(LogInSteps(*pClient, user, password), "okokok");
            const std::string frame = protocol::ChatFrame(user, line);
            pClient->Send(frame);
            EXPECT_TRUE(pClient->ReadFor(frame.size()));
            EXPECT_EQ(pClient->Received(), frame);
        });
        for (const std::string& secret : {user, password, line}) {
            const bool bSeen = relay.FromClients().find(secret) != std::string::npos;
            EXPECT_EQ(bSeen, !bTls) << "from the client: " << cp932::ToUtf8(secret);
        }
        for (const std::string& secret : {user, line})
            EXPECT_EQ(relay.FromServer().find(secret) != std::string::npos, !bTls) << "from the server: " << cp932::ToUtf8(secret);
    }
}

} // namespace
