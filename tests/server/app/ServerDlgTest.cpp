// The server window offscreen: dialog 102, "OK!", the keys, the boxes and
// the log list.
#include "EventWait.h"
#include "FreePort.h"
#include "ModalScript.h"
#include "NoMoreDescriptors.h"
#include "platform/net/HostAddress.h"
#include "platform/tls/TlsIdentity.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "RawClient.h"
#include "resources/ServerDialogs.h"
#include "server/app/ServerApp.h"
#include "server/app/ServerDlg.h"
#include "TempFolder.h"

#include "platform/net/AsyncSocket.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ServerDlgTest : public ::testing::Test {
protected:
    // The encryption flag is a constructor argument because m_dlg is built with it before a
    // derived fixture's own body runs, so a setter called there would come too late for the
    // dialog's constructor.
    explicit ServerDlgTest(bool bRequireEncryption = false)
        : m_dlg(m_folder.Path(), 0ms, 0ms, SHashCost{8, 1, 1}, {}, bRequireEncryption)
    {
    }

    // Binds a temporary CListBox to the log control on each call and copies the texts out, so the
    // result stays valid when more lines arrive later.
    std::vector<std::string> Log()
    {
        CListBox list;
        list.Bind(m_dlg.GetDlgItem(IDC_SERVER_LOG), IDC_SERVER_LOG, ECtlKind::ListBox);
        std::vector<std::string> lines;
        for (int k = 0; k < list.GetCount(); ++k)
            lines.push_back(list.GetText(k));
        return lines;
    }

    // Waits for at least nLines, not exactly that many, so a further line arriving between two
    // looks does not make the wait fail. Tests that need the exact content compare Log()
    // afterwards.
    bool WaitForLog(std::size_t nLines)
    {
        return WaitUntil([&] { return Log().size() >= nLines; });
    }

    // Takes the port as text, not as a number, so that a test can enter trailing letters. The
    // click goes through the real button, as a user's would.
    void StartOn(const std::string& portText)
    {
        m_dlg.SetDlgItemText(IDC_SERVER_PORT, portText);
        ClickDlgItem(WidgetOf(m_dlg.GetSafeHwnd()), IDC_SERVER_START);
    }

    // Asks the window for its focus widget instead of the application, because offscreen the
    // window need not be the active one.
    QWidget* Focus() const { return WidgetOf(m_dlg.GetSafeHwnd())->focusWidget(); }

    // The line after the waiting one: the key the server made in its folder.
    std::string FingerprintLine() const
    {
        // Call this only after the server has started. The key must then already be in the folder,
        // which bCreated being false confirms; called earlier, LoadOrCreate would make the key
        // itself and the expectation would fail.
        const CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(m_folder.Path());
        EXPECT_FALSE(loaded.bCreated);
        return loaded.pIdentity ? SJ("暗号化の鍵の指紋：") + loaded.pIdentity->Fingerprint().Digits() : "";
    }

    // The box a window closed before "OK!" shows as it goes.
    void ExpectNoSocketBox()
    {
        // A failed ASSERT leaves only this helper, not the calling test, but that is enough to
        // keep Boxes()[0] from being read when no box was shown.
        ASSERT_EQ(m_script.Boxes().size(), 1u);
        EXPECT_EQ(m_script.Boxes()[0].strText, SJ("ソケットが生成されていません。"));
        EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("エラー"));
        EXPECT_EQ(m_script.Boxes()[0].nType, kBoxOk);
    }

    // The order of these members matters: m_dlg is constructed from m_folder.Path(), so the folder
    // has to be declared first, and it is then also removed only after the dialog is gone.
    CServerApp m_app;
    CTempFolder m_folder;
    CServerDlg m_dlg;
    CModalScript m_script;
};

