#include "client/app/LoginDlg.h"

#include "resources/ClientDialogs.h"
#include "client/app/ClientDlg.h"
#include "client/core/Exchange.h"

CLoginDlg::CLoginDlg(CDialog* pParent)
    : CExchangeDlg(kLoginDlg, IDC_LOGIN_ID, IDC_LOGIN_PASSWORD, IDC_LOGIN_CANCEL, pParent)
{
}

bool CLoginDlg::OnInitDialog()
{
    CExchangeDlg::OnInitDialog();
    m_nLoginResult = 0;
    if (CClientDlg* pMain = ClientWindow())
        m_editUserId.SetWindowText(pMain->m_strUserId);
    return true;
}

client::SExchangeResult CLoginDlg::RunExchange(client::IWaitingConnection* pConnection)
{
    return client::RunLoginExchange(pConnection, m_strUserId, m_strPassword);
}

void CLoginDlg::OnCompleted()
{
    m_nLoginResult = 1;
    EndDialog(IDOK);
}
