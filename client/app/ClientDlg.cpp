#include "client/app/ClientDlg.h"

#include "client/app/AboutDlg.h"
#include "client/app/ChatSocket.h"
#include "resources/ClientDialogs.h"
#include "protocol/Cp932.h"
#include "platform/ui/DataExchange.h"
#include "client/core/EntryData.h"
#include "platform/ui/KeyCodes.h"
#include "platform/net/HostAddress.h"
#include "client/app/LastServer.h"
#include "client/app/NoticeBox.h"
#include "protocol/Protocol.h"
#include "platform/net/SocketError.h"
#include "platform/ui/WinApp.h"

#include <charconv>

using client::ENotice;

namespace {

constexpr int kRegistrationMode = 1;

// The decimal value of the text's leading digits; 0 when there are none.
int PortNumber(const std::string& strText)
{
    int nPort = 0;
    std::from_chars(strText.data(), strText.data() + strText.size(), nPort);
    return nPort;
}

HICON ProgramIcon() { return AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : HICON(); }

} // namespace

CClientDlg* ClientWindow() { return dynamic_cast<CClientDlg*>(AfxGetMainWnd()); }

CClientDlg::CClientDlg(CDialog* pParent) : CDialog(kClientDlg, pParent), m_hIcon(ProgramIcon())
{
    MapCommand(IDC_CONNECT, &CClientDlg::OnConnectServer);
    MapCommand(IDC_SEND, &CClientDlg::OnSendMessage);
    MapCommand(IDC_DISCONNECT, &CClientDlg::OnDisconnect);
    MapCommand(IDC_EXIT, &CClientDlg::OnExit);
    MapCommand(IDC_SAVE, &CClientDlg::OnSaveLog);
    MapCommand(IDC_EDIT_DICTIONARY, &CClientDlg::OnEditDictionary);
    MapCommand(IDC_STYLE_NONE, &CClientDlg::OnStyleNone);
    MapCommand(IDC_STYLE_JAYO, &CClientDlg::OnStyleJayo);
    MapCommand(IDC_STYLE_NIIGATA, &CClientDlg::OnStyleNiigata);
    MapCommand(IDC_STYLE_DEARIMASU, &CClientDlg::OnStyleDearimasu);
    MapCommand(IDC_STYLE_USER, &CClientDlg::OnStyleUser);
    LoadAccelTable(kClientAccelerators);
}

CClientDlg::~CClientDlg()
{
    if (m_pSocket)
        m_pSocket->Release();
}

void CClientDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HANDED_PASSWORD, m_editPassword);
    DDX_Control(pDX, IDC_HANDED_ID, m_editUserId);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDC_DISCONNECT, m_btnDisconnect);
    DDX_Control(pDX, IDC_HIDDEN_LIST, m_listHidden);
    DDX_Control(pDX, IDC_CONVERSATION, m_editConversation);
    DDX_Control(pDX, IDC_MESSAGE, m_editMessage);
    DDX_Control(pDX, IDC_PORT, m_editPort);
    DDX_Control(pDX, IDC_IPADDRESS, m_editIPAddress);
}

bool CClientDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_view.Attach(GetDlgItem(IDC_CONVERSATION));
    std::string strAboutMenu = SJ(kStrAboutBox);
    if (!strAboutMenu.empty()) {
        GetSystemMenu()->AppendMenu(MF_SEPARATOR);
        GetSystemMenu()->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    m_pSocket = new CChatSocket(m_view);
    m_bConnected = 0;
    m_nStyle = 1;
    // The window shows the style in force.
    CheckDlgButton(IDC_STYLE_NONE, BST_CHECKED);
    ProposeServer();
    SetDlgItemText(IDC_NAME, "NONE");
    // Before the window shows: the first thing a new user reads.
    if (ReadEntryData() == kRegistrationMode)
        Notify(ENotice::FirstRunHint);
    SendMessage(DM_SETDEFID, IDC_CONNECT);
    return true;
}

// A first start proposes the machine's own address and the default port,
// later starts the server of the last successful connect.
void CClientDlg::ProposeServer()
{
    std::optional<SServerAddress> last = CLastServer().Read();
    SetDlgItemText(IDC_IPADDRESS, last ? last->strAddress : GetHostDisplayAddress());
    SetDlgItemText(IDC_PORT, std::to_string(last ? last->nPort : protocol::kDefaultPort));
}

bool CClientDlg::PreTranslateMessage(MSG* pMsg)
{
    // Esc never ends a client dialog.
    return IsKeyDown(pMsg, VK_ESCAPE) || CDialog::PreTranslateMessage(pMsg);
}

void CClientDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout(this);
        dlgAbout.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

int CClientDlg::ReadEntryData()
{
    std::optional<std::string> strId = client::CEntryData(client::kEntryDataFileName).Read();
    if (!strId)
        return kRegistrationMode;
    m_strUserId = *strId;
    return 2;
}

void CClientDlg::ShowLastError() { Notify(ENotice::ConnectFailed, GetSocketErrorText(GetLastSocketError())); }

void CClientDlg::SetTitle(ETitle title) { SetWindowText(TitleFor(title)); }

int CClientDlg::Notify(ENotice key, const std::string& strFill) { return ShowNotice(*this, key, strFill); }

void CClientDlg::EnterChat(const std::string& strId)
{
    SetTitle(ETitle::Chatting);
    m_bConnected = 1;
    m_editName.SetWindowText(strId);
    SendMessage(DM_SETDEFID, IDC_SEND);
}

void CClientDlg::DropSocket(CChatSocket* pSocket)
{
    if (m_pSocket == pSocket)
        m_pSocket = nullptr;
    pSocket->Release();
}

void CClientDlg::OnConnectServer()
{
    int nMode = ReadEntryData();
    std::string strAddress = m_editIPAddress.GetWindowText();
    int nPort = PortNumber(m_editPort.GetWindowText());
    if (m_bConnected) {
        Notify(ENotice::AlreadyConnected);
        return;
    }
    CChatSocket* pSocket = ReplaceSocket();
    bool bConnected = pSocket->Connect(strAddress, nPort);
    // The window keeps working while it connects: another connect may have
    // taken this one's place meanwhile.
    if (pSocket != m_pSocket)
        return;
    if (!bConnected) {
        ShowLastError();
        SetTitle(ETitle::ConnectFailed);
        return;
    }
    CLastServer().Remember({strAddress, nPort});
    bool bRegistration = nMode == kRegistrationMode;
    SetTitle(bRegistration ? ETitle::Entry : ETitle::Login);
    pSocket->SetMode(bRegistration ? CChatSocket::kEntryMode : CChatSocket::kLoginMode);
}

// The connection it replaces is closed, so the server frees its slot now.
CChatSocket* CClientDlg::ReplaceSocket()
{
    if (m_pSocket)
        m_pSocket->Release();
    m_pSocket = new CChatSocket(m_view);
    return m_pSocket;
}

void CClientDlg::OnDisconnect()
{
    if (!m_bConnected || !m_pSocket) {
        Notify(ENotice::NotConnected);
        return;
    }
    m_pSocket->FlushLines();
    m_pSocket->ShutDown();
    DropSocket(m_pSocket);
    SetTitle(ETitle::Disconnected);
    m_bConnected = 0;
    m_view.Clear();
}
