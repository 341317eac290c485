// Registration and login through the dialogs, against the real server.
#include "client/app/WindowTitle.h"
#include "ClientTestKit.h"
#include "EventWait.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"
#include "ServerThread.h"

#include <QApplication>
#include <algorithm>
#include <filesystem>

namespace {

// Runs the client's main dialog and its registration and login dialogs against a server thread on
// a real port. A test queues its answers to modals in m_script before the step that opens them,
// because the script hands them out in order. Inside RunClient it then calls Connect and waits
// with WaitUntil, since the server's replies arrive through the event loop. Values seen while a
// modal is up are copied into locals and checked once the exchange is over. Chat bots play the
// other users, and JoinLine builds the log line a join is expected to leave.
std::string JoinLine(const std::string& id)
{
    return protocol::TextOfMessage(protocol::JoinNotice(id)) + "\r\n";
}

class ExchangeDialogs : public CClientFixture {
protected:
    // An account the server knows, registered by another client.
    void RegisterElsewhere(const std::string& id, const std::string& password)
    {
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // test goes on and its later checks fail as well.
        CChatBot bot;
        ASSERT_TRUE(bot.Connect(m_server.Port()));
        ASSERT_TRUE(bot.Register(id, password));
    }

    // Keeps the order in which the boxes came up; the refusal test relies on it to tell the last
    // box from the first two.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const CModalScript::Box& box : m_script.Boxes())
            texts.push_back(box.strText);
        return texts;
    }

    // Declared before m_server, whose initializer reads this path. Members are destroyed in
    // reverse order, so the server goes before its folder.
    CTempFolder m_serverFolder;
    CServerThread m_server{m_serverFolder.Path()};
};

TEST_F(ExchangeDialogs, FirstRunShowsTheHintThenRegistersEndToEnd)
{
    // Starts as true so that the EXPECT_FALSE at the end passes only if the callback really ran
    // and found the window hidden.
    bool bWindowShownAtHint = true;
    // Queued before RunClient because the hint comes up during start, before the lambda below gets
    // its dlg.
    m_script.Then([&](QWidget* pBox) {
        bWindowShownAtHint = WidgetOf(AfxGetMainWnd()->GetSafeHwnd())->isVisible();
        PressBoxButton(pBox, kIdOk);
    });
    RunClient([&](CClientDlg& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), SJ("Chat クライアントアプリケーション"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "NONE");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PORT), "3000");
        EXPECT_EQ(dlg.GetDefID(), IDC_CONNECT);
        EXPECT_TRUE(FramedAsDefault(dlg, IDC_CONNECT));
        std::string strTitleInDialog;
        // A value the field cannot be expected to hold: had the callback not run, the comparison
        // with "" would fail instead of passing by chance.
        std::string strHandedId = "unset";
        bool bRegisterFramed = false;
        m_script.Then([&](QWidget* pModal) {
            strTitleInDialog = dlg.GetWindowText();
            strHandedId = DialogOf(pModal)->GetDlgItemText(IDC_ENTRY_ID);
            bRegisterFramed = FramedAsDefault(*DialogOf(pModal), IDC_EXCHANGE);
            FillAndClick({{IDC_ENTRY_ID, "taro"}, {IDC_ENTRY_PASSWORD, "secret"}}, IDC_EXCHANGE)(pModal);
        });
        Connect(dlg, m_server.Port());
        // The title is looked at twice: here as soon as Connect returns, and in strTitleInDialog
        // while the dialog is up.
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:ユーザー登録"));
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        EXPECT_EQ(strTitleInDialog, SJ("クライアント:ユーザー登録"));
        EXPECT_EQ(strHandedId, "") << "nothing handed over before any close";
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:通信中"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "taro");
        EXPECT_EQ(dlg.GetDefID(), IDC_SEND);
        EXPECT_TRUE(bRegisterFramed) << "登録する is drawn as the default";
        EXPECT_TRUE(FramedAsDefault(dlg, IDC_SEND)) << "the frame follows SetDefID";
        EXPECT_FALSE(FramedAsDefault(dlg, IDC_CONNECT));
        // The ID, then an empty second line: the password typed, "secret", does not reach the
        // file.
        EXPECT_EQ(m_folder.Bytes("EntryData.txt"), "taro\r\n\r\n");
        // The log is waited for, not read once, since the chat state can be reached before the
        // notice has been handled.
        EXPECT_TRUE(WaitUntil([&] { return dlg.ConversationLog() == JoinLine("taro"); }))
            << "the join notice that came behind the last reply";
        EXPECT_EQ(ViewText(dlg), JoinLine("taro"));
    });
    EXPECT_FALSE(bWindowShownAtHint) << "the hint comes before the window shows";
    // ASSERT stops the test before [0] could index an empty list. The registration dialog took an
    // answer from the script too, yet only the message box is counted here.
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].strText, SJ("接続ボタンを押して\r\nユーザー登録してください"));
    EXPECT_EQ(m_script.Boxes()[0].strCaption, SJ("新規ユーザー作成"));
}

