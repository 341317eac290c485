// The registration and login dialogs' own paths: keys, empty and over-long
// fields, cancelling, and a cancel while the exchange waits for a reply.
#include "ClientTestKit.h"
#include "EventWait.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using DialogPaths = CPeerClientFixture;

// The cast is unchecked, so nID must name a line edit of this dialog.
QLineEdit* LineEdit(QWidget* pModal, int nID)
{
    return static_cast<QLineEdit*>(WidgetOf(DialogOf(pModal)->GetDlgItem(nID)));
}

// Types each character as a key press, as an input method would hand it over.
void Type(QWidget* pEdit, const char* utf8)
{
    // Sends one press for each UTF-16 unit straight to the widget. The text travels in the event
    // with key code 0, so kana need no keyboard layout.
    for (QChar ch : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(pEdit, &press);
    }
}

TEST_F(DialogPaths, EscDoesNothingAndCancelKeepsTheConnectionUntilTheNextConnect)
{
    RunClient([&](CClientDlg& dlg) {
        // The visibility is noted inside the answer and checked later, when the dialog itself is
        // gone.
        bool bOpenAfterEsc = false;
        m_script.Then([&](QWidget* pModal) {
            QTest::keyClick(pModal->focusWidget(), Qt::Key_Escape);
            RunEventsFor(20);
            bOpenAfterEsc = pModal->isVisible();
            ClickDlgItem(pModal, IDC_LOGIN_CANCEL);
        });
        // Cancelling brings up a message box, which needs this second answer. The count of boxes
        // is also what the body waits for, since it shows that the dialog is over.
        m_script.ThenPress(kIdOk);
        Connect(dlg, m_peer.Port());
        ASSERT_TRUE(m_peer.Accept());
        m_peer.Send(protocol::kGreeting);
        ASSERT_TRUE(WaitUntil([&] { return m_script.Boxes().size() == 1; }));
        EXPECT_TRUE(bOpenAfterEsc);
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:ユーザー認証"));
        EXPECT_FALSE(dlg.IsChatting());
        // A close takes a moment to reach the peer, so its absence means something only after the
        // loop has run for a while.
        RunEventsFor(50);
        EXPECT_FALSE(m_peer.ClientClosed(0)) << "a cancelled dialog leaves the connection open";

        // The next connect replaces the connection and closes the old one.
        m_script.Then([&](QWidget* pModal) { pModal->close(); });
        m_script.ThenPress(kIdOk);
        Connect(dlg, m_peer.Port());
        ASSERT_TRUE(m_peer.Accept());
        // Connections are numbered in the order they were accepted: 0 is the one left open by the
        // first cancel, and 1 its replacement, which must in turn survive its own cancel.
        EXPECT_TRUE(WaitUntil([&] { return m_peer.ClientClosed(0); }));
        m_peer.Send(protocol::kGreeting);
        ASSERT_TRUE(WaitUntil([&] { return m_script.Boxes().size() == 2; }));
        EXPECT_FALSE(m_peer.ClientClosed(1));
    });
    ASSERT_EQ(m_script.Boxes().size(), 2u);
    for (const CModalScript::Box& box : m_script.Boxes()) {
        EXPECT_EQ(box.strText, SJ("ユーザー認証は\r\nキャンセルされました。"));
        EXPECT_EQ(box.strCaption, SJ("ユーザー未登録"));
    }
}

