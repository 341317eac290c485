/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DialogItems.h"

#include <charconv>

void DDX_Control(CDataExchange* pDX, int nIDC, CWndControl& rControl)
{
    IDialogItems* pDlg = pDX->m_pDlgWnd;
    rControl.Bind(pDlg->GetDlgItem(nIDC), nIDC, pDlg->GetDlgItemKind(nIDC));
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(nIDC);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, std::to_string(value));
        return;
    }
    std::string text = pDX->m_pDlgWnd->GetDlgItemText(nIDC);
    std::size_t nFirst = text.find_first_not_of(' ');
    const char* pBegin = text.data() + (nFirst == std::string::npos ? text.size() : nFirst);
    const char* pEnd = text.data() + text.size();
    int parsed = 0;
    // Only leading spaces are skipped, and parsing must reach the end of the text. So " 42" gives
    // 42, while "42 ", "+5", an empty text or a number too large for int sets m_bFailed and leaves
    // value alone.
    auto [pStop, error] = std::from_chars(pBegin, pEnd, parsed);
    if (error != std::errc() || pStop != pEnd)
        pDX->m_bFailed = true;
    else
        value = parsed;
}
