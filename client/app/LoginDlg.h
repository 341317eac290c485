#pragma once
#include "client/app/ExchangeDlg.h"

#include <string>

// "ユーザー認証": logs in with the stored ID, prefilled from the main window.
class CLoginDlg : public CExchangeDlg {
public:
    CLoginDlg(IChatWindow& window, std::string strStoredId, CDialog* pParent = nullptr);

    // 1 authenticated, 0 cancelled.
    int m_nLoginResult = 0;

protected:
    bool OnInitDialog() override;
    client::SExchangeResult RunExchange(client::IWaitingConnection* pConnection) override;
    void OnCompleted() override;

private:
    std::string m_strStoredId;
};
