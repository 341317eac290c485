// The connection as its window sees it, with a stand-in for the main
// window: what arrives while the greeting's dialog closes, and a close in
// that moment.
#include "client/app/ChatSocket.h"
#include "client/app/ConversationView.h"
#include "client/app/IChatWindow.h"
#include "client/core/Conversation.h"
#include "EventWait.h"
#include "PeerServer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Protocol.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what the connection tells it; its greeting does what the test says.
class CStandInWindow : public IChatWindow {
public:
    // Counts its calls in a mutable member, so that a test can tell whether the connection looked
    // at the chat state while a greeting was still being handled.
    bool IsChatting() const override
    {
        ++m_nChattingAsked;
        return !m_enteredIds.empty();
    }
    void OnGreeting(client::IExchangeConnection& connection, client::SEntryOutcome& outcome) override
    {
        m_greeting(connection, outcome);
    }
    void EnterChat(const std::string& strId) override { m_enteredIds.push_back(strId); }
    void OnServerClosed(CSocket& socket) override
    {
        // The pointer is cleared after the release because the fixture's destructor releases
        // whatever it still finds there, and the socket must be released once.
        ++m_nCloses;
        socket.Release();
        m_pSocket = nullptr;
    }
    void OnHelloAnswered(CSocket&, client::EHelloAnswer, const client::SKeyPrint&) override
    {
        ADD_FAILURE() << "these connections start no TLS";
    }

    // Set this before the peer sends its greeting: calling an empty std::function throws.
    std::function<void(client::IExchangeConnection&, client::SEntryOutcome&)> m_greeting;
    mutable int m_nChattingAsked = 0;
    std::vector<std::string> m_enteredIds;
    int m_nCloses = 0;
    CChatSocket* m_pSocket = nullptr;
};

// The socket keeps company with m_window and m_view, so the destructor's body releases it while
// those members are still alive. The connection is made in the constructor, where EXPECT is used
// because a fatal assertion cannot return from a constructor.
class ChatSocketToWindow : public ::testing::Test {
protected:
    ChatSocketToWindow()
    {
        m_edit.Bind(HandleOf(&m_text), 1007, ECtlKind::Edit);
        m_view.Attach();
        m_window.m_pSocket = new CChatSocket(m_window, m_view);
        EXPECT_TRUE(m_window.m_pSocket->Connect("127.0.0.1", m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }

    ~ChatSocketToWindow() override
    {
        if (m_window.m_pSocket)
            m_window.m_pSocket->Release();
    }

    static std::string Line(const std::string& message) { return protocol::TextOfMessage(message) + "\r\n"; }

    CPeerServer m_peer;
    QPlainTextEdit m_text;
    CEdit m_edit;
    client::CConversation m_conversation;
    CConversationView m_view{m_conversation, m_edit};
    CStandInWindow m_window;
};

TEST_F(ChatSocketToWindow, WhatArrivesWhileTheDialogClosesFollowsWhatCameWithTheLastReply)
{
    const std::string withReply = protocol::JoinNotice("taro");
    const std::string meanwhile = protocol::ChatFrame("hanako", "hi");
    // The outcome hands over withReply as the bytes that came behind the last reply. The second
    // message is sent while this handler is still on the stack, so the connection must hold it
    // back until the first has been shown.
    m_window.m_greeting = [&](client::IExchangeConnection&, client::SEntryOutcome& outcome) {
        // The exchange went through: the dialog is closing.
        outcome = {client::EEntryOutcome::Entered, "taro", withReply};
        const int nAsked = m_window.m_nChattingAsked;
        m_peer.Send(meanwhile);
        // A deferred notification leaves no sign but the bytes kept: the
        // close lasts long enough for them to arrive on loopback.
        RunEventsFor(50);
        EXPECT_EQ(m_window.m_nChattingAsked, nAsked) << "nothing read as before the chat";
    };
    m_peer.Send(protocol::kGreeting);
    ASSERT_TRUE(WaitUntil([&] { return m_window.IsChatting(); }));
    EXPECT_EQ(m_window.m_enteredIds, std::vector<std::string>{"taro"});
    // Comparing the whole text checks the order as well as the content: the join notice first,
    // then the message sent during the close, with nothing lost or doubled.
    EXPECT_TRUE(WaitUntil([&] { return m_conversation.Text() == Line(withReply) + Line(meanwhile); }))
        << m_conversation.Text();
}

TEST_F(ChatSocketToWindow, ACloseWhileTheDialogClosesEndsItWithoutEnteringTheChat)
{
    m_window.m_greeting = [&](client::IExchangeConnection&, client::SEntryOutcome& outcome) {
        outcome = {client::EEntryOutcome::Entered, "taro", protocol::JoinNotice("taro")};
        m_peer.Close();
        // Waiting here lets the close be delivered inside the greeting handler. When the handler
        // returns, the outcome already says Entered, yet the socket has been released and the chat
        // must not start.
        EXPECT_TRUE(WaitUntil([&] { return m_window.m_nCloses == 1; }));
    };
    m_peer.Send(protocol::kGreeting);
    ASSERT_TRUE(WaitUntil([&] { return m_window.m_nCloses == 1; }));
    // The extra 50 ms give a late EnterChat time to show up before its absence is checked.
    RunEventsFor(50);
    EXPECT_TRUE(m_window.m_enteredIds.empty());
    EXPECT_EQ(m_conversation.Text(), "") << "what came with the last reply is not shown";
}

} // namespace
