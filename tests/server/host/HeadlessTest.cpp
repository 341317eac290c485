// The real program in headless mode at real timing. Each run costs seconds,
// so there are few of them, each showing several things.
#include "ClientSteps.h"
#include "FreePort.h"
#include "KovaltProcess.h"
#include "platform/net/SocketError.h"
#include "platform/tls/TlsIdentity.h"
#include "platform/tls/TlsSession.h"
#include "protocol/Cp932.h"
#include "RecordingRelay.h"
#include "SlowRegistration.h"
#include "TempFolder.h"

#include "platform/net/AsyncSocket.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// The line after the waiting one, in UTF-8: the key the server made there.
std::string FingerprintLine(const CTempFolder& folder)
{
    const CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(folder.Path());
    return loaded.pIdentity ? "暗号化の鍵の指紋：" + loaded.pIdentity->Fingerprint().Digits() : "";
}

TEST(Headless, GreetsRegistersRelaysAndStartsAfreshAfterARestart)
{
    CTempFolder folder;
    const std::string taro = SJ("たろう");
    {
        const int nPort = FreePort();
        CKovalt server(folder.Path(), nPort);
        ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));

        const auto connected = Clock::now();
        auto pTaro = GreetedClient(nPort);
        const auto greetedAfter = Clock::now() - connected;
        EXPECT_GE(greetedAfter, std::chrono::milliseconds(950));
        EXPECT_LT(greetedAfter, std::chrono::milliseconds(2000));

        EXPECT_EQ(RegisterSteps(*pTaro, taro, "pw1"), "okokok");
        ASSERT_TRUE(pTaro->ReadFor(protocol::kJoinNoticeSize));
        EXPECT_EQ(pTaro->Take(protocol::kJoinNoticeSize), protocol::JoinNotice(taro));

        auto pOther = GreetedClient(nPort);
        const std::string frame = protocol::ChatFrame(taro, SJ("こんにちは"));
        pTaro->Send(frame);
        for (CRawClient* pClient : {pTaro.get(), pOther.get()}) {
            ASSERT_TRUE(pClient->ReadFor(frame.size()));
            EXPECT_EQ(pClient->Take(frame.size()), frame);
        }
        ASSERT_TRUE(server.WaitForCount("接続要求を受け取りました。", 2));
        EXPECT_EQ(server.Lines(), (std::vector<std::string>{
                                      "接続を待っています。", FingerprintLine(folder),
                                      "LANからの問い合わせに答えます。",
                                      "接続要求を受け取りました。", "接続が完了しました。",
                                      "接続要求を受け取りました。"}));
        EXPECT_EQ(server.Terminate(), 0);
    }

    const int nPort = FreePort();
    CKovalt server(folder.Path(), nPort);
    ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
    EXPECT_EQ(folder.Bytes("login.txt"), "");
    auto pTaro = GreetedClient(nPort);
    // A first login again: the flags were reset, so the join notice comes.
    EXPECT_EQ(LogInSteps(*pTaro, taro, "pw1"), "okokok");
    ASSERT_TRUE(pTaro->ReadFor(protocol::kJoinNoticeSize));
    EXPECT_EQ(pTaro->Take(protocol::kJoinNoticeSize), protocol::JoinNotice(taro));
    EXPECT_EQ(server.Terminate(), 0);
}

TEST(Headless, TurnsTheEleventhAwayAndClosesEveryClientOnSigterm)
{
    CTempFolder folder;
    const int nPort = FreePort();
    CKovalt server(folder.Path(), nPort);
    ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));

    // All at once: each is greeted a second after its own accept, side by side.
    std::vector<std::unique_ptr<CRawClient>> clients;
    for (int k = 0; k < 10; ++k)
        clients.push_back(std::make_unique<CRawClient>(nPort));
    CRawClient eleventh(nPort);
    for (auto& pClient : clients) {
        ASSERT_TRUE(pClient->ReadFor(protocol::kGreeting.size(), 3000));
        EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
    }
    ASSERT_TRUE(server.WaitForCount("接続要求を受け取りました。", 11));
    EXPECT_EQ(server.Count("切断されました。"), 1);
    eleventh.ReadFor(1, 1000);
    EXPECT_TRUE(eleventh.IsClosedByPeer());
    EXPECT_EQ(eleventh.Received(), "");

    EXPECT_EQ(server.Terminate(), 0);
    for (auto& pClient : clients) {
        pClient->ReadFor(1, 1000);
        EXPECT_TRUE(pClient->IsClosedByPeer());
        EXPECT_EQ(pClient->Received(), "");
    }
    EXPECT_EQ(server.Count("切断されました。"), 1) << "the shutdown logs nothing";
}

