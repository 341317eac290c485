/*
 * Drives the client's real main window by queueing answers for modal windows and then running the
 * dialog, with the test body itself as one of those answers. The fixture points the process at
 * temporary folders for files and settings before a window is run, and puts both back afterwards.
 * Answers are queued before the action that opens their window, since that action may return only
 * once the window has closed. The bot reuses the client's exchanges and gathers incoming bytes in
 * one string, which its waits search.
 */
#include "ClientTestKit.h"

#include "client/core/Exchange.h"
#include "EventWait.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <fstream>

CClientFixture::CClientFixture() : m_previousDir(std::filesystem::current_path())
{
    std::filesystem::current_path(m_folder.Path());
    // Every test starts as a first start, with settings of its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_settings.Path().string()));
}

CClientFixture::~CClientFixture()
{
    // A connection let go from its own handler goes once the loop comes round.
    QCoreApplication::sendPostedEvents();
    std::filesystem::current_path(m_previousDir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

int CClientFixture::RunClient(const std::function<void(CClientDlg&)>& body, bool bEndsItself)
{
    // The encryption options are handed over here, so a test that changes m_encryption must do so
    // before calling RunClient.
    CClientDlg dlg(nullptr, CClientDlg::ELanSearch::Off, m_encryption);
    m_app.m_pMainWnd = &dlg;
    m_script.Then([&](QWidget* pWindow) {
        body(dlg);
        if (!bEndsItself)
            dlg.EndDialog(kIdOk);
        else
            QTimer::singleShot(2000, pWindow, [&] { dlg.EndDialog(kIdOk); });
    });
    int nResult = dlg.DoModal();
    m_app.m_pMainWnd = nullptr;
    return nResult;
}

CWhen::CWhen(std::function<bool()> pred, std::function<void()> action)
    : m_pTimer(std::make_unique<QTimer>())
{
    QObject::connect(m_pTimer.get(), &QTimer::timeout, [this, pred, action] {
        if (!pred())
            return;
        // Stopped before the action runs, because an action that opens an event loop of its own
        // would otherwise be started again by the next 5 ms tick.
        m_pTimer->stop();
        m_bDone = true;
        action();
    });
    m_pTimer->start(5);
}

CWhen::~CWhen() = default;

void CClientFixture::RememberId(const std::string& id)
{
    m_folder.Write("EntryData.txt", id + "\r\n\r\n");
}

// The dialog's answer is queued before connecting, as the greeting is what opens the dialog. A
// failed ASSERT leaves only this function, and the caller's body goes on.
void CPeerClientFixture::LogIn(CClientDlg& dlg, const std::string& behind)
{
    m_script.Then(FillAndClick({{IDC_LOGIN_PASSWORD, "pw"}}, IDC_EXCHANGE));
    Connect(dlg, m_peer.Port());
    ASSERT_TRUE(m_peer.Accept());
    GreetAndAcceptLogin(m_peer, behind);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsChatting(); }));
}

CModalScript::Answer FillAndClick(FieldTexts fields, int nButton)
{
    // The fields are captured by value because the answer runs long after the call that built it.
    return [fields, nButton](QWidget* pModal) {
        CDialog* pDlg = DialogOf(pModal);
        ASSERT_NE(pDlg, nullptr);
        for (const auto& [nID, text] : fields)
            pDlg->SetDlgItemText(nID, text);
        Click(*pDlg, nButton);
    };
}

void Click(CDialog& dlg, int nID) { static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(nID)))->click(); }

void Connect(CClientDlg& dlg, int nPort)
{
    dlg.SetDlgItemText(IDC_IPADDRESS, "127.0.0.1");
    dlg.SetDlgItemText(IDC_PORT, std::to_string(nPort));
    Click(dlg, IDC_CONNECT);
}

std::string ViewText(CClientDlg& dlg) { return dlg.GetDlgItemText(IDC_CONVERSATION); }

bool FramedAsDefault(CDialog& dlg, int nID) { return static_cast<QPushButton*>(WidgetOf(dlg.GetDlgItem(nID)))->isDefault(); }

bool CChatBot::Connect(int nPort) { return Create(0) && CSocket::Connect("127.0.0.1", nPort); }

bool CChatBot::Register(const std::string& id, const std::string& password)
{
    if (!AwaitGreeting())
        return false;
    client::SExchangeResult result = client::RunEntryExchange(
        this, id, password, client::CEntryData(m_folder.File("EntryData.txt")));
    // Bytes that came behind the last reply belong to the chat, so they join m_received, where
    // WaitForText can find them.
    m_received += result.trailing;
    return result.end == client::EExchangeEnd::Completed;
}

bool CChatBot::Login(const std::string& id, const std::string& password)
{
    if (!AwaitGreeting())
        return false;
    client::SExchangeResult result = client::RunLoginExchange(this, id, password);
    m_received += result.trailing;
    return result.end == client::EExchangeEnd::Completed;
}

void CChatBot::Say(const std::string& name, const std::string& text)
{
    std::string frame = protocol::ChatFrame(name, text);
    Send(frame.data(), static_cast<int>(frame.size()));
}

bool CChatBot::WaitForText(const std::string& text)
{
    return WaitUntil([&] { return m_received.find(text) != std::string::npos; });
}

void CChatBot::OnReceive(int)
{
    std::string buffer(4096, '\0');
    // Reads through CAsyncSocket directly, past this class's own Receive. One notification takes
    // at most 4096 bytes, and a zero or negative result adds nothing.
    int nCount = CAsyncSocket::Receive(buffer.data(), static_cast<int>(buffer.size()));
    if (nCount > 0)
        m_received.append(buffer, 0, static_cast<std::size_t>(nCount));
}

bool CChatBot::AwaitGreeting()
{
    if (!WaitUntil([&] { return m_received.starts_with(protocol::kGreeting); }))
        return false;
    // Only the greeting is cut off, and what follows it stays. Register and Login both wait for a
    // greeting here, so one connection serves one of them.
    m_received.erase(0, protocol::kGreeting.size());
    return true;
}