TEST_F(ServerDlgTest, Dialog102ShowsItsControlsAddressAndPortAfterTheStartUp)
{
    // The dialog object already exists here, so finding the file empty after DoModal shows that
    // the roster is cleared when the window starts up and not in the constructor.
    m_folder.Write("login.txt", "taro\r\n");
    m_script.Then([&](QWidget* pModal) {
        EXPECT_EQ(m_dlg.GetTemplate().nID, 102);
        EXPECT_EQ(m_dlg.GetWindowText(), SJ("サーバー"));
        EXPECT_FALSE(pModal->windowIcon().isNull());
        std::vector<std::string> labels;
        for (QLabel* pLabel : pModal->findChildren<QLabel*>())
            labels.push_back(pLabel->text().toStdString());
        EXPECT_EQ(labels, (std::vector<std::string>{"IP：", "PORT："}));
        EXPECT_EQ(m_dlg.GetDlgItemText(IDC_SERVER_START), "OK!");
        EXPECT_EQ(m_dlg.GetDlgItemKind(IDC_SERVER_LOG), ECtlKind::ListBox);

        const std::string address = GetHostDisplayAddress();
        EXPECT_EQ(m_dlg.GetDlgItemText(IDC_SERVER_ADDRESS), address);
        // A machine without a network address shows port "0", so the expected port depends on the
        // address found just above.
        EXPECT_EQ(m_dlg.GetDlgItemText(IDC_SERVER_PORT), address.empty() ? "0" : "3000");
        EXPECT_TRUE(static_cast<QLineEdit*>(WidgetOf(m_dlg.GetDlgItem(IDC_SERVER_ADDRESS)))->isReadOnly());
        EXPECT_FALSE(static_cast<QLineEdit*>(WidgetOf(m_dlg.GetDlgItem(IDC_SERVER_PORT)))->isReadOnly());

        // The focus starts on the address and tabs through the port, "OK!" and the log.
        for (int nID : {IDC_SERVER_ADDRESS, IDC_SERVER_PORT, IDC_SERVER_START, IDC_SERVER_LOG,
                        IDC_SERVER_ADDRESS}) {
            // The list names the address twice, so the fifth round proves that Tab wraps from the
            // log back to the first control.
            EXPECT_EQ(Focus(), WidgetOf(m_dlg.GetDlgItem(nID))) << "control " << nID;
            QTest::keyClick(Focus(), Qt::Key_Tab);
        }

        const auto& items = m_dlg.GetSystemMenu()->GetItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_TRUE(items[0].bSeparator);
        EXPECT_EQ(items[1].nID, IDM_ABOUTBOX);
        EXPECT_EQ(items[1].strText, SJ("Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
        EXPECT_TRUE(Log().empty());
        pModal->close();
    });
    // Closing a window whose server was never started brings up a box while DoModal is still
    // running. Its answer has to be queued beforehand, or nothing would press the button.
    m_script.ThenPress(kIdOk);
    m_dlg.DoModal();
    ExpectNoSocketBox();
    EXPECT_EQ(m_folder.Bytes("login.txt"), "");
    for (const char* name : {"DATE.ini", "id.txt", "pass.txt", "idok.txt", "passok.txt"})
        EXPECT_TRUE(std::filesystem::exists(m_folder.File(name))) << name;
}

TEST_F(ServerDlgTest, EnterAndEscAreSwallowedEverywhere)
{
    m_script.Then([&](QWidget* pModal) {
        for (int nID : {IDC_SERVER_PORT, IDC_SERVER_START, IDC_SERVER_LOG}) {
            // Three controls times three keys gives nine presses. "OK!" is the critical control,
            // since Enter on a focused button would normally click it.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                m_dlg.GotoDlgCtrl(nID);
                QTest::keyClick(Focus(), key);
            }
        }
        // Lets queued events run first, so that a close or a start merely posted by a key press
        // would show up in the checks below.
        RunEventsFor(20);
        EXPECT_TRUE(pModal->isVisible());
        EXPECT_TRUE(Log().empty()) << "Enter on \"OK!\" must not start the server";
        EXPECT_TRUE(m_script.Boxes().empty());
        pModal->close();
    });
    m_script.ThenPress(kIdOk);
    m_dlg.DoModal();
    ExpectNoSocketBox();
}

TEST_F(ServerDlgTest, OkListensOnTheLeadingDigitsAndLogsEveryConnectionEvent)
{
    const int nPort = FreePort();
    // Declared outside the step so that the connection is still open when the window closes; its
    // end is checked after DoModal has returned.
    std::unique_ptr<CRawClient> pStaying;
    m_script.Then([&](QWidget* pModal) {
        // With port 50000, for example, the field reads "50000xyz". The clients below connect to
        // the bare number, which proves that the letters were dropped.
        StartOn(std::to_string(nPort) + "xyz");
        ASSERT_TRUE(WaitForLog(3));
        CRawClient leaving(nPort);
        ASSERT_TRUE(leaving.WaitForBytes(protocol::kGreeting.size()));
        EXPECT_EQ(leaving.Received(), protocol::kGreeting);
        // Each event's line is awaited before the next event is caused. Without these waits the
        // connect and disconnect lines could come in another order and the comparison below would
        // be unreliable.
        ASSERT_TRUE(WaitForLog(4));
        leaving.Close();
        ASSERT_TRUE(WaitForLog(5));
        pStaying = std::make_unique<CRawClient>(nPort);
        ASSERT_TRUE(WaitForLog(6));
        EXPECT_EQ(Log(), (std::vector<std::string>{SJ("接続を待っています。"),
                                                   FingerprintLine(),
                                                   SJ("LANからの問い合わせに答えます。"),
                                                   SJ("接続要求を受け取りました。"),
                                                   SJ("切断されました。"),
                                                   SJ("接続要求を受け取りました。")}));
        pModal->close();
    });
    m_dlg.DoModal();
    EXPECT_TRUE(m_script.Boxes().empty());
    EXPECT_TRUE(pStaying->WaitForClose()) << "closing the window closes every client";
}

TEST_F(ServerDlgTest, ASecondOkIsRefusedAndChangesNothing)
{
    m_script.Then([&](QWidget* pModal) {
        StartOn(std::to_string(FreePort()));
        ASSERT_TRUE(WaitForLog(3));
        // The second port is free as well, so the refusal can only come from the server already
        // running and not from a port in use.
        StartOn(std::to_string(FreePort()));
        EXPECT_EQ(Log().size(), 3u);
        pModal->close();
    });
    m_script.ThenPress(kIdOk);
    m_dlg.DoModal();
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("ソケットはすでに作成されています。"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("エラー"));
    EXPECT_EQ(m_script.Boxes()[0].nType, kBoxOk);
}

TEST_F(ServerDlgTest, APortInUseIsToldAndAnotherPortMayBeTried)
{
    CAsyncSocket taken;
    // Port 0 lets the system choose, and GetLocalPort tells which port it was. The socket stays
    // open for the whole test, so the first start is bound to collide with it.
    ASSERT_TRUE(taken.Create(0) && taken.Listen());
    const int nPort = FreePort();
    // The box for the taken port opens during the first StartOn, and the press queued after this
    // step answers it. The second start succeeds, so closing the window shows no further box.
    m_script.Then([&](QWidget* pModal) {
        StartOn(std::to_string(taken.GetLocalPort()));
        EXPECT_TRUE(Log().empty());
        StartOn(std::to_string(nPort));
        ASSERT_TRUE(WaitForLog(1));
        CRawClient client(nPort);
        EXPECT_TRUE(client.WaitForBytes(protocol::kGreeting.size()));
        pModal->close();
    });
    m_script.ThenPress(kIdOk);
    m_dlg.DoModal();
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("アドレスは既に使用中です")) << "in Japanese";
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("エラー"));
    EXPECT_EQ(m_script.Boxes()[0].nType, kBoxOk);
}

