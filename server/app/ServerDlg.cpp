#include "server/app/ServerDlg.h"

#include "platform/net/HostAddress.h"
#include "platform/net/SocketError.h"
#include "platform/ui/DataExchange.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ServerDialogs.h"
#include "server/app/AboutDlg.h"

#include <cctype>
#include <charconv>

namespace {

// The decimal value of the text's leading digits; 0 when there are none.
int LeadingNumber(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    int nValue = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), nValue);
    return ec == std::errc() ? nValue : 0;
}

} // namespace

CServerDlg::CServerDlg(std::filesystem::path folder, std::chrono::milliseconds acceptPause,
                       std::chrono::milliseconds followUpPause, SHashCost cost,
                       const SLoginLimits& limits, bool bRequireEncryption, CDialog* pParent)
    : CMainDialog(kServerDlg,
                  {IDR_MAINFRAME, IDM_ABOUTBOX, SJ(ServerString(IDS_ABOUTBOX)),
                   RunAboutBox<CAboutDlg>},
                  pParent),
      m_server(std::move(folder), [this](const std::string& line) { m_listLog.AddString(line); },
               acceptPause, followUpPause, cost, limits)
{
    m_server.SetEncryptionRules(bRequireEncryption);
    MapCommand(IDC_SERVER_START, &CServerDlg::OnStartServer);
    LoadAccelTable(kServerAccelerators);
    // Enter, like Esc, may neither end the server nor press "OK!".
    SwallowKey(kKeyReturn);
}

void CServerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SERVER_LOG, m_listLog);
    DDX_Text(pDX, IDC_SERVER_ADDRESS, m_strIPAddress);
    DDX_Text(pDX, IDC_SERVER_PORT, m_nPort);
}

bool CServerDlg::OnInitDialog()
{
    CMainDialog::OnInitDialog();
    m_server.PrepareAccounts();
    m_nPort = protocol::kDefaultPort;
    ShowHostAddress();
    m_bSocketCreated = 0;
    return true;
}

// Without an address neither field is touched: the port then shows "0".
void CServerDlg::ShowHostAddress()
{
    m_strIPAddress = GetHostDisplayAddress();
    if (m_strIPAddress.empty())
        return;
    SetDlgItemText(IDC_SERVER_ADDRESS, m_strIPAddress);
    SetDlgItemText(IDC_SERVER_PORT, std::to_string(m_nPort));
}

void CServerDlg::OnStartServer()
{
    if (m_bSocketCreated != 0) {
        Warn(EServerNotice::SocketExists);
        return;
    }
    // Without its key the server would be another to every client that knows it.
    if (!m_server.Identity()) {
        if (const std::string reason = m_server.PrepareIdentity(); !reason.empty()) {
            Warn(EServerNotice::NoKey, reason);
            return;
        }
    }
    m_nPort = LeadingNumber(GetDlgItemText(IDC_SERVER_PORT));
    // A port that cannot be listened on is told, and "OK!" stays open for another.
    if (const int nError = m_server.StartListening(m_nPort)) {
        Warn(EServerNotice::ListenFailed, GetSocketErrorText(nError));
        return;
    }
    // Unanswered searches cost the chat nothing: a failure is only logged.
    m_server.StartAnswering();
    m_bSocketCreated = 1;
}

void CServerDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_bSocketCreated != 1) {
        Warn(EServerNotice::NoSocket);
        return;
    }
    m_server.Shutdown();
}

void CServerDlg::Warn(EServerNotice key, const std::string& strSystemText)
{
    const SServerNotice& notice = ServerNoticeFor(key);
    const bool bGivenText = notice.textKind != EServerText::Fixed;
    MessageBox(bGivenText ? strSystemText : notice.text, notice.caption, kBoxOk);
}
