// What the client does with the bytes the server sends it: the greeting
// before chatting, every message once and in order while chatting, and the
// server's close.
#include "ClientTestKit.h"
#include "EventWait.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using ReceiveHandling = CPeerClientFixture;

std::string Frame(const std::string& name, const char* utf8Text)
{
    return protocol::ChatFrame(name, SJ(utf8Text));
}

// The log and the view hold each message as its text followed by CR LF, so expected conversations
// are built by joining these.
std::string Line(const std::string& message) { return protocol::TextOfMessage(message) + "\r\n"; }

TEST_F(ReceiveHandling, EveryMessageShowsOnceWholeAndInOrderHoweverTheReadsCutThem)
{
    const std::string join = protocol::JoinNotice("hanako");
    const std::string frame1 = Frame("hanako", "こんにちは");
    const std::string frame2 = Frame("taro", "やあ、元気？");
    const std::string frame3 = Frame("hanako", "二つに分かれて届く行");
    const std::string leave = protocol::LeaveNotice("hanako");
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg, protocol::JoinNotice("taro"));
        m_peer.Send(join + frame1 + frame2);
        // "hanako：" takes 8 bytes in CP932, so 20 bytes end after six characters of the text,
        // between two characters. The cut inside a character has its own test below.
        m_peer.Send(frame3.substr(0, 20));
        // Without this pause the two parts could reach the client in one read, and the cut would
        // test nothing.
        RunEventsFor(50);
        m_peer.Send(frame3.substr(20));
        m_peer.Send(leave);
        const std::string expected = Line(protocol::JoinNotice("taro")) + Line(join) + Line(frame1) +
                                     Line(frame2) + Line(frame3) + Line(leave);
        EXPECT_TRUE(WaitUntil([&] { return dlg.ConversationLog() == expected; })) << dlg.ConversationLog();
        // The wait above stops at the first match, so a line shown a second time would go
        // unnoticed; this leaves time for one to appear.
        RunEventsFor(400);
        EXPECT_EQ(dlg.ConversationLog(), expected) << "nothing more, nothing twice";
        EXPECT_EQ(ViewText(dlg), expected);
    });
}

// A pause inside one frame, as a retransmission or a busy link makes it,
// right after the first byte of a double-byte character.
TEST_F(ReceiveHandling, AFrameWhoseRestComesLateShowsWhole)
{
    const std::string frame = Frame("alice", "分割されたメッセージ");
    // "alice：" is 7 bytes, so the first part is 8 bytes long and ends with the first half of 分.
    const std::size_t afterLeadByte = SJ("alice：").size() + 1;
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg);
        m_peer.Send(frame.substr(0, afterLeadByte));
        // Long enough that a client which gave up waiting and showed what it had would be caught
        // by the empty-log check.
        RunEventsFor(600);
        EXPECT_EQ(dlg.ConversationLog(), "") << "half a frame is no line";
        m_peer.Send(frame.substr(afterLeadByte));
        EXPECT_TRUE(WaitUntil([&] { return dlg.ConversationLog() == Line(frame); })) << dlg.ConversationLog();
        EXPECT_EQ(ViewText(dlg), Line(frame));
    });
}

TEST_F(ReceiveHandling, LinesThatArriveTogetherGoIntoTheViewTogether)
{
    std::string frames, expected;
    // The number at the end makes each line different, so a lost, repeated or swapped frame
    // changes the expected text.
    for (int k = 0; k < 100; ++k) {
        std::string frame = protocol::ChatFrame("hanako", SJ("まとめて届く行") + std::to_string(k));
        frames += frame;
        expected += Line(frame);
    }
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg);
        auto* pView = static_cast<QPlainTextEdit*>(WidgetOf(dlg.GetDlgItem(IDC_CONVERSATION)));
        int nChanges = 0;
        // Connected only after the login, so changes made to the view before it are not counted.
        QObject::connect(pView->document(), &QTextDocument::contentsChange, pView, [&] { ++nChanges; });
        m_peer.Send(frames);
        // A failed ASSERT inside the lambda leaves only the lambda; RunClient still returns and
        // the test goes on after it.
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog() == expected; }));
        EXPECT_EQ(ViewText(dlg), expected);
        // The limit is 3 and not 1 because the 100 frames may arrive in more than one burst.
        EXPECT_LE(nChanges, 3) << "one change per read sequence, not one per line";
    });
}

