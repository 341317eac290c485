// The LAN search for real: Kovalt in one network namespace, the search
// Mirelt makes (lan_probe) in another, a veth pair between them and
// broadcasts that go nowhere else.
#include "NamespacePair.h"

#include "platform/net/HostAddress.h"
#include "protocol/Discovery.h"
#include "server/core/SourceRateLimit.h"

#include "KovaltProcess.h"
#include "TempFolder.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

const char* const kListening = "接続を待っています。";
const char* const kAnswering = "LANからの問い合わせに答えます。";

// One namespace pair serves the whole suite, as making it is costly and needs root; servers and
// their folders belong to a single test. A test starts servers on one side and reads what the
// probe prints on the other.
class LanDiscovery : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_pPair = new CNamespacePair; }
    static void TearDownTestSuite()
    {
        delete s_pPair;
        s_pPair = nullptr;
    }

    void SetUp() override
    {
        // Without the namespaces every test is skipped, not failed. TearDown still runs then, over
        // an empty server list.
        if (!s_pPair->Ok())
            GTEST_SKIP() << s_pPair->WhyNot();
    }

    // Every server ends as asked, whatever it was sent.
    void TearDown() override
    {
        for (auto& pServer : m_servers)
            EXPECT_EQ(pServer->Terminate(), 0) << pServer->ErrorOutput();
    }

    // A headless Kovalt on the server's side, listening (and answering
    // unless told not to) when this returns.
    CKovalt& StartServer(int nPort, bool bDiscovery = true)
    {
        // Each server gets a folder of its own, so two servers in one test share no stored files.
        m_folders.push_back(std::make_unique<CTempFolder>());
        QStringList args{"--headless", "--port", QString::number(nPort)};
        if (!bDiscovery)
            args << "--no-discovery";
        m_servers.push_back(std::make_unique<CKovalt>(m_folders.back()->Path(), args, s_pPair->ServerSide()));
        CKovalt& server = *m_servers.back();
        // Waiting for the log lines keeps a probe from asking before the server can answer. The
        // answering line is awaited only with discovery on, as it would not come otherwise.
        EXPECT_TRUE(server.WaitForCount(kListening, 1)) << server.ErrorOutput();
        if (bDiscovery) {
            EXPECT_TRUE(server.WaitForCount(kAnswering, 1)) << server.ErrorOutput();
        }
        return server;
    }

    // The probe's output lines, run on the client's side.
    static std::vector<std::string> Probe(const QStringList& args)
    {
        QProcess probe;
        // The launcher's first word is the program to start; its remaining words, the probe's path
        // and the probe's arguments follow as one argument list.
        const QStringList launcher = s_pPair->ClientSide();
        probe.start(launcher.front(), launcher.mid(1) + QStringList{LAN_PROBE_BINARY} + args);
        EXPECT_TRUE(probe.waitForFinished(10000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        std::vector<std::string> lines;
        std::istringstream out(probe.readAllStandardOutput().toStdString());
        for (std::string line; std::getline(out, line);)
            lines.push_back(line);
        return lines;
    }

    static std::string Found(int nPort)
    {
        return std::string(CNamespacePair::kServerAddress) + ' ' + std::to_string(nPort) + " 0/10 1 " +
               GetHostName();
    }

    static std::string Hex(const std::string& bytes)
    {
        std::string hex;
        char pair[3];
        // The bytes are taken as unsigned: a negative char would be widened to an int and print as
        // "ffffff83", not "83".
        for (unsigned char c : bytes) {
            std::snprintf(pair, sizeof pair, "%02x", c);
            hex += pair;
        }
        return hex;
    }

    static CNamespacePair* s_pPair;
    // Declared before the servers so that it is destroyed after them: a folder outlives the
    // process using it. Both vectors hold pointers, so the reference StartServer returns stays
    // valid when another server is added.
    std::vector<std::unique_ptr<CTempFolder>> m_folders;
    std::vector<std::unique_ptr<CKovalt>> m_servers;
};

CNamespacePair* LanDiscovery::s_pPair = nullptr;

TEST_F(LanDiscovery, FindsTheServerWithItsPortAndName)
{
    StartServer(3000);
    EXPECT_EQ(Probe({"find"}), std::vector<std::string>{Found(3000)});
}

TEST_F(LanDiscovery, ServerOnAnotherPortIsFoundWithThatPort)
{
    StartServer(4567);
    EXPECT_EQ(Probe({"find"}), std::vector<std::string>{Found(4567)});
}

TEST_F(LanDiscovery, TwoServersOnOneMachineAreBothFound)
{
    StartServer(3000);
    StartServer(4567);
    std::vector<std::string> found = Probe({"find"});
    // Replies may come in either order. The lines share their address, so sorting puts port 3000
    // before 4567.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{Found(3000), Found(4567)}));
}

TEST_F(LanDiscovery, ServerWithoutDiscoveryIsNotFound)
{
    CKovalt& server = StartServer(3000, false);
    EXPECT_EQ(Probe({"find"}), std::vector<std::string>{});
    // The silence must come from the option, so the log is checked too: the server never said that
    // it answers.
    EXPECT_EQ(server.Count(kAnswering), 0);
}

TEST_F(LanDiscovery, OnlyWellFormedQueriesAreAnsweredAndNoReplyOutgrowsItsQuery)
{
    CKovalt& server = StartServer(3000);
    const std::string query = discovery::MakeQuery(42);
    std::string foreign = query;
    foreign.replace(0, 4, "XXXX");
    std::string otherVersion = query;
    otherVersion[4] = 9;
    std::string dirtyPadding = query;
    dirtyPadding.back() = 'x';
    // In order: one byte short, one byte long, far too long, another opening four bytes, another
    // fifth byte, a last byte that is not the query's own, a reply in place of a query, and a
    // single byte. The altered copies keep the right size, so size alone cannot reject them.
    const std::string unanswered[] = {
        query.substr(0, discovery::kQuerySize - 1), query + '\0', std::string(1400, 'L'), foreign,
        otherVersion, dirtyPadding, discovery::MakeReply(42, {3000, "x", 0, 10, true}), std::string("\x01", 1),
    };
    const std::string address = CNamespacePair::kServerAddress;
    // A lone "end" means the probe sent the datagram and heard nothing in its half second.
    for (const std::string& datagram : unanswered)
        EXPECT_EQ(Probe({"send", QString::fromStdString(address), QString::fromStdString(Hex(datagram))}),
                  std::vector<std::string>{"end"})
            << Hex(datagram);
    const std::vector<std::string> answer = Probe({"send", QString::fromStdString(address),
                                                   QString::fromStdString(Hex(query))});
    // One reply and the end line. This has to stop the test on failure, as the next line reads the
    // first element.
    ASSERT_EQ(answer.size(), 2u);
    // Takes the number after the space: "reply 40" gives 40. A reply no larger than its query
    // means the server cannot be used to multiply traffic.
    const int nReplySize = std::stoi(answer[0].substr(answer[0].find(' ') + 1));
    EXPECT_GT(nReplySize, 0);
    EXPECT_LE(static_cast<std::size_t>(nReplySize), query.size());
    EXPECT_EQ(Probe({"find"}), std::vector<std::string>{Found(3000)}) << "still answering";
    EXPECT_EQ(server.Count("切断されました。"), 0);
}

TEST_F(LanDiscovery, OneSenderGetsOnlyAFewAnswersASecond)
{
    StartServer(3000);
    const QString query = QString::fromStdString(Hex(discovery::MakeQuery(7)));
    const std::vector<std::string> answers = Probe({"send", CNamespacePair::kServerAddress, query, "30"});
    // Thirty queries leave at once, so only the number allowed per window is answered; the one
    // added is the probe's "end" line.
    EXPECT_EQ(answers.size(), CSourceRateLimit::kPerWindow + 1u) << "replies and the end";
}

} // namespace