TEST_F(ExchangeDialogs, LogsInWithTheRememberedIdPrefilled)
{
    // Both steps are needed: the server must know the account for the login to succeed, and the
    // client must have a stored ID to open the login dialog instead of the registration.
    RegisterElsewhere("taro", "secret");
    RememberId("taro");
    RunClient([&](CClientDlg& dlg) {
        std::string strPrefilledId, strPrefilledPassword = "unset";
        bool bLoginFramed = false;
        m_script.Then([&](QWidget* pModal) {
            bLoginFramed = FramedAsDefault(*DialogOf(pModal), IDC_EXCHANGE);
            strPrefilledId = DialogOf(pModal)->GetDlgItemText(IDC_LOGIN_ID);
            strPrefilledPassword = DialogOf(pModal)->GetDlgItemText(IDC_LOGIN_PASSWORD);
            // Only the password is filled in, so the login also depends on the prefilled ID being
            // the one sent.
            FillAndClick({{IDC_LOGIN_PASSWORD, "secret"}}, IDC_EXCHANGE)(pModal);
        });
        Connect(dlg, m_server.Port());
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:ユーザー認証"));
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        EXPECT_EQ(strPrefilledId, "taro");
        EXPECT_EQ(strPrefilledPassword, "");
        EXPECT_TRUE(bLoginFramed) << "認証 is drawn as the default";
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:通信中"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "taro");
        EXPECT_EQ(dlg.GetDefID(), IDC_SEND);
    });
    EXPECT_TRUE(m_script.Boxes().empty()) << "no hint once the ID is remembered";
}

// Two users through the real server: each sees both lines, in the order
// the server relayed them.
TEST_F(ExchangeDialogs, TwoClientsExchangeLines)
{
    // Registered before the client starts, so hanako is there to receive taro's join notice, and
    // her own join is not part of the log expected below.
    CChatBot hanako;
    ASSERT_TRUE(hanako.Connect(m_server.Port()));
    ASSERT_TRUE(hanako.Register("hanako", "pw1"));
    m_script.ThenPress(kIdOk);
    RunClient([&](CClientDlg& dlg) {
        m_script.Then(FillAndClick({{IDC_ENTRY_ID, "taro"}, {IDC_ENTRY_PASSWORD, "pw2"}}, IDC_EXCHANGE));
        Connect(dlg, m_server.Port());
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
        // Hanako speaks only after she has seen taro join, which puts his join line ahead of her
        // line in his log.
        ASSERT_TRUE(hanako.WaitForText(SJ("taroさんが入室しました。")));
        hanako.Say("hanako", SJ("こんにちは"));
        // Taro answers only once her line is in his log; this fixes the order the full comparison
        // below expects.
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().find(SJ("こんにちは")) != std::string::npos; }));
        dlg.SetDlgItemText(IDC_MESSAGE, SJ("やあ、元気？"));
        Click(dlg, IDC_SEND);
        ASSERT_TRUE(hanako.WaitForText(SJ("taro：やあ、元気？")));
        // Hanako having the line does not mean that taro's own client has logged it yet, so that
        // is awaited separately.
        ASSERT_TRUE(WaitUntil([&] { return dlg.ConversationLog().find(SJ("元気")) != std::string::npos; }));
        EXPECT_EQ(dlg.ConversationLog(), JoinLine("taro") + SJ("hanako：こんにちは\r\ntaro：やあ、元気？\r\n"));
        EXPECT_EQ(ViewText(dlg), dlg.ConversationLog());
    });
}

// One refused attempt: bLogin picks the dialog and its control IDs, utf8Refusal is the box text
// before SJ converts it, and bFocusOnId tells which of the two fields must have the focus
// afterwards.
struct RefusalCase {
    const char* title;
    bool bLogin;
    std::string id;
    std::string password;
    const char* utf8Refusal;
    bool bFocusOnId;
};

// GoogleTest finds this by argument lookup and prints the title for a failing case; without it the
// struct would be shown as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.title; }

