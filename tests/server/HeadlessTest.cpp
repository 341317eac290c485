// The real program in headless mode at real timing. Each run costs seconds,
// so there are few of them, each showing several things.
#include "ClientSteps.h"
#include "Cp932.h"
#include "EventWait.h"
#include "SocketError.h"
#include "TempFolder.h"

#include "AsyncSocket.h"

#include <QProcess>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the server as a child process and collects what it prints. If a test leaves early,
// QProcess's destructor still ends the child, so no server stays behind.
class CKovalt {
public:
    CKovalt(const std::filesystem::path& folder, const QStringList& args)
    {
        // The server keeps its files in the working directory, so each test gets its own and a
        // restart in the same folder finds the old ones.
        m_process.setWorkingDirectory(QString::fromStdString(folder.string()));
        m_process.start(QStringLiteral(KOVALT_BINARY), args);
        EXPECT_TRUE(m_process.waitForStarted());
    }
    CKovalt(const std::filesystem::path& folder, int nPort)
        : CKovalt(folder, {"--headless", "--port", QString::number(nPort)})
    {
    }

    // Lines printed so far, without their time stamps.
    std::vector<std::string> Lines()
    {
        // Each read returns only what is new, so it is added to m_out and every call can give all
        // lines from the start.
        m_out += m_process.readAllStandardOutput().toStdString();
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Only lines ended by a line break are given out; a half-written one waits in m_out for
        // the next call.
        for (std::size_t end; (end = m_out.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = m_out.substr(start, end - start);
            // "YYYY-MM-DD hh:mm:ss " in front of each line
            lines.push_back(line.size() > 20 ? line.substr(20) : line);
        }
        return lines;
    }
    // Counts lines that equal the text as a whole, not those that merely contain it.
    int Count(const char* utf8)
    {
        const auto lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(utf8)));
    }
    bool WaitForCount(const char* utf8, int nCount, int timeoutMs = 5000)
    {
        // At least nCount: the server may have printed more by the time it is asked.
        return WaitUntil([&] { return Count(utf8) >= nCount; }, timeoutMs);
    }

    // The exit code after SIGTERM, or -1 when it did not end normally.
    int Terminate()
    {
        m_process.terminate();
        return Finish();
    }
    int Finish()
    {
        // Waits up to five seconds. A program still running and one that crashed both give -1,
        // which no expected exit code equals.
        if (!m_process.waitForFinished(5000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    // Unlike Lines, this keeps nothing: a second call returns only what came since the first.
    std::string ErrorOutput() { return m_process.readAllStandardError().toStdString(); }

private:
    QProcess m_process;
    std::string m_out;
};

// Connects and takes the greeting off the stream, so that the next read starts with what follows.
// It returns the client even if the greeting failed to come, having noted the failure.
std::unique_ptr<CRawClient> Greeted(int nPort, int timeoutMs = 3000)
{
    auto pClient = std::make_unique<CRawClient>(nPort);
    EXPECT_TRUE(pClient->ReadFor(protocol::kGreeting.size(), timeoutMs));
    EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
    return pClient;
}

TEST(Headless, GreetsRegistersRelaysAndStartsAfreshAfterARestart)
{
    CTempFolder folder;
    const std::string taro = SJ("たろう");
    {
        const int nPort = FreePort();
        CKovalt server(folder.Path(), nPort);
        // The server prints this once it listens; connecting earlier could be refused.
        ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));

        const auto connected = Clock::now();
        auto pTaro = Greeted(nPort);
        const auto greetedAfter = Clock::now() - connected;
        // The greeting is due about one second after the connection, and 950 leaves the timers a
        // little room.
        EXPECT_GE(greetedAfter, std::chrono::milliseconds(950));
        EXPECT_LT(greetedAfter, std::chrono::milliseconds(2000));

        EXPECT_EQ(RegisterSteps(*pTaro, taro, "pw1"), "okokok");
        ASSERT_TRUE(pTaro->ReadFor(protocol::kJoinNoticeSize));
        EXPECT_EQ(pTaro->Take(protocol::kJoinNoticeSize), protocol::JoinNotice(taro));

        // This client never logs in and still receives the frame below. It also joins after taro's
        // notice, so the frame is the first thing behind its greeting.
        auto pOther = Greeted(nPort);
        const std::string frame = protocol::ChatFrame(taro, SJ("こんにちは"));
        pTaro->Send(frame);
        for (CRawClient* pClient : {pTaro.get(), pOther.get()}) {
            ASSERT_TRUE(pClient->ReadFor(frame.size()));
            EXPECT_EQ(pClient->Take(frame.size()), frame);
        }
        // The second request has to be in the log before the whole log is compared.
        ASSERT_TRUE(server.WaitForCount("接続要求を受け取りました。", 2));
        EXPECT_EQ(server.Lines(), (std::vector<std::string>{
                                      "接続を待っています。", "接続要求を受け取りました。",
                                      "接続が完了しました。", "接続要求を受け取りました。"}));
        EXPECT_EQ(server.Terminate(), 0);
    }

    // Same folder, new process: the registration must have lasted, as taro logs in below without
    // registering again, while login.txt must start out empty.
    const int nPort = FreePort();
    CKovalt server(folder.Path(), nPort);
    ASSERT_TRUE(server.WaitForCount("接続を待っています。", 1));
    EXPECT_EQ(folder.Bytes("login.txt"), "");
    auto pTaro = Greeted(nPort);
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

    // All at once: the accepts take a second each, one after another.
    std::vector<std::unique_ptr<CRawClient>> clients;
    // These take all the places, so the client connected after them is the one to be turned away.
    for (int k = 0; k < 10; ++k)
        clients.push_back(std::make_unique<CRawClient>(nPort));
    CRawClient eleventh(nPort);
    for (auto& pClient : clients) {
        // Each wait begins when the client before has its greeting, so three seconds are enough
        // although the tenth greeting comes about ten seconds after the start.
        ASSERT_TRUE(pClient->ReadFor(protocol::kGreeting.size(), 3000));
        EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
    }
    ASSERT_TRUE(server.WaitForCount("切断されました。", 1));
    // The result is ignored, as no byte is expected; the call only gives the close time to arrive.
    eleventh.ReadFor(1, 1000);
    EXPECT_TRUE(eleventh.IsClosedByPeer());
    EXPECT_EQ(eleventh.Received(), "");
    // The eleventh is accepted and logged like the others before it is closed.
    EXPECT_EQ(server.Count("接続要求を受け取りました。"), 11);

    EXPECT_EQ(server.Terminate(), 0);
    for (auto& pClient : clients) {
        pClient->ReadFor(1, 1000);
        EXPECT_TRUE(pClient->IsClosedByPeer());
        EXPECT_EQ(pClient->Received(), "");
    }
    EXPECT_EQ(server.Count("切断されました。"), 1) << "the shutdown logs nothing";
}

TEST(Headless, APortInUseEndsTheProgramWithTheSystemsReason)
{
    CTempFolder folder;
    // Port 0 lets the system choose a free one, and the open socket holds it until the test ends.
    CAsyncSocket taken;
    ASSERT_TRUE(taken.Create(0) && taken.Listen());
    CKovalt server(folder.Path(), taken.GetLocalPort());
    // No signal is sent: the program has to end by itself.
    EXPECT_EQ(server.Finish(), 1);
    // The system's text is held in CP932 and printed as UTF-8, so it is converted before the
    // search.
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
    // Wrong arguments give 2, so a caller can tell them from the 1 of a port in use.
    EXPECT_EQ(wrong.Finish(), 2);
    EXPECT_NE(wrong.ErrorOutput().find("--port"), std::string::npos);
}

} // namespace
