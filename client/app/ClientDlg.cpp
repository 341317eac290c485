/*
 * Runs the client's main window and holds its one connection. A connect replaces the held socket
 * and may start TLS; after that the socket calls back here, first with the answer to the hello,
 * then with the greeting that opens the registration or login dialog, and then to enter the chat.
 * m_pSocket, m_nMode and m_bConnected record how far this got. Commands and callbacks both change
 * them, so code that lets the window work meanwhile must check the held socket again afterwards.
 * Sending converts the typed text through the chosen speech style first.
 */
#include "client/app/ClientDlg.h"

#include "client/app/AboutDlg.h"
#include "client/app/ChatSocket.h"
#include "client/app/EntryDlg.h"
#include "client/app/LastServer.h"
#include "client/app/LoginDlg.h"
#include "client/app/NoticeBox.h"
#include "client/app/OmakeEditDlg.h"
#include "client/core/ChatSend.h"
#include "client/core/EntryData.h"
#include "client/core/ServerTrust.h"
#include "client/styles/Converters.h"
#include "client/styles/DictionaryFile.h"
#include "client/styles/SpeechStyle.h"
#include "platform/net/SocketError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <fstream>

using client::EEntryOutcome;
using client::ENotice;

namespace {

// A server as the boxes name it.
std::string ServerText(const SServerAddress& server) { return server.strAddress + ':' + std::to_string(server.nPort); }

} // namespace

// The picker is handed this dialog while it is still being constructed, but it is started only in
// OnInitDialog, after the base class has set the dialog up.
CClientDlg::CClientDlg(CDialog* pParent, ELanSearch lanSearch, SEncryptionOptions encryption)
    : CMainDialog(kClientDlg, {IDR_MAINFRAME, IDM_ABOUTBOX, SJ(kStrAboutBox), RunAboutBox<CAboutDlg>},
                  pParent),
      m_encryption(encryption), m_picker(*this, lanSearch)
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
    MapNotify(IDC_CONVERSATION, kEditChanged, [this] { m_view.OnChange(); });
    LoadAccelTable(kClientAccelerators);
}

// The paths that let a connection go also null or replace m_pSocket, so a pointer found here is
// still the window's to release.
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
    CMainDialog::OnInitDialog();
    GetSystemMenu()->AppendMenu(kMenuString, IDM_FINDSERVER, SJ(kStrFindServer));
    GetSystemMenu()->AppendMenu(kMenuString, IDM_FORGETKEY, SJ(kStrForgetKey));
    m_view.Attach();
    // A socket is held from the start although it is not connected, so a non-null m_pSocket proves
    // nothing about a connection. OnDisconnect therefore also checks m_bConnected, and OnExit asks
    // IsConnected.
    m_pSocket = new CChatSocket(*this, m_view);
    m_bConnected = 0;
    m_nStyle = 1;
    // The window shows the style in force.
    CheckDlgButton(IDC_STYLE_NONE, kChecked);
    m_picker.Start();
    SetDlgItemText(IDC_NAME, "NONE");
    // Before the window shows: the first thing a new user reads.
    if (ReadEntryData() == EMode::Registration)
        Notify(ENotice::FirstRunHint);
    SetDefID(IDC_CONNECT);
    return true;
}

// Windows uses the low four bits of a system command's ID itself, so they are masked off before
// comparing: 0xF012 compares as 0xF010. The IDs added to this menu must have those bits clear to
// match. The base class gets the unmasked value.
void CClientDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_FINDSERVER) {
        m_picker.OnFindServer();
        return;
    }
    if ((nID & 0xFFF0) == IDM_FORGETKEY) {
        OnForgetKey();
        return;
    }
    CMainDialog::OnSysCommand(nID, lParam);
}

