/*
 * Carries one press of the exchange button from the fields to a closed dialog or a notice.
 * OnExchange copies the fields, notes the connection it waits on and calls the derived class's
 * RunExchange. A cancel may come in during that call; m_pWaitingOn tells OnCancel that there is a
 * wait to end, and m_bCancelled tells OnExchange to drop the result.
 */
#include "client/app/ExchangeDlg.h"

#include "client/app/NoticeBox.h"
#include "platform/ui/DataExchange.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

using client::EDialogField;
using client::EExchangeEnd;
using client::SExchangeResult;

CExchangeDlg::CExchangeDlg(const SDialogTemplate& tmpl, int nIdField, int nPasswordField, int nCancelButton,
                           client::IExchangeConnection& connection, client::SEntryOutcome& outcome,
                           CDialog* pParent)
    : CDialog(tmpl, pParent), m_connection(connection), m_outcome(outcome), m_nIdField(nIdField),
      m_nPasswordField(nPasswordField)
{
    MapCommand(IDC_EXCHANGE, &CExchangeDlg::OnExchange);
    MapCommand(nCancelButton, [this] { OnCancel(); });
    // Esc never ends a client dialog.
    SwallowKey(kKeyEscape);
}

void CExchangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_nPasswordField, m_editPassword);
    DDX_Control(pDX, m_nIdField, m_editUserId);
}

bool CExchangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Emptied at each opening, so that a dialog left without a completed exchange does not pass on
    // an earlier outcome.
    m_outcome = {};
    SetDefID(IDC_EXCHANGE);
    // Longer values could never be stored by the server.
    m_editUserId.LimitText(static_cast<int>(protocol::kMaxCredentialBytes));
    m_editPassword.LimitText(static_cast<int>(protocol::kMaxCredentialBytes));
    return true;
}

void CExchangeDlg::OnCancel()
{
    // Set before the wait is ended, because OnExchange tests it as soon as RunExchange returns.
    m_bCancelled = true;
    if (m_pWaitingOn)
        m_connection.EndWait();
    CDialog::OnCancel();
}

void CExchangeDlg::OnExchange()
{
    m_strUserId = m_editUserId.GetWindowText();
    m_strPassword = m_editPassword.GetWindowText();
    m_pWaitingOn = m_connection.Waiting();
    SExchangeResult result = RunExchange(m_pWaitingOn);
    m_pWaitingOn = nullptr;
    if (!m_bCancelled)
        ShowOutcome(result);
}

void CExchangeDlg::ShowOutcome(const SExchangeResult& result)
{
    if (result.end == EExchangeEnd::Completed) {
        // Filled before EndDialog, so the owner can already read the ID and the trailing data
        // while the dialog closes.
        m_outcome = {client::EEntryOutcome::Entered, m_strUserId, result.trailing};
        EndDialog(kIdOk);
        return;
    }
    // An end without a notice leaves the dialog open for another press.
    if (!result.notice)
        return;
    ShowNotice(*this, *result.notice);
    if (result.focus == EDialogField::Id)
        m_editUserId.SetFocus();
    else if (result.focus == EDialogField::Password)
        m_editPassword.SetFocus();
}
