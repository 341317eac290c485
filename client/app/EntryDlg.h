#pragma once
#include "client/app/ExchangeDlg.h"

#include <string>

// "新規ユーザー登録": registers a new account and remembers its ID in the
// credentials file. Opens with the ID and password the main window handed
// over in its hidden fields.
class CEntryDlg : public CExchangeDlg {
public:
    CEntryDlg(client::IExchangeConnection& connection, client::SEntryOutcome& outcome, std::string strHandedId,
              std::string strHandedPassword, CDialog* pParent = nullptr);

protected:
    bool OnInitDialog() override;
    client::SExchangeResult RunExchange(client::IWaitingConnection* pConnection) override;

private:
    std::string m_strHandedId;
    std::string m_strHandedPassword;
};