// The limits from the command line, on the machine's own connections with
// the exemption off: a second waiting connection shown out at once, the
// first closed when its time to log in is over.
TEST(Headless, OptionsLimitConnectionsThatHaveNotLoggedIn)
{
    CTempFolder folder;
    const int nPort = FreePort();
    CKovalt server(folder.Path(), {"--headless", "--port", QString::number(nPort), "--max-waiting-per-address",
                                   "1", "--login-wait", "2", "--limit-loopback"});
    ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
    const auto connected = Clock::now();
    auto pWaiting = GreetedClient(nPort);
    CRawClient second(nPort);
    second.ReadFor(1, 3000);
    EXPECT_TRUE(second.IsClosedByPeer());
    EXPECT_EQ(second.Received(), "") << "shown out ungreeted, as the eleventh";

    pWaiting->ReadFor(1, 5000);
    EXPECT_TRUE(pWaiting->IsClosedByPeer());
    EXPECT_GE(Clock::now() - connected, std::chrono::seconds(2));
    ASSERT_TRUE(server.WaitForCount("切断されました。", 2));
    EXPECT_EQ(server.Count("127.0.0.1 からの接続は2秒のうちにログインも登録もしなかったので閉じます。"), 1);
    EXPECT_EQ(server.Terminate(), 0);
}

TEST(Headless, APortInUseEndsTheProgramWithTheSystemsReason)
{
    CTempFolder folder;
    CAsyncSocket taken;
    ASSERT_TRUE(taken.Create(0) && taken.Listen());
    CKovalt server(folder.Path(), taken.GetLocalPort());
    EXPECT_EQ(server.Finish(), 1);
    EXPECT_NE(server.ErrorOutput().find(cp932::ToUtf8(GetSocketErrorText(EADDRINUSE))),
              std::string::npos);
    EXPECT_TRUE(server.Lines().empty());
}

TEST(Headless, HelpAndUnknownArgumentsAnswerAtOnce)
{
    CTempFolder folder;
    CKovalt help(folder.Path(), QStringList{"--help"});
    EXPECT_EQ(help.Finish(), 0);
    EXPECT_FALSE(help.Lines().empty());

    CKovalt wrong(folder.Path(), QStringList{"--headless", "--port", "x"});
    EXPECT_EQ(wrong.Finish(), 2);
    EXPECT_NE(wrong.ErrorOutput().find("--port"), std::string::npos);
}

// Twenty stored accounts make a registration's password check last most of
// a second; the signal comes in the middle of it, while another client waits
// in its pause. The program ends normally (ServerLoop's tests show the check
// asked to stop), and the account is stored whole or not at all.
TEST(Headless, SigtermDuringAPauseAndAPasswordCheckEndsCleanlyWithTheFilesWhole)
{
    CTempFolder folder;
    folder.Write("DATE.ini", TwentyStoredAccounts());
    const int nPort = FreePort();
    CKovalt server(folder.Path(), nPort);
    ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
    CRawClient checked(nPort);
    CRawClient pausing(nPort);
    for (CRawClient* pClient : {&checked, &pausing}) {
        ASSERT_TRUE(pClient->ReadFor(protocol::kGreeting.size(), 3000));
        pClient->Take(protocol::kGreeting.size());
    }
    ASSERT_EQ(ExchangeSteps(checked, {protocol::kEntryRequest, "newcomer"}, 3000), "okok");
    // The password is read 500 ms from now and checked from then on; the
    // other request's pause runs from its "ok", about 300 ms, to 800 ms; the
    // signal at 600 ms. Neither client hears more before it.
    checked.Send("fresh-pw");
    EXPECT_FALSE(checked.ReadFor(1, 300)) << "the password was answered before its pause ended";
    pausing.Send(protocol::kEntryRequest);
    ASSERT_EQ(NextReply(pausing, 3000), protocol::kOk);
    EXPECT_FALSE(pausing.ReadFor(1, 300)) << "the follow-up was read before its pause ended";

    EXPECT_EQ(server.Terminate(), 0);
    ExpectNewcomerWholeOrAbsent(folder.Path() / "DATE.ini");
}