// Works on the server typed in the fields, which need not be the one connected to. The key must be
// built by PinKey just as OnHelloAnswered builds it, or the stored entry is not found. An existing
// connection is left as it is; the next hello answered by that server is judged without a pin.
void CClientDlg::OnForgetKey()
{
    const SServerAddress server = m_picker.Typed();
    const std::string strServer = ServerText(server);
    const std::string strKey = client::PinKey(server.strAddress, server.nPort);
    CServerKeys keys;
    const std::optional<client::SKeyPrint> pin = keys.Read(strKey);
    if (!pin) {
        Notify(ENotice::NoKeyToForget, std::vector{strServer});
        return;
    }
    if (Notify(ENotice::ConfirmForgetKey, std::vector{strServer, pin->strShown}) == kIdYes)
        keys.Forget(strKey);
}

// On the registration path m_strUserId keeps whatever it held before; only a successful read
// replaces it.
CClientDlg::EMode CClientDlg::ReadEntryData()
{
    std::optional<std::string> strId = client::CEntryData(client::kEntryDataFileName).Read();
    if (!strId)
        return EMode::Registration;
    m_strUserId = *strId;
    return EMode::Login;
}

// Picks up the error code at the moment of the call, so it must run before further socket work can
// replace that code.
void CClientDlg::ShowLastError() { Notify(ENotice::ConnectFailed, GetSocketErrorText(GetLastSocketError())); }

void CClientDlg::SetTitle(ETitle title) { SetWindowText(TitleFor(title)); }

int CClientDlg::Notify(ENotice key, const std::string& strFill) { return ShowNotice(*this, key, strFill); }

int CClientDlg::Notify(ENotice key, const std::vector<std::string>& fills) { return ShowNotice(*this, key, fills); }

// The outcome is the socket's own m_entry, passed by reference. The dialog writes its end there,
// and the socket reads it once this call returns, starting the chat if the end is Entered.
void CClientDlg::OnGreeting(client::IExchangeConnection& connection, client::SEntryOutcome& outcome)
{
    if (m_nMode == EMode::Login)
        RunLogin(connection, outcome);
    else
        RunEntry(connection, outcome);
}

// m_nMode stays at Login whatever the outcome, so another greeting on this connection opens the
// login dialog again.
void CClientDlg::RunLogin(client::IExchangeConnection& connection, client::SEntryOutcome& outcome)
{
    SetTitle(ETitle::Login);
    CLoginDlg dlg(connection, outcome, m_strUserId);
    dlg.DoModal();
    if (outcome.end == EEntryOutcome::Cancelled)
        Notify(ENotice::LoginCancelled);
}

void CClientDlg::RunEntry(client::IExchangeConnection& connection, client::SEntryOutcome& outcome)
{
    SetTitle(ETitle::Entry);
    CEntryDlg dlg(connection, outcome, m_editUserId.GetWindowText(), m_editPassword.GetWindowText());
    dlg.DoModal();
    // Returning here leaves m_nMode at Registration, so another greeting on this connection offers
    // the registration again.
    if (outcome.end == EEntryOutcome::Cancelled) {
        Notify(ENotice::EntryCancelled);
        return;
    }
    // The account exists now: a greeting on this connection means login.
    m_nMode = EMode::Login;
}

// Setting m_bConnected makes IsChatting true, and from then on the socket treats arriving bytes as
// conversation instead of looking for a greeting. The socket calls this before it passes on the
// bytes that came with the last reply. The default button moves from Connect to Send, so Enter now
// sends.
void CClientDlg::EnterChat(const std::string& strId)
{
    SetTitle(ETitle::Chatting);
    m_bConnected = 1;
    m_editName.SetWindowText(strId);
    SetDefID(IDC_SEND);
}

// The hidden fields keep the ID for a registration on the next connect.
void CClientDlg::OnServerClosed(CSocket& socket)
{
    m_bConnected = 0;
    m_editUserId.SetWindowText(m_strUserId);
    m_editPassword.SetWindowText({});
    Notify(ENotice::ClosedByServer);
    SetTitle(ETitle::ClosedByServer);
    DropSocket(&socket);
}

// The comparison keeps a newer connection in place when an older one is dropped. The pointer is
// taken by value, so OnDisconnect can pass m_pSocket itself and the release still works after the
// member is cleared.
void CClientDlg::DropSocket(CSocket* pSocket)
{
    if (m_pSocket == pSocket)
        m_pSocket = nullptr;
    pSocket->Release();
}

