// The main window itself: what it shows at start, its keys and menu, and
// the speech-style buttons with the conversion dictionary.
#include "ClientTestKit.h"
#include "EventWait.h"
#include "FreePort.h"
#include "platform/net/HostAddress.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QToolTip>
#include <QtTest/QTest>

namespace {

using ClientWindow = CPeerClientFixture;

// The peer fixture has remembered "taro" beforehand, which is why the window already knows its
// user ID at start.
TEST_F(ClientWindow, StartsWithItsFieldsHiddenControlsAndTheStyleInForceChosen)
{
    RunClient([&](CClientDlg& dlg) {
        EXPECT_FALSE(dlg.GetDlgItemText(IDC_IPADDRESS).empty()) << "the host's own address";
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PORT), "3000");
        EXPECT_EQ(dlg.UserId(), "taro");
        EXPECT_EQ(dlg.Style(), 1);
        EXPECT_FALSE(WidgetOf(dlg.GetSafeHwnd())->windowIcon().isNull()) << "icon 128";
        EXPECT_EQ(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), WidgetOf(dlg.GetDlgItem(IDC_IPADDRESS)));
        for (int nID : {IDC_HANDED_ID, IDC_HANDED_PASSWORD, IDC_DISCONNECT, IDC_HIDDEN_LIST,
                        IDC_UNUSED_LOGIN, IDC_UNUSED_REGISTER}) {
            EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(nID))->isVisible()) << nID;
            EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(nID))->isEnabled()) << nID;
        }
        EXPECT_TRUE(static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(IDC_STYLE_NONE)))->isChecked())
            << "オプション無し, style 1";
        for (int nID : {IDC_STYLE_JAYO, IDC_STYLE_NIIGATA, IDC_STYLE_DEARIMASU, IDC_STYLE_USER})
            EXPECT_FALSE(static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(nID)))->isChecked()) << nID;
        // The five buttons are one group, the frame between them notwithstanding.
        Click(dlg, IDC_STYLE_JAYO);
        // Two clicks in a row show that choosing one button clears the previous one as well as the
        // initial choice. The style ends at 3, the number of the button clicked last.
        Click(dlg, IDC_STYLE_NIIGATA);
        EXPECT_FALSE(static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(IDC_STYLE_NONE)))->isChecked());
        EXPECT_FALSE(static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(IDC_STYLE_JAYO)))->isChecked());
        EXPECT_EQ(dlg.Style(), 3);
        // The key goes to the focused widget, as a real press would, and the loop then runs for 20
        // ms so that a close triggered by Esc would have happened by the time visibility is
        // checked.
        QTest::keyClick(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), Qt::Key_Escape);
        RunEventsFor(20);
        EXPECT_TRUE(WidgetOf(dlg.GetSafeHwnd())->isVisible()) << "Esc is swallowed";
    });
}

TEST_F(ClientWindow, EveryEditCarriesTheNameOfTheLabelOrFrameBesideIt)
{
    RunClient([&](CClientDlg& dlg) {
        const std::pair<int, const char*> names[] = {
            {IDC_IPADDRESS, "IPアドレス"}, {IDC_PORT, "ポート"},
            {IDC_NAME, "名前（HN）"},      {IDC_MESSAGE, "送信メッセージ"},
            {IDC_CONVERSATION, "データ送受信"},
        };
        for (const auto& [nID, name] : names) {
            // The name is asked for through the accessibility interface, as a screen reader would
            // get it, so the check covers what is announced and not just what is drawn beside the
            // field.
            QAccessibleInterface* pEdit = QAccessible::queryAccessibleInterface(WidgetOf(dlg.GetDlgItem(nID)));
            ASSERT_NE(pEdit, nullptr);
            EXPECT_EQ(pEdit->text(QAccessible::Name), QString::fromUtf8(name)) << nID;
        }
    });
}

TEST_F(ClientWindow, F1OpensTheAboutBoxAndTheBackgroundTellsOfTheMenu)
{
    std::string strAboutCaption;
    RunClient([&](CClientDlg& dlg) {
        // Queued before F1 is pressed, because the key opens a modal box that needs an answer. The
        // caption is copied out while the box exists and is compared after the run.
        m_script.Then([&](QWidget* pModal) {
            strAboutCaption = DialogOf(pModal)->GetWindowText();
            ClickDlgItem(pModal, kIdOk);
        });
        QTest::keyClick(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), Qt::Key_F1);
        // The background inside a frame is background too; a right click there opens the menu.
        const QPoint inFrame(663, 200);  // in "おまけ", right of the radio buttons
        // First makes sure that no child widget covers the point. Otherwise the help event sent to
        // the window would say nothing about its bare background.
        ASSERT_EQ(WidgetOf(dlg.GetSafeHwnd())->childAt(inFrame), nullptr);
        QHelpEvent event(QEvent::ToolTip, inFrame, WidgetOf(dlg.GetSafeHwnd())->mapToGlobal(inFrame));
        QApplication::sendEvent(WidgetOf(dlg.GetSafeHwnd()), &event);
        // Only the end of the tip is compared, so text in front of these two lines does not matter
        // here.
        EXPECT_TRUE(QToolTip::text().endsWith(
            QString::fromUtf8("\nF1: Mirelt のﾊﾞｰｼﾞｮﾝ情報\nF3: LANのサーバーを探す")))
            << QToolTip::text().toStdString();
    });
    EXPECT_EQ(strAboutCaption, SJ("Mireltのﾊﾞｰｼﾞｮﾝ情報"));
}

