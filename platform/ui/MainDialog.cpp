/*
 * Gives a program's main dialog its icon and an about item in the system menu, and keeps Esc from
 * closing it.
 */
#include "platform/ui/MainDialog.h"

#include "platform/ui/WinApp.h"

#include <utility>

namespace {

HICON ProgramIcon(int nIconID) { return AfxGetApp() ? AfxGetApp()->LoadIcon(nIconID) : HICON(); }

} // namespace

CMainDialog::CMainDialog(const SDialogTemplate& tmpl, SProgramFrame frame, CDialog* pParent)
    : CDialog(tmpl, pParent), m_frame(std::move(frame)), m_hIcon(ProgramIcon(m_frame.nIconID))
{
    SwallowKey(kKeyEscape);
}

bool CMainDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The menu is emptied whenever the window is built, so the item is added on each run without
    // doubling.
    AddAboutItem();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    return true;
}

void CMainDialog::AddAboutItem()
{
    if (m_frame.strAboutItem.empty())
        return;
    GetSystemMenu()->AppendMenu(kMenuSeparator);
    GetSystemMenu()->AppendMenu(kMenuString, m_frame.nAboutCommand, m_frame.strAboutItem);
}

void CMainDialog::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits are ignored, so nAboutCommand must have them clear: 0x0010 to 0x001F all
    // match 0x0010.
    if ((nID & 0xFFF0) == m_frame.nAboutCommand) {
        m_frame.runAboutBox(this);
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}