TEST_F(ServerDlgTest, ADamagedKeyIsToldAndNothingListensNorReplacesIt)
{
    m_folder.Write(CTlsIdentity::kKeyFile, "not a key\n");
    m_script.Then([&](QWidget* pModal) {
        StartOn(std::to_string(FreePort()));
        EXPECT_TRUE(Log().empty());
        pModal->close();
    });
    // Two presses are needed: one for the box about the damaged key, and one for the box on
    // closing, which appears because no socket was ever created.
    m_script.ThenPress(kIdOk);
    m_script.ThenPress(kIdOk);
    m_dlg.DoModal();
    ASSERT_EQ(m_script.Boxes().size(), 2u);
    // rfind with position 0 tests for a prefix. Only the start and one later phrase are compared,
    // since the text between them is not fixed here.
    EXPECT_EQ(m_script.Boxes()[0].strText.rfind(SJ("鍵ファイル「"), 0), 0u) << m_script.Boxes()[0].strText;
    EXPECT_NE(m_script.Boxes()[0].strText.find(SJ("壊れています")), std::string::npos);
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("エラー"));
    EXPECT_EQ(m_folder.Bytes(CTlsIdentity::kKeyFile), "not a key\n");
}

class ServerDlgRequiringTlsTest : public ServerDlgTest {
protected:
    ServerDlgRequiringTlsTest() : ServerDlgTest(true) {}
};

