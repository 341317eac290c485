// The send, exit, save, connect and disconnect commands of the main window.
#include "ClientTestKit.h"
#include "EventWait.h"
#include "FreePort.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest/QTest>
#include <cerrno>

namespace {

using Commands = CPeerClientFixture;

// One row of the table. The rows run in order in one window, so a chosen style stays in force
// until a later row picks another.
struct SendCase {
    const char* title;
    int nStyleButton;   // 0: the style stays as it is
    std::string name;
    std::string text;
    const char* utf8Refusal; // nullptr: the frame goes out
    std::string sentText;    // the frame's text after conversion
};

std::vector<SendCase> SendCases()
{
    const std::string name29(29, 'n');
    const std::string desu = SJ("です");
    // です is 4 bytes, so 80 of them make 320 and pass the limit as typed. As であります each becomes 10
    // bytes, 800 in all, so this row is refused only if the length is tested after the conversion.
    std::string manyDesu;
    for (int k = 0; k < 80; ++k)
        manyDesu += desu;
    return {
        {"479 bytes pass", 0, "taro", std::string(479, 'a'), nullptr, std::string(479, 'a')},
        {"480 bytes are refused", 0, "taro", std::string(480, 'a'), "文章は全角220字以下でお願いします。", ""},
        {"a 29-byte name passes", 0, name29, "hi", nullptr, "hi"},
        {"a 30-byte name is refused", 0, std::string(30, 'n'), "hi", "名前は全角15字以下でお願いします。", ""},
        {"the text is tested before the name", 0, std::string(30, 'n'), std::string(480, 'a'),
         "文章は全角220字以下でお願いします。", ""},
        {"an empty input is sent", 0, "taro", "", nullptr, ""},
        {"line breaks go with the text", 0, "taro", "a\r\nb", nullptr, "a\r\nb"},
        {"the chosen style converts", IDC_STYLE_DEARIMASU, "taro", SJ("学生です"), nullptr,
         SJ("学生であります")},
        {"a conversion past the frame is refused", IDC_STYLE_DEARIMASU, "taro", manyDesu,
         "文章は全角220字以下でお願いします。", ""},
        {"back to no style", IDC_STYLE_NONE, "taro", SJ("学生です"), nullptr, SJ("学生です")},
    };
}

// Every case in turn on one connection; the stand-in server sees exactly
// the frames that passed, 500 bytes each.
TEST_F(Commands, SendChecksLengthsInOrderConvertsAndSendsWholeFrames)
{
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg);
        // What the login sent is counted first, so that the comparison at the end covers only the
        // frames from the table.
        const std::size_t nLoginBytes = m_peer.Received().size();
        std::string expectedWire;
        for (const SendCase& c : SendCases()) {
            SCOPED_TRACE(c.title);
            if (c.nStyleButton)
                Click(dlg, c.nStyleButton);
            dlg.SetDlgItemText(IDC_NAME, c.name);
            dlg.SetDlgItemText(IDC_MESSAGE, c.text);
            std::size_t nBoxes = m_script.Boxes().size();
            // The answer must be queued before the click, because the box opens and waits inside
            // it.
            if (c.utf8Refusal)
                m_script.ThenPress(kIdOk);
            Click(dlg, IDC_SEND);
            // Checked for refused and sent rows alike: the focus goes back to the input either
            // way.
            EXPECT_EQ(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), WidgetOf(dlg.GetDlgItem(IDC_MESSAGE)));
            // The name is taken over from its field even when the message is refused, as the row
            // with the 30-byte name shows.
            EXPECT_EQ(dlg.UserId(), c.name);
            if (c.utf8Refusal) {
                ASSERT_EQ(m_script.Boxes().size(), nBoxes + 1);
                EXPECT_EQ(m_script.Boxes().back().strText, SJ(c.utf8Refusal));
                EXPECT_EQ(m_script.Boxes().back().strCaption, SJ("申し訳ありませんが…"));
                EXPECT_EQ(dlg.GetDlgItemText(IDC_MESSAGE), c.text) << "the input keeps its text";
            } else {
                // Refused rows add nothing here, so a frame that went out in spite of its refusal
                // makes the final comparison fail.
                expectedWire += protocol::ChatFrame(c.name, c.sentText);
                EXPECT_EQ(dlg.GetDlgItemText(IDC_MESSAGE), "");
            }
        }
        // Waiting for at least the expected size, and then a little longer, lets surplus bytes
        // arrive too; the exact comparison below then catches them.
        ASSERT_TRUE(WaitUntil([&] { return m_peer.Received().size() >= nLoginBytes + expectedWire.size(); }));
        RunEventsFor(50);
        EXPECT_EQ(m_peer.Received().substr(nLoginBytes), expectedWire);
    });
}

