#pragma once
#include "client/app/ConversationView.h"
#include "client/app/IChatWindow.h"
#include "client/app/LastServer.h"
#include "client/app/ServerKeys.h"
#include "client/app/ServerPicker.h"
#include "client/app/WindowTitle.h"
#include "client/core/Conversation.h"
#include "client/core/DictionaryCache.h"
#include "client/core/Notice.h"
#include "client/styles/WordPair.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MainDialog.h"

#include <string>
#include <vector>

class CChatSocket;

// The client's main window (dialog 102). It holds the connection and how
// far it got, runs the registration and login dialogs its greeting opens,
// and carries out the user's commands. Its server picker fills the server
// fields, from the LAN search when it is on.
class CClientDlg : public CMainDialog, public IChatWindow {
public:
    using ELanSearch = CServerPicker::ELanSearch;

    // encryption holds the options the command line switched on; the user's
    // settings may switch on more, at each connect.
    explicit CClientDlg(CDialog* pParent = nullptr, ELanSearch lanSearch = ELanSearch::Off,
                        SEncryptionOptions encryption = {});
    ~CClientDlg() override;

    bool IsChatting() const override { return m_bConnected != 0; }
    void OnGreeting(client::IExchangeConnection& connection, client::SEntryOutcome& outcome) override;
    void EnterChat(const std::string& strId) override;
    void OnServerClosed(CSocket& socket) override;
    void OnHelloAnswered(CSocket& socket, client::EHelloAnswer answer, const client::SKeyPrint& key) override;
    // The connection the window holds; null when it holds none.
    CChatSocket* HeldConnection() const { return m_pSocket; }

    // The conversation of the whole run, as the save writes it.
    const std::string& ConversationLog() const { return m_strLog; }
    // The stored ID, or the name the last send went out with.
    const std::string& UserId() const { return m_strUserId; }
    int Style() const { return m_nStyle; }
    // The pairs of the user's style, as last read from "omake.txt".
    const std::vector<styles::SWordPair>& Dictionary() const { return m_dictionary.Pairs(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    CConversationView& View() { return m_view; }

private:
    // Which dialog the connection's greeting opens.
    enum class EMode { Registration = 1, Login = 2 };

    void OnConnectServer();
    void OnDisconnect();
    void OnSaveLog();
    void OnSendMessage();
    void OnExit();
    void OnEditDictionary();
    void OnStyleNone();
    void OnStyleJayo();
    void OnStyleNiigata();
    void OnStyleDearimasu();
    void OnStyleUser();

    // Registration when the credentials file is absent, login when it is
    // present, with its ID in m_strUserId.
    EMode ReadEntryData();
    // Forgets the key remembered for the server in the fields, once confirmed.
    void OnForgetKey();
    // The options in force now: the command line's and the settings'.
    client::EEncryption Encryption() const;
    // A new connection to server, replacing the one held; with use Off
    // nothing but today's plain protocol goes on it.
    bool ConnectTo(const SServerAddress& server, EMode nMode, client::EEncryption use);
    CChatSocket* ReplaceSocket();
    // From now on the window holds no connection, until the next connect.
    void DropSocket(CSocket* pSocket);
    void RunLogin(client::IExchangeConnection& connection, client::SEntryOutcome& outcome);
    void RunEntry(client::IExchangeConnection& connection, client::SEntryOutcome& outcome);
    bool SendFrame(const std::string& frame);
    // Reads "omake.txt" afresh into the in-memory dictionary.
    void LoadDictionary();
    // The system's text for the last socket error, captioned "クライアント".
    void ShowLastError();
    void SetTitle(ETitle title);
    int Notify(client::ENotice key, const std::string& strFill = {});
    int Notify(client::ENotice key, const std::vector<std::string>& fills);

    client::CConversation m_conversation;
    int m_nStyle = 1;
    const std::string& m_strLog = m_conversation.Text();
    std::string m_strUserId;
    // The connection, and how far it got: the dialog its greeting opens and
    // whether that dialog's exchange went through.
    CChatSocket* m_pSocket = nullptr;
    EMode m_nMode = EMode::Login;
    // The server it goes to, as typed, and how it was asked to encrypt.
    SServerAddress m_server;
    client::EEncryption m_use = client::EEncryption::Try;
    int m_bConnected = 0;
    CEdit m_editPassword;
    CEdit m_editUserId;
    CEdit m_editName;
    CButton m_btnDisconnect;
    CListBox m_listHidden;
    CEdit m_editConversation;
    CEdit m_editMessage;
    CEdit m_editPort;
    CEdit m_editIPAddress;
    client::CDictionaryCache m_dictionary;
    CConversationView m_view{m_conversation, m_editConversation};
    SEncryptionOptions m_encryption;
    CServerPicker m_picker;
};
