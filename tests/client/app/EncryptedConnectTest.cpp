// The client's window against stand-in servers that speak TLS with a key of
// their own, or only the plain protocol: the key taken on first contact and
// kept, the refusals before any ID or password leaves, and a plain server
// reached again in plain with today's exchange.
#include "ClientTestKit.h"
#include "client/app/ServerKeys.h"
#include "EventWait.h"
#include "platform/tls/TlsIdentity.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"
#include "ServerThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One entry per read of the peer. The explicit length 6 keeps the zero byte after "JUDGE", where a
// string built from the bare literal would stop short of it.
const std::vector<std::string> kLoginExchange = {std::string("JUDGE\0", 6), "USER:taro", "PASSWORD:pw"};

// For checks on content alone, where it does not matter how the bytes were split into reads.
std::string Joined(const std::vector<std::string>& reads)
{
    std::string all;
    for (const std::string& read : reads)
        all += read;
    return all;
}

// Text without a line break comes back whole, because substr accepts npos as its length.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

class EncryptedConnect : public CClientFixture {
protected:
    EncryptedConnect()
    {
        RememberId("taro");
        // Drops the base fixture's bNoTls, so that these clients try TLS first. Tests may still
        // set other options before they run the window.
        m_encryption = {};
    }

    static std::unique_ptr<CTlsIdentity> MakeIdentity(const CTempFolder& folder)
    {
        // The pointer is null when no identity could be loaded or made, so the tests that use one
        // assert it first.
        return CTlsIdentity::LoadOrCreate(folder.Path()).pIdentity;
    }

    // Connects to peer, which greets at once, and logs in.
    void LogInThrough(CClientDlg& dlg, CPeerServer& peer)
    {
        m_script.Then(FillAndClick({{IDC_LOGIN_PASSWORD, "pw"}}, IDC_EXCHANGE));
        Connect(dlg, peer.Port());
        ASSERT_TRUE(peer.Accept());
        GreetAndAcceptLogin(peer);
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
    }

    static void Pin(const CPeerServer& peer, const CTlsIdentity& identity)
    {
        // Puts a key in place as an earlier contact would have, under the address and port the
        // client will connect to. Both are part of the name it is kept under.
        CServerKeys().Remember(client::PinKey("127.0.0.1", peer.Port()), KeyPrintOf(identity.Fingerprint()));
    }

    static std::string Kept(const CPeerServer& peer)
    {
        // An address without a remembered key reads as an empty string, so "nothing kept" can be
        // compared like a real key.
        return CServerKeys().Read(client::PinKey("127.0.0.1", peer.Port())).value_or(client::SKeyPrint{}).strKept;
    }

    CTempFolder m_keyFolder;
    CTempFolder m_otherKeyFolder;
    // Members are initialised in the order of declaration, so the folders must stay above the
    // identities made in them.
    std::unique_ptr<CTlsIdentity> m_pIdentity = MakeIdentity(m_keyFolder);
    std::unique_ptr<CTlsIdentity> m_pOtherIdentity = MakeIdentity(m_otherKeyFolder);
};

TEST_F(EncryptedConnect, TheFirstContactRemembersTheKeyWithItsFingerprintAndTheSameKeyLaterGetsAShortLine)
{
    ASSERT_TRUE(m_pIdentity);
    CPeerServer peer(m_pIdentity.get());
    const std::string digits = m_pIdentity->Fingerprint().Digits();
    std::vector<std::string> firstLines;
    // Both runs share the peer and the fixture's settings, so the key kept in the first is known
    // in the second. A run makes one connection, which lets nRun also serve as the number of the
    // connection to inspect.
    for (std::size_t nRun = 0; nRun < 2; ++nRun) {
        RunClient([&](CClientDlg& dlg) {
            LogInThrough(dlg, peer);
            firstLines.push_back(FirstLine(dlg.ConversationLog()));
            EXPECT_EQ(dlg.ConversationLog(), firstLines.back() + "\r\n") << "one line, and no other";
        });
        EXPECT_EQ(peer.ReadsOf(nRun), kLoginExchange) << "today's exchange, inside TLS";
        EXPECT_EQ(Kept(peer), m_pIdentity->Fingerprint().Hex());
    }
    ASSERT_EQ(firstLines.size(), 2u);
    // The first contact has to show the full fingerprint, so that the user can compare it. The
    // second run's line is fixed text without digits.
    EXPECT_NE(firstLines[0].find(digits), std::string::npos) << cp932::ToUtf8(firstLines[0]);
    EXPECT_NE(firstLines[0].find(SJ("初めて記憶しました")), std::string::npos) << cp932::ToUtf8(firstLines[0]);
    EXPECT_EQ(firstLines[1], SJ("［暗号化］記憶した鍵と同じサーバーです。"));
}