TEST_F(Commands, SendBeforeLoginIsRefusedWithTheFocusOnConnect)
{
    // There is no LogIn here, so the click meets a window that has never been connected. The input
    // must keep its text for a later try.
    RunClient([&](CClientDlg& dlg) {
        m_script.ThenPress(kIdOk);
        dlg.SetDlgItemText(IDC_MESSAGE, "hi");
        Click(dlg, IDC_SEND);
        EXPECT_EQ(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), WidgetOf(dlg.GetDlgItem(IDC_CONNECT)));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_MESSAGE), "hi");
    });
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("サーバーに接続していません。"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("接続エラー"));
}

TEST_F(Commands, ExitAsksFirstThenSendsTheLeaveNoticeOfItsOwnLengthAndQuits)
{
    int nResult = RunClient(
        [&](CClientDlg& dlg) {
            LogIn(dlg);
            std::size_t nBefore = m_peer.Received().size();
            // The first round answers No and must leave both the window and the connection as they
            // were; the second answers Yes.
            m_script.ThenPress(kIdNo);
            Click(dlg, IDC_EXIT);
            RunEventsFor(50);
            EXPECT_EQ(m_peer.Received().size(), nBefore) << "No changes nothing";
            EXPECT_TRUE(WidgetOf(dlg.GetSafeHwnd())->isVisible());
            m_script.ThenPress(kIdYes);
            Click(dlg, IDC_EXIT);
            EXPECT_TRUE(WaitUntil([&] {
                // The notice goes out at its own size and is not filled up to the 500 bytes of a
                // chat frame, so the exact size is compared.
                return m_peer.Received().size() == nBefore + protocol::LeaveNotice("taro").size();
            }));
            EXPECT_TRUE(m_peer.Received().ends_with(protocol::LeaveNotice("taro")));
        },
        true);
    EXPECT_EQ(nResult, -1) << "the program was told to quit";
    ASSERT_EQ(m_script.Boxes().size(), 2u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("チャットを終了しますか？"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("プログラム終了"));
    EXPECT_EQ(m_script.Boxes()[0].nType, kBoxYesNo);
}

TEST_F(Commands, SaveWritesTheConversationToTheChosenPathAndLeavesTheFolderAlone)
{
    // A second folder, apart from m_folder, which is the current one. The checks at the end show
    // that saving neither changes the current folder nor leaves a file in it.
    CTempFolder elsewhere;
    auto choose = [&](QWidget* pModal) {
        // The cast gives null for any other kind of window, so a box that opens where the file
        // dialog was expected fails here with a clear message.
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        ASSERT_NE(pDialog, nullptr);
        // Typed into the name field, as a user would.
        auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(pName, nullptr);
        pName->setText(QString::fromStdString(elsewhere.File("chat.txt").string()));
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(pDialog, "accept");
    };
    RunClient([&](CClientDlg& dlg) {
        // Handlers are used up in the order they are queued: first the file dialog, then the box
        // that reports the save.
        m_script.Then(choose);
        m_script.ThenPress(kIdOk);
        Click(dlg, IDC_SAVE);
        ASSERT_TRUE(std::filesystem::exists(elsewhere.File("chat.txt")));
        EXPECT_EQ(elsewhere.Bytes("chat.txt"), "") << "nothing received yet: an empty file";
        LogIn(dlg);
        m_peer.Send(protocol::ChatFrame("hanako", SJ("こんにちは")) + protocol::LeaveNotice("hanako"));
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().ends_with(protocol::LeaveNotice("hanako") + "\r\n"); }));
        // The file exists by now, so this save opens three windows: the file dialog, the overwrite
        // question and the report. The question is thus box 1 and the second report box 2 in the
        // checks below.
        m_script.Then(choose);
        m_script.Then([](QWidget* pModal) {
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            ASSERT_NE(pBox, nullptr) << "the overwrite question";
            pBox->button(QMessageBox::Yes)->click();
        });
        m_script.ThenPress(kIdOk);
        Click(dlg, IDC_SAVE);
        EXPECT_EQ(elsewhere.Bytes("chat.txt"), dlg.ConversationLog());
    });
    EXPECT_EQ(std::filesystem::current_path(), m_folder.Path());
    EXPECT_EQ(m_folder.FileNames(), std::set<std::string>{"EntryData.txt"});
    ASSERT_EQ(m_script.Boxes().size(), 3u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("保存しました。\n"));
    EXPECT_EQ(m_script.Boxes()[2].strText, SJ("保存しました。\n"));
    EXPECT_EQ(m_script.Boxes()[2].strCaption, "chat.txt");
}

