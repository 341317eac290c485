#pragma once
#include "client/core/EntryOutcome.h"
#include "client/core/Exchange.h"
#include "client/core/ExchangeConnection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <string>

// What the registration and the login dialog share. A press of the exchange
// button (1006, the default button) runs the exchange on the connection and
// shows how it ended; once it went through, the outcome holds the entered ID
// while the dialog closes. Esc does nothing; the ID and password fields take
// no more than the server's accounts hold.
class CExchangeDlg : public CDialog {
public:
    // The texts of the fields at the latest press.
    std::string m_strPassword;
    std::string m_strUserId;

protected:
    CExchangeDlg(const SDialogTemplate& tmpl, int nIdField, int nPasswordField, int nCancelButton,
                 client::IExchangeConnection& connection, client::SEntryOutcome& outcome, CDialog* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // A cancel while the exchange waits on the connection must end that
    // wait, and only closing the connection can.
    void OnCancel() override;

    virtual client::SExchangeResult RunExchange(client::IWaitingConnection* pConnection) = 0;

    CEdit m_editPassword;
    CEdit m_editUserId;

private:
    void OnExchange();
    void ShowOutcome(const client::SExchangeResult& result);

    client::IExchangeConnection& m_connection;
    client::SEntryOutcome& m_outcome;
    int m_nIdField;
    int m_nPasswordField;
    client::IWaitingConnection* m_pWaitingOn = nullptr;
    bool m_bCancelled = false;
};
