#pragma once
// The server's window: the machine's address, the port, "OK!" and the log
// of connection events. The running server itself is m_server.
#include "platform/ui/Controls.h"
#include "platform/ui/MainDialog.h"
#include "server/core/ServerNotice.h"
#include "server/host/ChatServer.h"

#include <chrono>
#include <filesystem>
#include <string>

class CServerDlg : public CMainDialog {
public:
    // folder holds the account files; tests pass zero pauses and a cheap cost.
    explicit CServerDlg(std::filesystem::path folder = ".",
                        std::chrono::milliseconds acceptPause = CChatServer::kAcceptPause,
                        std::chrono::milliseconds followUpPause = CChatServer::kFollowUpPause,
                        SHashCost cost = {}, const SLoginLimits& limits = {},
                        bool bRequireEncryption = false, CDialog* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void OnStartServer();
    void ShowHostAddress();
    void Warn(EServerNotice key, const std::string& strSystemText = {});

    CChatServer m_server;
    int m_bSocketCreated = 0;
    CListBox m_listLog;
    std::string m_strIPAddress;
    int m_nPort = 0;
};