TEST_F(Commands, ConnectWhileChattingIsRefusedAndDisconnectEmptiesOnlyTheView)
{
    RunClient([&](CClientDlg& dlg) {
        LogIn(dlg);
        m_peer.Send(protocol::ChatFrame("hanako", "one"));
        ASSERT_TRUE(WaitUntil([&] { return !dlg.ConversationLog().empty(); }));
        // A copy to compare with after the disconnect, which must clear the view and leave the log
        // whole.
        const std::string conversation = dlg.ConversationLog();

        m_script.ThenPress(kIdOk);
        Click(dlg, IDC_CONNECT);
        EXPECT_EQ(m_script.Boxes().back().strText, SJ("既に接続しています。"));
        EXPECT_TRUE(dlg.IsChatting());

        // Nothing in the window reaches the hidden, disabled button.
        WidgetOf(dlg.GetDlgItem(IDC_DISCONNECT))->setEnabled(true);
        Click(dlg, IDC_DISCONNECT);
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:切断完了"));
        EXPECT_FALSE(dlg.IsChatting());
        EXPECT_EQ(ViewText(dlg), "");
        EXPECT_EQ(dlg.ConversationLog(), conversation);
        EXPECT_TRUE(WaitUntil([&] { return m_peer.ClientClosed(); }));

        m_script.ThenPress(kIdOk);
        // The key press below goes to whichever control has the focus, as a real Enter would, and
        // the window must pass it on to its default button. After a disconnect that must still be
        // send.
        dlg.GotoDlgCtrl(IDC_MESSAGE);
        QTest::keyClick(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(m_script.Boxes().back().strText, SJ("サーバーに接続していません。"))
            << "Enter still presses send";
        m_script.ThenPress(kIdOk);
        // A second disconnect finds no connection and is refused with the same text as a send.
        Click(dlg, IDC_DISCONNECT);
        EXPECT_EQ(m_script.Boxes().back().strText, SJ("サーバーに接続していません。"));

        // The same server takes a second connection, and the log goes on from the first one. The
        // view was empty, so a match with the log means that "one" came back along with "two".
        LogIn(dlg);
        m_peer.Send(protocol::ChatFrame("hanako", "two"));
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().ends_with("two\r\n"); }));
        EXPECT_EQ(ViewText(dlg), dlg.ConversationLog()) << "the next line brings the whole conversation back";
    });
}

TEST_F(Commands, AFailedConnectShowsTheReasonInJapaneseAndKeepsTheNewSocket)
{
    // Nothing listens on this port, so the connection is refused at once instead of running into a
    // timeout.
    const int nClosedPort = FreePort();
    RunClient([&](CClientDlg& dlg) {
        m_script.ThenPress(kIdOk);
        Connect(dlg, nClosedPort);
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:接続失敗"));
        EXPECT_NE(dlg.HeldConnection(), nullptr);
        m_script.ThenPress(kIdOk);
        // A port that is not a number counts as 0. This try also starts with the socket of the
        // failed one still held, so it shows that a second connect gets past it.
        dlg.SetDlgItemText(IDC_PORT, "abc");
        Click(dlg, IDC_CONNECT);
    });
    ASSERT_EQ(m_script.Boxes().size(), 2u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("接続を拒否されました")) << "in Japanese, as the caption";
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("クライアント"));
    EXPECT_FALSE(m_script.Boxes()[1].strText.empty()) << "port 0 fails with a text of its own";
}

} // namespace
