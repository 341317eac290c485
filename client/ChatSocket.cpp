#include "ChatSocket.h"

#include "ClientDlg.h"
#include "ConversationView.h"
#include "EntryDlg.h"
#include "LoginDlg.h"
#include "Protocol.h"

#include <QCoreApplication>
#include <utility>

using client::ENotice;

// Counts a running handler of the socket; when the last one ends, a socket
// released meanwhile goes.
class CChatSocket::CRunning {
public:
    explicit CRunning(CChatSocket& socket) : m_socket(socket) { ++m_socket.m_nHandlersRunning; }
    ~CRunning() { m_socket.HandlerEnded(); }
    CRunning(const CRunning&) = delete;
    CRunning& operator=(const CRunning&) = delete;

private:
    CChatSocket& m_socket;
};

CChatSocket::CChatSocket(CConversationView& view) : m_view(view)
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(client::CLineAssembler::kSettleTime);
    QObject::connect(&m_settleTimer, &QTimer::timeout, &m_settleTimer, [this] { OnSettled(); });
    Create(0);
}

CChatSocket::~CChatSocket() = default;

void CChatSocket::FlushLines()
{
    m_settleTimer.stop();
    AppendLines(m_assembler.Flush());
}

void CChatSocket::Release()
{
    m_settleTimer.stop();
    Close();
    m_bReleased = true;
    if (m_nHandlersRunning == 0)
        delete this;
}

void CChatSocket::OnReceive(int)
{
    CRunning running(*this);
    if (m_pGreetingDlg && m_pGreetingDlg->Completed()) {
        // The exchange went through and its dialog is closing: these bytes
        // belong to the chat, after what came with the last reply.
        m_bReceiveDeferred = true;
        return;
    }
    std::string bytes = ReceiveNow();
    CClientDlg* pMain = ClientWindow();
    if (!pMain)
        return;
    if (m_nMode == kLoginMode && pMain->m_bConnected)
        Chat(bytes);
    else if (protocol::TextOfMessage(bytes) == protocol::kGreetingText)
        m_nMode == kLoginMode ? RunLoginGreeting(*pMain) : RunEntryGreeting(*pMain);
}

void CChatSocket::OnClose(int)
{
    CRunning running(*this);
    CClientDlg* pMain = ClientWindow();
    if (!pMain)
        return;
    FlushLines();
    pMain->m_bConnected = 0;
    pMain->m_editUserId.SetWindowText(pMain->m_strUserId);
    pMain->m_editPassword.SetWindowText({});
    pMain->Notify(ENotice::ClosedByServer);
    pMain->SetTitle(ETitle::ClosedByServer);
    pMain->DropSocket(this);
}

// One read of at most a chat frame. The notification said bytes are
// waiting, so it does not wait; a read that fails delivers nothing.
std::string CChatSocket::ReceiveNow()
{
    std::string buffer(protocol::kClientReadSize, '\0');
    int nCount = CAsyncSocket::Receive(buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(nCount > 0 ? static_cast<std::size_t>(nCount) : 0);
    return buffer;
}

void CChatSocket::Chat(const std::string& bytes)
{
    AppendLines(m_assembler.Feed(bytes));
    if (m_assembler.HasPending())
        m_settleTimer.start();
    else
        m_settleTimer.stop();
}

void CChatSocket::RunLoginGreeting(CClientDlg& main)
{
    main.SetTitle(ETitle::Login);
    CLoginDlg dlg;
    RunGreetingDialog(dlg);
    if (dlg.m_nLoginResult == 0) {
        main.Notify(ENotice::LoginCancelled);
        return;
    }
    StartChat(main, dlg.m_strUserId, dlg.Trailing());
}

void CChatSocket::RunEntryGreeting(CClientDlg& main)
{
    main.SetTitle(ETitle::Entry);
    CEntryDlg dlg;
    RunGreetingDialog(dlg);
    if (dlg.m_nEntryResult == 1) {
        main.Notify(ENotice::EntryCancelled);
        return;
    }
    m_nMode = kLoginMode;
    StartChat(main, dlg.m_strUserId, dlg.Trailing());
}

void CChatSocket::RunGreetingDialog(CExchangeDlg& dlg)
{
    m_pGreetingDlg = &dlg;
    dlg.DoModal();
    m_pGreetingDlg = nullptr;
}

void CChatSocket::StartChat(CClientDlg& main, const std::string& strId, const std::string& trailing)
{
    // A close that came while the dialog was closing has ended it all already.
    if (m_bReleased)
        return;
    main.EnterChat(strId);
    Chat(trailing);
    if (std::exchange(m_bReceiveDeferred, false))
        Chat(ReceiveNow());
}

void CChatSocket::AppendLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        m_view.AppendLine(line);
}

void CChatSocket::OnSettled()
{
    CRunning running(*this);
    AppendLines(m_assembler.Flush());
}

void CChatSocket::HandlerEnded()
{
    if (--m_nHandlersRunning > 0 || !m_bReleased)
        return;
    // Still inside the notification that ran the handler: go once it returned.
    QMetaObject::invokeMethod(qApp, [this] { delete this; }, Qt::QueuedConnection);
}