TEST_F(EncryptedConnect, RefusalsCloseBeforeAnyIdOrPasswordIsSentAndKeepTheRememberedKey)
{
    ASSERT_TRUE(m_pIdentity && m_pOtherIdentity);
    enum class EPeer { Tls, Plain, Garbage, Closes };
    struct Case {
        EPeer peer;
        bool bPinnedOther;  // the key remembered is another server's
        bool bPinnedOwn;    // the key remembered is the peer's own
        bool bRefusePlain;
        const char* utf8Caption;
        const char* utf8Text;
    };
    // The rows cover a changed key, a plain answer from a server whose key is remembered, a plain
    // answer when plain is refused, a broken answer, and a hang-up with and without a remembered
    // key. The last two share a caption but must differ in their advice.
    const Case cases[] = {
        {EPeer::Tls, true, false, false, "サーバーの鍵が違います", "の鍵が、前に記憶した鍵と違います。"},
        {EPeer::Plain, false, true, false, "暗号化されていません", "今回は暗号化せずに応答しました。"},
        {EPeer::Plain, false, false, true, "接続エラー", "は暗号化に対応していません。"},
        {EPeer::Garbage, false, false, false, "接続エラー", "と暗号化した接続を確立できませんでした。"},
        // a plain server that takes the hello badly and hangs up
        {EPeer::Closes, false, false, false, "接続エラー", "--no-tls"},
        {EPeer::Closes, false, true, false, "接続エラー", "このサーバーの鍵は記憶してあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8Caption + std::string(" ") + c.utf8Text);
        // Only the TLS peer gets an identity. The others answer the client's hello with plain
        // bytes or by closing.
        CPeerServer peer(c.peer == EPeer::Tls ? m_pIdentity.get() : nullptr);
        if (c.bPinnedOther || c.bPinnedOwn)
            Pin(peer, c.bPinnedOther ? *m_pOtherIdentity : *m_pIdentity);
        // Read after the pinning and compared at the end of the row, so a refusal may neither
        // replace a remembered key nor add one where there was none.
        const std::string kept = Kept(peer);
        m_encryption = {.bRefusePlain = c.bRefusePlain};
        // The script gathers boxes over all the rows, so the new box is recognised by the count
        // going up by one.
        const std::size_t nBoxes = m_script.Boxes().size();
        std::string strTitle;
        RunClient([&](CClientDlg& dlg) {
            m_script.ThenPress(kIdOk);
            Connect(dlg, peer.Port());
            ASSERT_TRUE(peer.Accept());
            // What the server answers the hello with, at once.
            if (c.peer == EPeer::Closes) {
                peer.Close();
            } else {
                // The explicit length 7 keeps the zero byte inside the broken answer, which a bare
                // literal would be cut off at.
                peer.Send(c.peer == EPeer::Garbage ? std::string("\x15\x03\x03\x00\x02\x02\x28", 7) : protocol::kGreeting);
            }
            ASSERT_TRUE(WaitUntil([&] { return m_script.Boxes().size() == nBoxes + 1; }));
            // A peer that hung up itself has no close from the client to wait for.
            if (c.peer != EPeer::Closes) {
                EXPECT_TRUE(WaitUntil([&] { return peer.ClientClosed(0); })) << "the client let the connection go";
            }
            // A retry in plain would appear as a connection waiting at the peer, and 200 ms give
            // it time to arrive before its absence is checked.
            RunEventsFor(200);
            EXPECT_FALSE(peer.Pending()) << "no second connection";
            strTitle = dlg.GetWindowText();
        });
        ASSERT_EQ(m_script.Boxes().size(), nBoxes + 1);
        EXPECT_EQ(m_script.Boxes().back().strCaption, SJ(c.utf8Caption));
        EXPECT_NE(m_script.Boxes().back().strText.find(SJ(c.utf8Text)), std::string::npos)
            << cp932::ToUtf8(m_script.Boxes().back().strText);
        EXPECT_EQ(strTitle, SJ("クライアント:接続失敗"));
        const std::string received = Joined(peer.ReadsOf(0));
        // Checked in whatever form the peer read the bytes. For the TLS peer the stricter check
        // below asks for nothing at all inside the stream.
        for (const char* secret : {"JUDGE", "USER:", "taro", "pw"})
            EXPECT_EQ(received.find(secret), std::string::npos) << secret;
        if (c.peer == EPeer::Tls) {
            EXPECT_EQ(received, "") << "nothing inside the TLS stream";
        } else if (c.peer != EPeer::Closes) {
            EXPECT_TRUE(received.starts_with("\x16\x03")) << "a TLS hello and nothing more";
        }
        EXPECT_EQ(Kept(peer), kept);
    }
}

// Here no key is remembered and plain is not refused, so a plain greeting in answer to the hello
// leads to a second connection instead of an error box.
TEST_F(EncryptedConnect, APlainServerIsReachedAgainOnAFreshPlainConnectionWithTodaysExchange)
{
    CPeerServer peer;
    RunClient([&](CClientDlg& dlg) {
        m_script.Then(FillAndClick({{IDC_LOGIN_PASSWORD, "pw"}}, IDC_EXCHANGE));
        Connect(dlg, peer.Port());
        ASSERT_TRUE(peer.Accept());
        peer.Send(protocol::kGreeting);
        // The first connection has already carried a TLS hello and cannot be used for the plain
        // exchange, so the client has to connect anew. The login's greeting and replies go to this
        // second connection.
        ASSERT_TRUE(peer.Accept()) << "a fresh connection";
        EXPECT_TRUE(WaitUntil([&] { return peer.ClientClosed(0); })) << "the hello's connection goes";
        GreetAndAcceptLogin(peer);
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        EXPECT_EQ(dlg.ConversationLog(),
                  SJ("［暗号化なし］このサーバーは暗号化に対応していないため、暗号化せずに接続しました。\r\n"));
    });
    // Connection 0 holds the attempt with TLS and connection 1 the login. The second must equal
    // the plain exchange read for read, with no trace of the first attempt.
    EXPECT_TRUE(Joined(peer.ReadsOf(0)).starts_with("\x16\x03\x01")) << "the first connection had the hello";
    EXPECT_EQ(peer.ReadsOf(1), kLoginExchange) << "the second, the plain exchange byte for byte";
    EXPECT_EQ(Kept(peer), "") << "no key to remember";
}

// The real server, with its key: a registration and the chat run inside
// TLS, in one room with a client of the plain protocol.
TEST_F(EncryptedConnect, TheRealServerIsReachedEncryptedInARoomWithAPlainClient)
{
    CTempFolder serverFolder;
    CServerThread server(serverFolder.Path(), true);
    ASSERT_FALSE(server.FingerprintDigits().empty());
    // Takes back the ID the fixture remembered, so the client starts as a newcomer and registers.
    // The scripted press then answers the hint shown on a first run.
    std::filesystem::remove(m_folder.Path() / "EntryData.txt");
    m_script.ThenPress(kIdOk);
    CChatBot hanako;
    ASSERT_TRUE(hanako.Connect(server.Port()));
    // Registered before the window starts, so that hanako is already in the room when taro's
    // arrival is announced.
    ASSERT_TRUE(hanako.Register("hanako", "pw1"));
    RunClient([&](CClientDlg& dlg) {
        m_script.Then(FillAndClick({{IDC_ENTRY_ID, "taro"}, {IDC_ENTRY_PASSWORD, "pw2"}}, IDC_EXCHANGE));
        Connect(dlg, server.Port());
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        ASSERT_TRUE(hanako.WaitForText(SJ("taroさんが入室しました。")));
        hanako.Say("hanako", SJ("こんにちは"));
        // Waiting for hanako's line before answering fixes the order of the two messages, which
        // the comparison of the whole log at the end relies on.
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().find(SJ("こんにちは")) != std::string::npos; }));
        dlg.SetDlgItemText(IDC_MESSAGE, SJ("やあ"));
        Click(dlg, IDC_SEND);
        EXPECT_TRUE(hanako.WaitForText(SJ("taro：やあ")));
        const std::string first = FirstLine(dlg.ConversationLog());
        EXPECT_NE(first.find(server.FingerprintDigits()), std::string::npos) << cp932::ToUtf8(first);
        // Waits for the last expected line first. The full comparison then shows that nothing else
        // came between the key notice and the chat.
        EXPECT_TRUE(WaitUntil([&] { return dlg.ConversationLog().ends_with(SJ("taro：やあ\r\n")); }));
        EXPECT_EQ(dlg.ConversationLog(), first + "\r\n" + SJ("taroさんが入室しました。\r\nhanako：こんにちは\r\ntaro：やあ\r\n"));
    });
}

} // namespace
