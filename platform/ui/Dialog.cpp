#include "platform/ui/Dialog.h"

#include "platform/ui/ControlText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/WinApp.h"

#include <QEventLoop>
#include <QPushButton>
#include <stdexcept>

namespace {

std::string IdText(int nID) { return std::to_string(nID); }

} // namespace

CDialog::CDialog(const DialogTemplate& tmpl, CDialog* pParent)
    : m_template(tmpl), m_pParent(pParent),
      m_queue([this](UINT nMsg, WPARAM wParam, LPARAM lParam) { Dispatch(nMsg, wParam, lParam); })
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    if (m_pWindow)
        throw std::logic_error("dialog " + IdText(m_template.nID) + " is already running");
    CreateWindowAndControls();
    CheckCommandIDs();
    m_bEnded = false;
    m_nResult = -1;
    if (OnInitDialog())
        FocusFirstTabStop();
    if (!m_bEnded)
        RunModalLoop();
    OnDestroy();
    DestroyWindow();
    return m_nResult;
}

void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nResult = nResult;
    if (m_pLoop)
        m_pLoop->exit();
}

void CDialog::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    m_queue.Post(nMsg, wParam, lParam);
}

LRESULT CDialog::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == DM_SETDEFID) {
        SetDefID(static_cast<int>(wParam));
        return 1;
    }
    Dispatch(nMsg, wParam, lParam);
    return 0;
}

std::string CDialog::GetDlgItemText(int nID) const { return GetControlText(GetDlgItem(nID)); }

void CDialog::SetDlgItemText(int nID, const std::string& strText)
{
    SetControlText(GetDlgItem(nID), strText);
}

void CDialog::GotoDlgCtrl(int nID) { GetDlgItem(nID)->setFocus(Qt::OtherFocusReason); }

void CDialog::SetDefID(int nID)
{
    if (!qobject_cast<QPushButton*>(GetDlgItem(nID)))
        throw std::logic_error("default button " + IdText(nID) + " is not a push button");
    m_nDefID = nID;
    ShowDefaultFrame();
}

int CDialog::GetDefID() const { return m_nDefID.value_or(IDOK); }

void CDialog::CheckDlgButton(int nID, int nCheck)
{
    CButton button;
    button.Bind(GetDlgItem(nID), nID, GetDlgItemKind(nID));
    button.SetCheck(nCheck);
}

void CDialog::SetWindowText(const std::string& strText)
{
    GetSafeWindow()->setWindowTitle(ToScreen(strText));
}

std::string CDialog::GetWindowText() const { return FromScreen(GetSafeWindow()->windowTitle()); }

void CDialog::SetIcon(const HICON& hIcon, bool) { GetSafeWindow()->setWindowIcon(hIcon); }

CMenu* CDialog::GetSystemMenu() { return &m_systemMenu; }

void CDialog::LoadAccelTable(std::span<const Accelerator> table)
{
    m_accelerators.assign(table.begin(), table.end());
}

int CDialog::MessageBox(const std::string& strText, const std::optional<std::string>& strCaption,
                        UINT nType)
{
    return ShowMessageBox(GetSafeWindow(), strText, strCaption.value_or(AfxGetAppName()), nType);
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

QWidget* CDialog::GetSafeHwnd() const { return m_pWindow.get(); }

QWidget* CDialog::GetDlgItem(int nID) const
{
    auto it = m_controls.find(nID);
    if (it == m_controls.end())
        throw std::logic_error("dialog " + IdText(m_template.nID) + " has no running control " +
                               IdText(nID));
    return it->second;
}

CtlKind CDialog::GetDlgItemKind(int nID) const
{
    for (const ControlRow& row : m_template.rows) {
        if (row.nID == nID && nID != IDC_STATIC)
            return row.kind;
    }
    throw std::logic_error("dialog " + IdText(m_template.nID) + " has no control " + IdText(nID));
}

CDialog* CDialog::FromHandle(const QWidget* pWindow)
{
    auto* p = dynamic_cast<const DialogWindow*>(pWindow);
    return p ? &p->Dialog() : nullptr;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::PreTranslateMessage(MSG*) { return false; }

void CDialog::OnDestroy() {}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnSysCommand(UINT nID, LPARAM)
{
    if ((nID & 0xFFF0) == SC_CLOSE)
        Command(IDCANCEL);
}

void CDialog::MapCommand(int nID, CommandHandler handler) { m_commands[nID] = std::move(handler); }

void CDialog::MapMessage(UINT nMsg, MessageHandler handler) { m_messages[nMsg] = std::move(handler); }

void CDialog::SwallowKey(WPARAM nVirtualKey) { m_swallowedKeys.push_back(nVirtualKey); }

QWidget* CDialog::GetSafeWindow() const
{
    if (!m_pWindow)
        throw std::logic_error("dialog " + IdText(m_template.nID) + " has no window now");
    return m_pWindow.get();
}