// The fixture comes from ExchangeDialogs and only the parameter from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Refusals : public ExchangeDialogs, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal: its box and focus, then the server's close with its box,
// title and hidden fields; the dialog stays until it is cancelled.
TEST_P(Refusals, ShowTheBoxMoveTheFocusAndEndWithTheServersClose)
{
    const RefusalCase& c = GetParam();
    // The cases are built around this account: "taro" / "other" repeats its ID, "jiro" / "secret"
    // its password, "nobody" is an ID the server lacks, and "taro" / "wrong" fails on the password
    // alone.
    RegisterElsewhere("taro", "secret");
    // "stored" differs from the IDs typed in the registration cases, so the check of the handed ID
    // shows that it is the one read at start and not the one typed.
    RememberId(c.bLogin ? "taro" : "stored");
    const int nIdField = c.bLogin ? IDC_LOGIN_ID : IDC_ENTRY_ID;
    const int nPasswordField = c.bLogin ? IDC_LOGIN_PASSWORD : IDC_ENTRY_PASSWORD;
    RunClient([&](CClientDlg& dlg) {
        // The file read at start is gone by the connect: registration
        // follows, and the ID read at start stays.
        if (!c.bLogin)
            std::filesystem::remove(m_folder.File("EntryData.txt"));
        // Stays null until the dialog is up, which the condition of cancel tests before using it.
        CDialog* pExchange = nullptr;
        m_script.Then([&](QWidget* pModal) {
            pExchange = DialogOf(pModal);
            FillAndClick({{nIdField, c.id}, {nPasswordField, c.password}}, IDC_EXCHANGE)(pModal);
        });
        // Three boxes are to come: the refusal, the server's close, and the notice that follows
        // the cancel.
        for (int k = 0; k < 3; ++k)
            m_script.ThenPress(kIdOk);
        int nFocus = 0;
        std::string strHandedId, strHandedPassword = "unset";
        // Reads everything first and clicks last, since the click ends the dialog whose focus is
        // being looked at. A focus on neither field is recorded as 0.
        auto lookAndCancel = [&] {
            QWidget* pFocus = WidgetOf(pExchange->GetSafeHwnd())->focusWidget();
            nFocus = pFocus == WidgetOf(pExchange->GetDlgItem(nIdField)) ? nIdField
                   : pFocus == WidgetOf(pExchange->GetDlgItem(nPasswordField)) ? nPasswordField : 0;
            strHandedId = dlg.GetDlgItemText(IDC_HANDED_ID);
            strHandedPassword = dlg.GetDlgItemText(IDC_HANDED_PASSWORD);
            Click(*pExchange, c.bLogin ? IDC_LOGIN_CANCEL : IDC_ENTRY_CANCEL);
        };
        // Both boxes answered; the look waits one turn of the loop, so that
        // the refusal's box has returned to the code that moves the focus.
        CWhen cancel(
            [&] {
                // The count alone could hold while the second box is still up; the dialog being
                // the active modal again shows that no box is left above it.
                return m_script.Boxes().size() == 2 && pExchange &&
                       QApplication::activeModalWidget() == WidgetOf(pExchange->GetSafeHwnd()) &&
                       dlg.GetWindowText() == TitleFor(ETitle::ClosedByServer);
            },
            [&] { QTimer::singleShot(0, WidgetOf(pExchange->GetSafeHwnd()), lookAndCancel); });
        Connect(dlg, m_server.Port());
        // The third box comes from the cancel itself, so both the click and its answer must be
        // through before the checks below.
        ASSERT_TRUE(WaitUntil([&] { return cancel.Done() && m_script.Boxes().size() == 3; }));
        EXPECT_EQ(nFocus, c.bFocusOnId ? nIdField : nPasswordField);
        EXPECT_EQ(strHandedId, c.bLogin ? "taro" : "stored");
        EXPECT_EQ(strHandedPassword, "");
        EXPECT_FALSE(dlg.IsChatting());
        EXPECT_EQ(dlg.HeldConnection(), nullptr);
        EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(IDC_HANDED_ID))->isVisible());
        EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(IDC_HANDED_PASSWORD))->isEnabled());
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:切断"));
    });
    std::vector<std::string> texts = BoxTexts();
    // Must hold before the range of two and back() are taken from the list.
    ASSERT_EQ(texts.size(), 3u);
    // The close is noticed while the refusal's box is up; which of the two
    // the script meets first depends on that moment.
    std::vector<std::string> both(texts.begin(), texts.begin() + 2);
    std::sort(both.begin(), both.end());
    std::vector<std::string> expected{SJ(c.utf8Refusal), SJ("サーバーにより切断されました。")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(both, expected);
    EXPECT_EQ(texts.back(), c.bLogin ? SJ("ユーザー認証は\r\nキャンセルされました。")
                                     : SJ("ユーザー登録は\r\nキャンセルされました。"));
    EXPECT_EQ(m_script.Boxes().back().strCaption, SJ("ユーザー未登録"));
}

// The title ends the test's name, as in
// Cases/Refusals.ShowTheBoxMoveTheFocusAndEndWithTheServersClose/IdTaken, so titles must be
// distinct and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"IdTaken", false, "taro", "other", "IDが登録されませんでした", true},
        RefusalCase{"PasswordTaken", false, "jiro", "secret", "違うパスワードを入力して下さい", false},
        RefusalCase{"UnknownId", true, "nobody", "secret", "IDが無効です。", true},
        RefusalCase{"WrongPassword", true, "taro", "wrong", "パスワードが無効です。", false}),
    [](const ::testing::TestParamInfo<RefusalCase>& test) { return std::string(test.param.title); });

} // namespace