TEST_F(DialogPaths, EmptyFieldsAreRefusedBeforeAnythingIsSentAndFieldsTakeEighteenBytes)
{
    RunClient([&](CClientDlg& dlg) {
        std::string strId, strPassword;
        m_script.Then([&](QWidget* pModal) {
            // The login dialog starts with the remembered "taro", so the ID has to be cleared to
            // get the empty-field refusal.
            LineEdit(pModal, IDC_LOGIN_ID)->clear();
            // The refusal's box is answered by the script before this call returns, so the focus
            // can be checked on the next line.
            ClickDlgItem(pModal, IDC_EXCHANGE);
            // The box for the ID alone; after it the focus is on the ID field.
            EXPECT_EQ(pModal->focusWidget(), LineEdit(pModal, IDC_LOGIN_ID));
            // The limit counts CP932 bytes, not characters. Of 21 letters 18 remain, and of ten
            // kana at two bytes apiece nine remain, which are also 18 bytes.
            Type(LineEdit(pModal, IDC_LOGIN_ID), "abcdefghijklmnopqrstu");
            Type(LineEdit(pModal, IDC_LOGIN_PASSWORD), "あいうえおかきくけこ");
            strId = DialogOf(pModal)->GetDlgItemText(IDC_LOGIN_ID);
            strPassword = DialogOf(pModal)->GetDlgItemText(IDC_LOGIN_PASSWORD);
            ClickDlgItem(pModal, IDC_LOGIN_CANCEL);
        });
        // Two boxes are due: the refusal of the empty ID, then the notice that the dialog was
        // cancelled.
        m_script.ThenPress(kIdOk);
        m_script.ThenPress(kIdOk);
        Connect(dlg, m_peer.Port());
        ASSERT_TRUE(m_peer.Accept());
        m_peer.Send(protocol::kGreeting);
        ASSERT_TRUE(WaitUntil([&] { return m_script.Boxes().size() == 2; }));
        EXPECT_EQ(strId, "abcdefghijklmnopqr");
        EXPECT_EQ(strPassword, SJ("あいうえおかきくけ"));
    });
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("ユーザーIDを入力して下さい。"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, "Mirelt");
    EXPECT_EQ(m_script.Boxes()[0].nType, kBoxOk);
    EXPECT_EQ(m_peer.Received(), "") << "nothing goes out for an empty field";
}

// A receive the dialog waits on ends when the dialog does, whichever way
// the user ends it; nothing about the half-done exchange is shown.
class CancelWhileWaiting : public DialogPaths, public ::testing::WithParamInterface<bool> {};

// The peer greets and then stays silent, so the exchange is still waiting for its first reply when
// the dialog is ended. The parameter picks the way out: true closes the window, false clicks the
// cancel button.
TEST_P(CancelWhileWaiting, EndsTheWaitAndReportsTheDialogCancelled)
{
    const bool bCloseBox = GetParam();
    RunClient([&](CClientDlg& dlg) {
        QWidget* pExchange = nullptr;
        m_script.Then([&](QWidget* pModal) {
            pExchange = pModal;
            DialogOf(pModal)->SetDlgItemText(IDC_LOGIN_PASSWORD, "pw");
            // Return is sent to whatever has the focus, so the password field is given it first,
            // as if the user had just typed there.
            DialogOf(pModal)->GotoDlgCtrl(IDC_LOGIN_PASSWORD);
            QTest::keyClick(pModal->focusWidget(), Qt::Key_Return);
        });
        m_script.ThenPress(kIdOk);
        // The cancel has to run from inside the waiting exchange, where the test body has no turn,
        // hence the polling CWhen. Its condition also guarantees that pExchange is set, because
        // the login request leaves only after the scripted Return.
        CWhen cancel([&] { return m_peer.Received() == protocol::kLoginRequest; },
                     [&] {
                         if (bCloseBox)
                             pExchange->close();
                         else
                             ClickDlgItem(pExchange, IDC_LOGIN_CANCEL);
                     });
        Connect(dlg, m_peer.Port());
        ASSERT_TRUE(m_peer.Accept());
        m_peer.Send(protocol::kGreeting);
        ASSERT_TRUE(WaitUntil([&] { return m_script.Boxes().size() == 1; }));
        // Shows that the login request really went out. Without this, a dialog that ended before
        // the exchange began would pass as well.
        EXPECT_TRUE(cancel.Done()) << "Enter started the exchange";
        EXPECT_FALSE(dlg.IsChatting());
    });
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("ユーザー認証は\r\nキャンセルされました。"));
}

INSTANTIATE_TEST_SUITE_P(ButtonOrCloseBox, CancelWhileWaiting, ::testing::Bool());

} // namespace
