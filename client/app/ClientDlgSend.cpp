// The send and exit commands of the main window.
#include "client/app/ClientDlg.h"

#include "client/core/ChatSend.h"
#include "client/app/ChatSocket.h"
#include "resources/ClientDialogs.h"
#include "client/styles/Converters.h"
#include "client/app/SocketConnection.h"
#include "platform/ui/WinApp.h"

using client::ENotice;

// A refusal and a failed send both return before the message box is cleared, so the typed text
// stays there for another try.
void CClientDlg::OnSendMessage()
{
    std::string strName = m_editName.GetWindowText();
    if (m_bConnected)
        m_strUserId = strName;
    client::SChatSend send = client::ComposeChatFrame(
        m_bConnected != 0, m_editMessage.GetWindowText(), strName,
        [this](std::string_view text) { return styles::ConvertForStyle(m_nStyle, text, Dictionary()); });
    if (send.refusal) {
        Notify(*send.refusal);
        // Focus goes to the control the refusal points at: the Connect button if that is named,
        // otherwise the message box.
        GotoDlgCtrl(send.focus == client::ESendFocus::ConnectButton ? IDC_CONNECT : IDC_MESSAGE);
        return;
    }
    if (!SendFrame(send.frame)) {
        Notify(ENotice::SendFailed);
        GotoDlgCtrl(IDC_MESSAGE);
        return;
    }
    m_editMessage.SetWindowText({});
    GotoDlgCtrl(IDC_MESSAGE);
}

// The whole frame, on the socket the window holds when the send starts.
bool CClientDlg::SendFrame(const std::string& frame)
{
    if (!m_pSocket)
        return false;
    // The adapter gives SendAll the held socket and exists only for this one send.
    CSocketConnection connection(*m_pSocket);
    return client::SendAll(connection, frame);
}

void CClientDlg::OnExit()
{
    if (Notify(ENotice::ConfirmExit) != IDYES)
        return;
    // A socket can be held without being connected, as after start-up, so both are checked;
    // quitting goes ahead either way.
    if (m_pSocket && m_pSocket->IsConnected()) {
        CSocketConnection connection(*m_pSocket);
        client::SendLeaveNotice(&connection, m_editName.GetWindowText());
    }
    AfxPostQuitMessage(0);
}