// Only a connect that went through is remembered, and only for later starts.
TEST_F(ClientWindow, TheLastServerConnectedIsProposedAtTheNextStart)
{
    const std::string strHostAddress = GetHostDisplayAddress();
    // A port without a listener makes the connect in the first run fail, and the box queued in
    // that run answers the error message.
    const int nClosedPort = FreePort();
    RunClient([&](CClientDlg& dlg) {
        m_script.ThenPress(kIdOk);
        Connect(dlg, nClosedPort);
    });
    // The fields are read before logging in, so they show what the failed first run left behind:
    // the host's own address and port 3000. The login that follows is what the third run has to
    // find.
    RunClient([&](CClientDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_IPADDRESS), strHostAddress) << "a failed connect is forgotten";
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PORT), "3000");
        LogIn(dlg);
    });
    RunClient([&](CClientDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_IPADDRESS), "127.0.0.1");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PORT), std::to_string(m_peer.Port()));
    });
}

TEST_F(ClientWindow, TheSystemMenuOpensTheAboutBox)
{
    std::string strAboutCaption;
    RunClient([&](CClientDlg& dlg) {
        // A popup menu is answered from the same script as a dialog. The menu's answer comes first
        // and the about box's second, in the order in which they open.
        m_script.Then([](QWidget* pPopup) {
            auto* pMenu = qobject_cast<QMenu*>(pPopup);
            ASSERT_NE(pMenu, nullptr);
            // Fatal on a mismatch, since the lines below index the actions up to number 4.
            ASSERT_EQ(pMenu->actions().size(), 5);
            EXPECT_TRUE(pMenu->actions()[1]->isSeparator());
            QAction* pAbout = pMenu->actions()[2];
            EXPECT_EQ(pAbout->text(), QString::fromUtf8("Mirelt のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
            EXPECT_EQ(pMenu->actions()[3]->text(), QString::fromUtf8("LANのサーバーを探す(&L)"));
            EXPECT_EQ(pMenu->actions()[4]->text(), QString::fromUtf8("このサーバーの鍵を忘れる(&K)..."));
            // Clicks the middle of the entry instead of triggering the action directly, so the
            // menu closes and reports the choice as it does for a user.
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAbout).center());
        });
        m_script.Then([&](QWidget* pModal) {
            strAboutCaption = DialogOf(pModal)->GetWindowText();
            ClickDlgItem(pModal, kIdOk);
        });
        QWidget* pWindow = WidgetOf(dlg.GetSafeHwnd());
        // The event is built with both the local and the global position, as Qt delivers it, and
        // is sent synchronously: both scripted windows have been answered when sendEvent returns.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), pWindow->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(pWindow, &event);
    });
    EXPECT_EQ(strAboutCaption, SJ("Mireltのﾊﾞｰｼﾞｮﾝ情報"));
}

TEST_F(ClientWindow, UserStyleReadsTheDictionaryAtEveryClick)
{
    RunClient([&](CClientDlg& dlg) {
        // Answers the box for the missing file. The style still changes to 5, with an empty
        // dictionary.
        m_script.ThenPress(kIdOk);
        Click(dlg, IDC_STYLE_USER);
        EXPECT_EQ(dlg.Style(), 5);
        EXPECT_TRUE(dlg.Dictionary().empty());
        // Three lines make two pairs: A becomes B, and C, left without a partner, becomes itself.
        // The message "ABC" therefore leaves as "BBC".
        m_folder.Write("omake.txt", "A\r\nB\r\nC\r\n");
        Click(dlg, IDC_STYLE_USER);
        ASSERT_EQ(dlg.Dictionary().size(), 2u);
        EXPECT_EQ(dlg.Dictionary()[1].from, "C");
        EXPECT_EQ(dlg.Dictionary()[1].to, "C");
        LogIn(dlg);
        // The login has already put bytes into the peer's record, so this mark separates them from
        // the chat frame, which adds exactly 500 more.
        const std::size_t nLoginBytes = m_peer.Received().size();
        dlg.SetDlgItemText(IDC_MESSAGE, "ABC");
        Click(dlg, IDC_SEND);
        ASSERT_TRUE(WaitUntil([&] { return m_peer.Received().size() == nLoginBytes + 500; }));
        EXPECT_EQ(m_peer.Received().substr(nLoginBytes), protocol::ChatFrame("taro", "BBC"));
    });
    // One box for two clicks: the second click found the file and had nothing to complain about.
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("ファイルが開けませんでした。\n"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, "omake.txt");
}

TEST_F(ClientWindow, TheEditorsPairsAreLoadedWhenItCloses)
{
    // With an empty dictionary file in place before the start, the one pair found later can only
    // have come from the editor.
    m_folder.Write("omake.txt", "");
    RunClient([&](CClientDlg& dlg) {
        m_script.Then([](QWidget* pModal) {
            // FillAndClick builds an answer, and calling it at once fills fields 1028 and 1029 and
            // clicks 1031. The click on 1007 follows in the same visit, so one scripted answer
            // serves the whole editor.
            FillAndClick({{1028, SJ("です")}, {1029, SJ("でござる")}}, 1031)(pModal);
            ClickDlgItem(pModal, 1007);
        });
        // Returns once the editor has been answered, so the dictionary can be checked straight
        // away without a wait.
        Click(dlg, IDC_EDIT_DICTIONARY);
        EXPECT_EQ(dlg.Style(), 1) << "the style stays";
        ASSERT_EQ(dlg.Dictionary().size(), 1u);
        EXPECT_EQ(dlg.Dictionary()[0].from, SJ("です"));
        EXPECT_EQ(dlg.Dictionary()[0].to, SJ("でござる"));
    });
}

} // namespace
