/*
 * Adds to the shared exchange dialog what registration needs: its own template and control ids,
 * the two texts handed over as starting values, and the registration exchange with the credentials
 * file. The base class reads the fields and shows the result.
 */
#include "client/app/EntryDlg.h"

#include "client/core/EntryData.h"
#include "client/core/Exchange.h"
#include "resources/ClientDialogs.h"

#include <utility>

CEntryDlg::CEntryDlg(client::IExchangeConnection& connection, client::SEntryOutcome& outcome,
                     std::string strHandedId, std::string strHandedPassword, CDialog* pParent)
    : CExchangeDlg(kEntryDlg, IDC_ENTRY_ID, IDC_ENTRY_PASSWORD, IDC_ENTRY_CANCEL, connection, outcome, pParent),
      m_strHandedId(std::move(strHandedId)), m_strHandedPassword(std::move(strHandedPassword))
{
}

bool CEntryDlg::OnInitDialog()
{
    // The base limits the edits through their bound controls, so the texts go in only after it has
    // run.
    CExchangeDlg::OnInitDialog();
    m_editUserId.SetWindowText(m_strHandedId);
    m_editPassword.SetWindowText(m_strHandedPassword);
    return true;
}

client::SExchangeResult CEntryDlg::RunExchange(client::IWaitingConnection* pConnection)
{
    return client::RunEntryExchange(pConnection, m_strUserId, m_strPassword,
                                    client::CEntryData(client::kEntryDataFileName));
}
