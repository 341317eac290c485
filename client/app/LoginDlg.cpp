/*
 * Adds to the shared exchange dialog what a login needs: its template, the stored ID as starting
 * text and the login exchange.
 */
#include "client/app/LoginDlg.h"

#include "client/core/Exchange.h"
#include "resources/ClientDialogs.h"

#include <utility>

CLoginDlg::CLoginDlg(client::IExchangeConnection& connection, client::SEntryOutcome& outcome,
                     std::string strStoredId, CDialog* pParent)
    : CExchangeDlg(kLoginDlg, IDC_LOGIN_ID, IDC_LOGIN_PASSWORD, IDC_LOGIN_CANCEL, connection, outcome, pParent),
      m_strStoredId(std::move(strStoredId))
{
}

bool CLoginDlg::OnInitDialog()
{
    CExchangeDlg::OnInitDialog();
    m_editUserId.SetWindowText(m_strStoredId);
    return true;
}

client::SExchangeResult CLoginDlg::RunExchange(client::IWaitingConnection* pConnection)
{
    // OnExchange has just refreshed both texts from the fields. Unlike registration, this passes
    // no credentials file.
    return client::RunLoginExchange(pConnection, m_strUserId, m_strPassword);
}