void CClientDlg::OnConnectServer()
{
    EMode nMode = ReadEntryData();
    const SServerAddress server = m_picker.Typed();
    // m_bConnected is set only on entering the chat, so a press while an earlier connect is still
    // under way is not refused but replaces that connection.
    if (m_bConnected) {
        Notify(ENotice::AlreadyConnected);
        return;
    }
    ConnectTo(server, nMode, Encryption());
}

// Either source can switch an option on and neither can switch it off: with the command line at
// false and the setting at true, the result is true. The settings are read on each call, so a
// change applies from the next connect.
client::EEncryption CClientDlg::Encryption() const
{
    const SEncryptionOptions settings = ReadEncryptionSettings();
    return client::EncryptionFrom(m_encryption.bRefusePlain || settings.bRefusePlain,
                                  m_encryption.bNoTls || settings.bNoTls);
}

bool CClientDlg::ConnectTo(const SServerAddress& server, EMode nMode, client::EEncryption use)
{
    CChatSocket* pSocket = ReplaceSocket();
    bool bConnected = pSocket->Connect(server.strAddress, server.nPort);
    // The window keeps working while it connects: another connect may have
    // taken this one's place meanwhile.
    if (pSocket != m_pSocket)
        return false;
    // The failed socket stays held until the next connect replaces it, while m_server and m_use
    // keep the values of the last connect that succeeded.
    if (!bConnected) {
        ShowLastError();
        SetTitle(ETitle::ConnectFailed);
        return false;
    }
    CLastServer().Remember(server);
    SetTitle(nMode == EMode::Registration ? ETitle::Entry : ETitle::Login);
    m_nMode = nMode;
    // OnHelloAnswered builds the pin key from m_server and decides by m_use, so both must be in
    // place before StartTls.
    m_server = server;
    m_use = use;
    if (use != client::EEncryption::Off)
        pSocket->StartTls();
    return true;
}

// Carried out before anything is sent inside: a refused connection goes
// before its box shows, so that no greeting behind it opens a dialog.
void CClientDlg::OnHelloAnswered(CSocket& socket, client::EHelloAnswer answer, const client::SKeyPrint& key)
{
    // An answer from a connection that has been replaced is ignored, because m_server and m_use
    // may already describe another one.
    if (&socket != m_pSocket)
        return;
    const std::string strPinKey = client::PinKey(m_server.strAddress, m_server.nPort);
    CServerKeys keys;
    const client::STrustDecision decision =
        client::DecideTrust(m_use, ServerText(m_server), keys.Read(strPinKey), answer, key);
    switch (decision.step) {
    case client::ETrustStep::Proceed:
        if (decision.bRememberPin)
            keys.Remember(strPinKey, key);
        m_view.AppendLines({decision.line});
        return;
    // The retry runs with encryption Off and so sends no hello, which means it cannot lead back
    // here. The address is passed as a copy because the window keeps working during the connect,
    // and another connect could change m_server meanwhile.
    case client::ETrustStep::ReconnectPlain:
        // A fresh connection: the server need not make sense of the hello.
        if (ConnectTo(SServerAddress(m_server), m_nMode, client::EEncryption::Off))
            m_view.AppendLines({decision.line});
        return;
    case client::ETrustStep::Refuse:
        break;
    }
    DropSocket(&socket);
    SetTitle(ETitle::ConnectFailed);
    // Relies on DecideTrust filling in refusal whenever the step is Refuse; dereferencing an empty
    // one would be undefined.
    Notify(*decision.refusal, decision.fills);
}

// The connection it replaces is closed, so the server frees its slot now.
// Until its connect succeeds, a greeting on the new one opens the login.
CChatSocket* CClientDlg::ReplaceSocket()
{
    // m_bConnected is not reset here: OnConnectServer turns a press away while it is set, and the
    // hello is answered before any chat begins.
    if (m_pSocket)
        m_pSocket->Release();
    m_pSocket = new CChatSocket(*this, m_view);
    m_nMode = EMode::Login;
    return m_pSocket;
}