// The window's setting reaches its server: a plain client is greeted, then
// shown out, and the log says why.
TEST_F(ServerDlgRequiringTlsTest, APlainClientIsGreetedThenClosedWithALogLine)
{
    const int nPort = FreePort();
    m_script.Then([&](QWidget* pModal) {
        StartOn(std::to_string(nPort));
        ASSERT_TRUE(WaitForLog(3));
        CRawClient plain(nPort);
        ASSERT_TRUE(plain.WaitForBytes(protocol::kGreeting.size()));
        EXPECT_EQ(plain.Received(), protocol::kGreeting);
        EXPECT_TRUE(plain.WaitForClose());
        // The client may see the connection close before the line is logged, so the log is polled.
        // The line is searched for anywhere, not at a fixed index.
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<std::string> log = Log();
            return std::find(log.begin(), log.end(), SJ("暗号化されていない接続なので閉じます。")) != log.end();
        }));
        pModal->close();
    });
    m_dlg.DoModal();
}

TEST_F(ServerDlgTest, TheSystemMenuItemAndF1OpenTheAboutBox)
{
    // The queue below has to match the order of appearance: this window, the popup menu, the about
    // box from the menu, the about box from F1, and last the box on closing.
    m_script.Then([&](QWidget* pModal) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                pModal->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(pModal, &event);
        QTest::keyClick(Focus(), Qt::Key_F1);
        pModal->close();
    });
    m_script.Then([](QWidget* pPopup) {
        auto* pMenu = qobject_cast<QMenu*>(pPopup);
        ASSERT_NE(pMenu, nullptr);
        QAction* pAbout = pMenu->actions().back();
        EXPECT_EQ(pAbout->shortcut(), QKeySequence(Qt::Key_F1)) << "the item tells of its key";
        // Clicks at the item's place in the menu instead of triggering the action, so the menu's
        // own mouse handling is tested too.
        QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAbout).center());
    });
    std::vector<std::string> captions;
    auto about = [&](QWidget* pAbout) {
        // If the widget is no dialog, no caption is recorded and the final comparison fails, but
        // OK is still clicked so that the run can go on.
        if (CDialog* pDlg = DialogOf(pAbout)) {
            EXPECT_EQ(pDlg->GetTemplate().nID, 100);
            captions.push_back(pDlg->GetWindowText());
        }
        ClickDlgItem(pAbout, kIdOk);
    };
    m_script.Then(about);
    m_script.Then(about);
    m_script.ThenPress(kIdOk);
    m_dlg.DoModal();
    const std::string caption = SJ("Kovaltのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(captions, (std::vector<std::string>{caption, caption}));
    ExpectNoSocketBox();
}

TEST_F(ServerDlgTest, WithoutSocketsTheProgramSaysSoAndEndsBeforeAnyWindow)
{
    m_script.Then([&](QWidget* pBox) { PressBoxButton(pBox, kIdOk); });
    {
        // The block keeps the shortage of descriptors to this one call; it is lifted before the
        // results are examined and the fixture is torn down.
        CNoMoreDescriptors limit;
        EXPECT_FALSE(m_app.InitInstance());
    }
    // A count of one means that the box was the only thing the script had to handle, so no server
    // window came up after it.
    ASSERT_EQ(m_script.HandledCount(), 1);
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("Windows ｿｹｯﾄの初期化に失敗しました。"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, "Kovalt");
    EXPECT_EQ(m_script.Boxes()[0].nType, kBoxOk | kBoxIconExclamation);
}

} // namespace
