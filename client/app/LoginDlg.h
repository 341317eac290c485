#pragma once
#include "client/app/ExchangeDlg.h"

#include <string>

// "ユーザー認証": logs in with the stored ID, prefilled from the main window.
class CLoginDlg : public CExchangeDlg {
public:
    CLoginDlg(client::IExchangeConnection& connection, client::SEntryOutcome& outcome, std::string strStoredId,
              CDialog* pParent = nullptr);

protected:
    bool OnInitDialog() override;
    client::SExchangeResult RunExchange(client::IWaitingConnection* pConnection) override;

private:
    std::string m_strStoredId;
};
