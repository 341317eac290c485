#pragma once
#include "platform/ui/Controls.h"
#include "client/core/Conversation.h"
#include "client/app/ConversationView.h"
#include "platform/ui/Dialog.h"
#include "client/styles/DictionaryFile.h"
#include "client/core/Notice.h"
#include "client/app/WindowTitle.h"
#include "client/styles/WordPair.h"

#include <array>
#include <string>
#include <vector>

class CChatSocket;

// The client's main window (dialog 102). It holds all client state; its
// connection, the registration and login dialogs and its own commands read
// and write the members below.
class CClientDlg : public CDialog {
public:
    explicit CClientDlg(CDialog* pParent = nullptr);
    ~CClientDlg() override;

    // 1 when the credentials file is absent (registration follows), 2 when
    // present (login follows, with its ID in m_strUserId).
    int ReadEntryData();
    // The system's text for the last socket error, captioned "クライアント".
    void ShowLastError();
    void SetTitle(ETitle title);
    int Notify(client::ENotice key, const std::string& strFill = {});
    // A registration or login completed on the current connection.
    void EnterChat(const std::string& strId);
    // From now on the window holds no connection, until the next connect.
    void DropSocket(CChatSocket* pSocket);
    // Reads "omake.txt" afresh into the in-memory dictionary.
    void LoadDictionary();

    // The conversation of the whole run; m_strLog is what the save writes.
    client::CConversation m_conversation;
    int m_nStyle = 1;
    const std::string& m_strLog = m_conversation.Text();
    std::string m_strUserId;
    int m_bConnected = 0;
    CChatSocket* m_pSocket = nullptr;
    CEdit m_editPassword;
    CEdit m_editUserId;
    CEdit m_editName;
    CButton m_btnDisconnect;
    CListBox m_listHidden;
    CEdit m_editConversation;
    CEdit m_editMessage;
    CEdit m_editPort;
    CEdit m_editIPAddress;
    int m_nDictCount = 0;
    std::array<std::string, styles::MAX_PAIRS> m_strDictFrom;
    std::array<std::string, styles::MAX_PAIRS> m_strDictTo;
    HICON m_hIcon;
    CConversationView m_view{m_conversation, m_editConversation};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;

private:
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

    void ProposeServer();
    CChatSocket* ReplaceSocket();
    bool SendFrame(const std::string& frame);
    std::vector<styles::SWordPair> Dictionary() const;
};

// The main window as the connection and the dialogs reach it, afresh at
// every call; null when the program runs none.
CClientDlg* ClientWindow();
