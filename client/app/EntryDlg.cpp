#include "client/app/EntryDlg.h"

#include "resources/ClientDialogs.h"
#include "client/app/ClientDlg.h"
#include "client/core/EntryData.h"
#include "client/core/Exchange.h"

CEntryDlg::CEntryDlg(CDialog* pParent)
    : CExchangeDlg(kEntryDlg, IDC_ENTRY_ID, IDC_ENTRY_PASSWORD, IDC_ENTRY_CANCEL, pParent)
{
}

bool CEntryDlg::OnInitDialog()
{
    CExchangeDlg::OnInitDialog();
    if (CClientDlg* pMain = ClientWindow()) {
        m_editUserId.SetWindowText(pMain->m_editUserId.GetWindowText());
        m_editPassword.SetWindowText(pMain->m_editPassword.GetWindowText());
    }
    m_nEntryResult = 1;
    return true;
}

client::SExchangeResult CEntryDlg::RunExchange(client::IWaitingConnection* pConnection)
{
    return client::RunEntryExchange(pConnection, m_strUserId, m_strPassword,
                                    client::CEntryData(client::kEntryDataFileName));
}

void CEntryDlg::OnCompleted()
{
    m_nEntryResult = 0;
    EndDialog(IDOK);
}