// Registration and login take the first reply that is not a relayed
// message; what was relayed before chatting is not shown.
TEST_F(ReceiveHandling, MessagesRelayedAheadOfTheFirstOkNeitherStopTheLoginNorShow)
{
    const std::string ahead = Frame("hanako", "こんにちは") + protocol::JoinNotice("jiro");
    RunClient([&](CClientDlg& dlg) {
        // The answer to the login dialog is queued before the greeting goes out, because the
        // dialog opens while WaitUntil below is running events and nothing else would fill it in.
        m_script.Then(FillAndClick({{IDC_LOGIN_PASSWORD, "pw"}}, IDC_EXCHANGE));
        Connect(dlg, m_peer.Port());
        ASSERT_TRUE(m_peer.Accept());
        // The client sends three messages, the login request, USER and PASSWORD, and each takes
        // one reply. The first reply carries two relayed messages and the ok in one piece, so the
        // client has to find the ok behind them.
        m_peer.ReplyWith({ahead + protocol::kOk, protocol::kOk, protocol::kOk + protocol::JoinNotice("taro")});
        m_peer.Send(protocol::kGreeting);
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        EXPECT_TRUE(WaitUntil([&] { return dlg.ConversationLog() == Line(protocol::JoinNotice("taro")); }))
            << dlg.ConversationLog();
        EXPECT_EQ(m_peer.Received(), protocol::kLoginRequest + "USER:taro" + "PASSWORD:pw");
    });
}

TEST_F(ReceiveHandling, GreetingAloneOpensTheDialogAndEverythingBeforeChattingIsDropped)
{
    RunClient([&](CClientDlg& dlg) {
        Connect(dlg, m_peer.Port());
        ASSERT_TRUE(m_peer.Accept());
        // The explicit length of 7 keeps the NULs in the strings; built from a plain literal they
        // would end at the first NUL. None of the three may open the login dialog.
        for (const std::string& bytes : {Frame("hanako", "まだ"), std::string("hello\0\0", 7),
                                         std::string("Hello!\0", 7)}) {
            m_peer.Send(bytes);
            RunEventsFor(30);
        }
        EXPECT_EQ(m_script.HandledCount(), 1) << "only the main window so far";
        m_script.Then(FillAndClick({{IDC_LOGIN_PASSWORD, "pw"}}, IDC_EXCHANGE));
        m_peer.ReplyWith({protocol::kOk, protocol::kOk, protocol::kOk});
        // The text behind the greeting comes in the same send, so it is already with the client
        // when the dialog opens; the empty log below shows that it is dropped.
        m_peer.Send(protocol::kGreeting + "behind its NULs");
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        EXPECT_EQ(dlg.ConversationLog(), "");
    });
}

// The view shows the whole conversation scrolled to its end; what the user
// typed into it goes at the next line.
TEST_F(ReceiveHandling, TheViewHoldsTheWholeConversationScrolledToItsEnd)
{
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg);
        std::string frames;
        // Forty lines are meant to be more than the view can show, since the scroll bar's value
        // could not rise above 0 otherwise.
        for (int k = 0; k < 40; ++k)
            frames += protocol::ChatFrame("hanako", SJ("行") + std::to_string(k));
        m_peer.Send(frames);
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().find(SJ("行39")) != std::string::npos; }));
        auto* pView = static_cast<QPlainTextEdit*>(WidgetOf(dlg.GetDlgItem(IDC_CONVERSATION)));
        EXPECT_GT(pView->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(pView->textCursor().atEnd());
        EXPECT_FALSE(pView->textCursor().hasSelection());
        EXPECT_TRUE(pView->viewport()->rect().contains(pView->cursorRect()));
        // This changes the view but not the log, so the two differ until the next line arrives and
        // the view is filled from the whole log again.
        dlg.SetDlgItemText(IDC_CONVERSATION, SJ("ユーザーが書いた"));
        m_peer.Send(Frame("hanako", "次の行"));
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().ends_with(SJ("次の行\r\n")); }));
        EXPECT_EQ(ViewText(dlg), dlg.ConversationLog());
    });
}

TEST_F(ReceiveHandling, CloseByTheServerShowsWhatCameBeforeThenTellsAndLetsTheConnectionGo)
{
    const std::string leave = protocol::LeaveNotice("hanako");
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg);
        std::string strLogAtBox;
        m_script.Then([&](QWidget* pBox) {
            // The log is copied while the box is still open. Read afterwards, it could not tell
            // whether the leave notice was shown before the box or after it.
            strLogAtBox = dlg.ConversationLog();
            PressBoxButton(pBox, kIdOk);
        });
        m_peer.Send(leave);
        m_peer.Close();
        ASSERT_TRUE(WaitUntil([&] { return dlg.GetWindowText() == SJ("クライアント:切断"); }));
        EXPECT_EQ(strLogAtBox, Line(leave)) << "the leave notice has no NUL, yet it shows";
        EXPECT_EQ(ViewText(dlg), Line(leave)) << "the view keeps its text";
        EXPECT_FALSE(dlg.IsChatting());
        EXPECT_EQ(dlg.HeldConnection(), nullptr);
        // The hidden fields are treated differently when the connection goes: the ID stays for the
        // next login, the password is emptied.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_HANDED_ID), "taro");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_HANDED_PASSWORD), "");
        EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(IDC_HANDED_ID))->isVisible());
        EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(IDC_HANDED_PASSWORD))->isVisible());
    });
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("サーバーにより切断されました。"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("通信エラー"));
    EXPECT_EQ(m_script.Boxes()[0].nType, kBoxOk);
}

} // namespace