void CClientDlg::OnDisconnect()
{
    if (!m_bConnected || !m_pSocket) {
        Notify(ENotice::NotConnected);
        return;
    }
    // Text still waiting for its end goes to the view first, because the assembler holding it
    // belongs to the socket released below.
    m_pSocket->FlushLines();
    m_pSocket->ShutDown();
    DropSocket(m_pSocket);
    SetTitle(ETitle::Disconnected);
    m_bConnected = 0;
    m_view.Clear();
}

void CClientDlg::OnSendMessage()
{
    std::string strName = m_editName.GetWindowText();
    // Without this check, sending while disconnected would overwrite the stored ID with the name
    // field, which reads "NONE" after start-up, and OnServerClosed would copy that on.
    if (m_bConnected)
        m_strUserId = strName;
    // Yields either a refusal or a finished frame. The converter reads m_nStyle when it is called,
    // so the style chosen at the time of the press applies.
    client::SChatSend send = client::ComposeChatFrame(
        m_bConnected != 0, m_editMessage.GetWindowText(), strName,
        [this](std::string_view text) { return styles::ConvertForStyle(m_nStyle, text, m_dictionary.Pairs()); });
    if (send.refusal) {
        Notify(*send.refusal);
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
    return m_pSocket && client::SendAll(*m_pSocket, frame);
}

// The conversation goes byte for byte to the path the user chose; the
// working directory, where the client's other files live, stays put.
void CClientDlg::OnSaveLog()
{
    CFileDialog dlgFile("*.*", SJ("log.txt"), kFileHideReadOnly | kFileOverwritePrompt,
                        SJ("テキスト　 (*.txt)|*.txt| All Files (*.*)|*.*|"), this);
    if (dlgFile.DoModal() != kIdOk)
        return;
    std::ofstream file(dlgFile.GetFilePath(), std::ios::binary | std::ios::trunc);
    // Closing before the test matters: buffered bytes may reach the disk only then, and a failure
    // there turns the stream false. A file that could not be opened ends in the same notice.
    if (file) {
        file << m_strLog;
        file.close();
    }
    // A write that failed half way must not be reported as saved.
    Notify(file ? ENotice::Saved : ENotice::SaveNotOpened, dlgFile.GetFileName());
}

void CClientDlg::OnExit()
{
    if (Notify(ENotice::ConfirmExit) != kIdYes)
        return;
    // Asks the socket rather than m_bConnected, so the notice is also attempted on a connection
    // that has not reached the chat.
    if (m_pSocket && m_pSocket->IsConnected())
        client::SendLeaveNotice(m_pSocket, m_editName.GetWindowText());
    AfxPostQuitMessage(0);
}

// A style takes effect from the next send, where the text is converted; lines already in the
// conversation stay as they are.
void CClientDlg::OnStyleNone() { m_nStyle = styles::STYLE_NONE; }

void CClientDlg::OnStyleJayo() { m_nStyle = styles::STYLE_JAYO; }

void CClientDlg::OnStyleNiigata() { m_nStyle = styles::STYLE_NIIGATA; }

void CClientDlg::OnStyleDearimasu() { m_nStyle = styles::STYLE_DEARIMASU; }

// The file is read again on every click, so edits made outside show at once.
void CClientDlg::OnStyleUser()
{
    // The style is chosen before the file is read, so it stays selected even if the load fails and
    // shows its box.
    m_nStyle = styles::STYLE_USER;
    LoadDictionary();
}

void CClientDlg::LoadDictionary()
{
    if (m_dictionary.Load(styles::kDictionaryFileName))
        return;
    const client::SNotice& box = client::NoticeFor(styles::EDictFailure::MainCannotRead);
    MessageBox(box.text, box.caption);
}

// The editor has written the file when it closes; the copy follows it.
void CClientDlg::OnEditDictionary()
{
    // The result of the dialog is not looked at: the dictionary is reloaded however it closes, and
    // the style in force does not change.
    COmakeEditDlg dlgEdit(this);
    dlgEdit.DoModal();
    LoadDictionary();
}