// XDG_DATA_HOME for the programs a test starts, put back afterwards.
class CDataHome {
public:
    explicit CDataHome(const std::filesystem::path& path)
    {
        if (const char* pszOld = std::getenv("XDG_DATA_HOME"))
            m_old = pszOld;
        ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~CDataHome()
    {
        if (m_old)
            ::setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> m_old;
};

TEST(Headless, WithUserDataItServesFromItsOwnFolderOrSaysWhyNot)
{
    if (CKovalt::IsOtherBuild())
        GTEST_SKIP() << "the Windows build keeps user data under %APPDATA%, not XDG_DATA_HOME";
    CTempFolder started, data;
    {
        CDataHome home(data.Path());
        const int nPort = FreePort();
        CKovalt server(started.Path(), {"--headless", "--user-data", "--port", QString::number(nPort)});
        ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
        EXPECT_TRUE(std::filesystem::exists(data.File("Kovalt/DATE.ini")));
        EXPECT_TRUE(started.FileNames().empty());
        EXPECT_EQ(server.Terminate(), 0);
    }

    CTempFolder blocked;
    blocked.Write("Kovalt", "a file where the folder belongs");
    CDataHome home(blocked.Path());
    CKovalt server(started.Path(), {"--headless", "--user-data"});
    EXPECT_EQ(server.Finish(), 1);
    EXPECT_NE(server.ErrorOutput().find("user data folder"), std::string::npos) << server.ErrorOutput();
    EXPECT_TRUE(server.Lines().empty());
}

// The key's fingerprint as --fingerprint prints it, as the log shows it and
// as a TLS client sees it; a server that requires TLS shows plain clients
// out; a damaged key stops the server and stays as it was.
// What `Kovalt --fingerprint` prints for folder, without its line's end,
// checked to be six groups of five digits.
std::string PrintedFingerprint(const CTempFolder& folder)
{
    CKovalt fingerprint(folder.Path(), QStringList{"--fingerprint"});
    EXPECT_EQ(fingerprint.Finish(), 0);
    std::string printed = fingerprint.Output();
    printed.erase(std::min(printed.find_first_of("\r\n"), printed.size()));
    EXPECT_EQ(printed.size(), 7 * 6 - 1u) << printed;
    for (std::size_t k = 0; k < printed.size(); ++k)
        EXPECT_TRUE(k % 6 == 5 ? printed[k] == ' ' : std::isdigit(static_cast<unsigned char>(printed[k]))) << printed;
    return printed;
}

// The server's key as a TLS client learned it, in digits.
std::string LearnedFingerprint(const CRawClient& client)
{
    const auto* pSession = dynamic_cast<const CTlsSession*>(client.Layer());
    return pSession && pSession->PeerFingerprint() ? pSession->PeerFingerprint()->Digits() : "";
}

TEST(Headless, TheFingerprintIsTheKeysEverywhereAndADamagedKeyStopsTheServer)
{
    CTempFolder folder;
    const std::string printed = PrintedFingerprint(folder);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string key = folder.Bytes(CTlsIdentity::kKeyFile);
    ASSERT_FALSE(key.empty());
    {
        const int nPort = FreePort();
        CKovalt server(folder.Path(), {"--headless", "--port", QString::number(nPort), "--require-encryption"});
        ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
        EXPECT_TRUE(server.WaitForCount(("暗号化の鍵の指紋：" + printed).c_str(), 1));

        CRawClient plain(nPort);
        // Greeted, then closed: the read ends before a byte more.
        EXPECT_FALSE(plain.ReadFor(protocol::kGreeting.size() + 1));
        EXPECT_EQ(plain.Received(), protocol::kGreeting);
        EXPECT_TRUE(plain.IsClosedByPeer());

        CRawClient encrypted(nPort, CTlsSession::Client());
        ASSERT_TRUE(encrypted.ReadFor(protocol::kGreeting.size()));
        EXPECT_EQ(encrypted.Received(), protocol::kGreeting);
        EXPECT_EQ(LearnedFingerprint(encrypted), printed);
        EXPECT_TRUE(server.WaitForCount("暗号化されていない接続なので閉じます。", 1));
        EXPECT_EQ(server.Terminate(), 0);
    }
    EXPECT_EQ(folder.Bytes(CTlsIdentity::kKeyFile), key) << "the key is kept";

    const std::string damaged = key.substr(0, key.size() / 2);
    folder.Write(CTlsIdentity::kKeyFile, damaged);
    CKovalt server(folder.Path(), FreePort());
    EXPECT_EQ(server.Finish(), 1);
    const std::string error = server.ErrorOutput();
    EXPECT_NE(error.find("鍵ファイル「"), std::string::npos) << error;
    EXPECT_NE(error.find("」が壊れています。"), std::string::npos) << error;
    EXPECT_TRUE(server.Lines().empty());
    EXPECT_EQ(folder.Bytes(CTlsIdentity::kKeyFile), damaged);
}

// A whole session inside TLS, registration, login and chat between two
// encrypted clients, with one of them seen by a relay on the wire: the
// client learns the key --fingerprint prints, and the capture holds neither
// the ID nor the password nor the chat line, either way.
TEST(Headless, AnEncryptedSessionChatsWithTheKnownKeyAndShowsTheWireNoSecret)
{
    CTempFolder folder;
    const std::string printed = PrintedFingerprint(folder);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const int nPort = FreePort();
    CKovalt server(folder.Path(), nPort);
    ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
    CRecordingRelay relay(nPort);
    const auto greeted = [](int nTo) {
        auto pClient = std::make_unique<CRawClient>(nTo, CTlsSession::Client());
        EXPECT_TRUE(pClient->ReadFor(protocol::kGreeting.size()));
        EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
        return pClient;
    };
    const std::string taro = SJ("ひみつのたろう");
    const std::string password = "pw-Secret-4711";
    const std::string line = SJ("内緒の話をしよう");

    auto pTaro = greeted(relay.Port());
    EXPECT_EQ(LearnedFingerprint(*pTaro), printed);
    EXPECT_EQ(RegisterSteps(*pTaro, taro, password), "okokok");
    ASSERT_TRUE(pTaro->ReadFor(protocol::kJoinNoticeSize));
    EXPECT_EQ(pTaro->Take(protocol::kJoinNoticeSize), protocol::JoinNotice(taro));
    pTaro->Close();

    auto pHanako = greeted(nPort);
    EXPECT_EQ(LearnedFingerprint(*pHanako), printed);
    EXPECT_EQ(RegisterSteps(*pHanako, "hanako", "pw2"), "okokok");
    ASSERT_TRUE(pHanako->ReadFor(protocol::kJoinNoticeSize));
    EXPECT_EQ(pHanako->Take(protocol::kJoinNoticeSize), protocol::JoinNotice("hanako"));

    pTaro = greeted(relay.Port());
    EXPECT_EQ(LogInSteps(*pTaro, taro, password), "okokok");
    const std::string frame = protocol::ChatFrame(taro, line);
    pTaro->Send(frame);
    for (CRawClient* pClient : {pTaro.get(), pHanako.get()}) {
        ASSERT_TRUE(pClient->ReadFor(frame.size()));
        EXPECT_EQ(pClient->Take(frame.size()), frame);
    }
    pTaro->Close();
    EXPECT_EQ(server.Terminate(), 0);

    // The relay did carry the session, as TLS records.
    const std::string fromClients = relay.FromClients();
    const std::string fromServer = relay.FromServer();
    EXPECT_EQ(fromClients.substr(0, 2), "\x16\x03");
    EXPECT_GT(fromServer.size(), frame.size());
    for (const std::string& secret : {taro, password, line})
        EXPECT_EQ(fromClients.find(secret), std::string::npos) << "from the client: " << cp932::ToUtf8(secret);
    for (const std::string& secret : {taro, line})
        EXPECT_EQ(fromServer.find(secret), std::string::npos) << "from the server: " << cp932::ToUtf8(secret);
}

} // namespace
