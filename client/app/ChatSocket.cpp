#include "client/app/ChatSocket.h"

#include "client/app/ClientDlg.h"
#include "client/app/ConversationView.h"
#include "client/app/EntryDlg.h"
#include "client/app/LoginDlg.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

using client::ENotice;
using Clock = client::CLineAssembler::Clock;

CChatSocket::CChatSocket(CConversationView& view) : m_view(view)
{
    m_longWaitTimer.setSingleShot(true);
    QObject::connect(&m_longWaitTimer, &QTimer::timeout, &m_longWaitTimer, [this] { OnLongWait(); });
    Create(0);
}

CChatSocket::~CChatSocket() = default;

void CChatSocket::FlushLines()
{
    m_longWaitTimer.stop();
    m_view.AppendLines(m_assembler.Flush());
}

void CChatSocket::Close()
{
    m_longWaitTimer.stop();
    CSocket::Close();
}

void CChatSocket::OnReceive(int)
{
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
        Chat(ReceiveWaiting(std::move(bytes)));
    else if (protocol::TextOfMessage(bytes) == protocol::kGreetingText)
        m_nMode == kLoginMode ? RunLoginGreeting(*pMain) : RunEntryGreeting(*pMain);
}

void CChatSocket::OnClose(int)
{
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

// Goes on reading while the reads come back full, up to kMaxReadsPerPass
// reads in all: what was already waiting behind the first read's bytes.
std::string CChatSocket::ReceiveWaiting(std::string bytes)
{
    const std::size_t full = protocol::kClientReadSize;
    for (std::size_t nRead = 1; nRead < kMaxReadsPerPass && bytes.size() == nRead * full; ++nRead)
        bytes += ReceiveNow();
    return bytes;
}

void CChatSocket::Chat(const std::string& bytes)
{
    m_view.AppendLines(m_assembler.Feed(bytes, Clock::now()));
    ScheduleLongWait();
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
    if (IsReleased())
        return;
    main.EnterChat(strId);
    std::string bytes = trailing;
    if (std::exchange(m_bReceiveDeferred, false))
        bytes += ReceiveWaiting(ReceiveNow());
    Chat(bytes);
}

// The timer runs while text waits and fires when it is due. It is not moved
// when the text it was set for goes and new text waits: it then fires early
// and is set again.
void CChatSocket::ScheduleLongWait()
{
    std::optional<Clock::time_point> deadline = m_assembler.Deadline();
    if (!deadline) {
        m_longWaitTimer.stop();
        return;
    }
    if (m_longWaitTimer.isActive())
        return;
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    m_longWaitTimer.start(std::max(wait, std::chrono::milliseconds(0)));
}

void CChatSocket::OnLongWait()
{
    CHandlerScope running(*this);
    m_view.AppendLines(m_assembler.Expire(Clock::now()));
    ScheduleLongWait();
}
