// Keys of a running dialog, before Windows' dialog manager sees them: the
// shared route (CDialog::HandleKey: swallowed keys, accelerators, Esc,
// Enter), then IsDialogMessageW (Tab, arrows, access keys).
#include "platform/ui/win32/DialogImpl.h"
#include "platform/ui/win32/KeyCodes.h"

namespace {

bool IsDown(int nVirtualKey) { return GetKeyState(nVirtualKey) < 0; }

} // namespace

bool CDialog::Impl::FilterMessage(MSG& msg)
{
    CDialog* pDlg = Holding(msg.hwnd);
    if (!pDlg)
        return false;
    bool bKey = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
    if (bKey && pDlg->m_pImpl->FilterKey(msg))
        return true;
    return IsDialogMessageW(pDlg->m_pImpl->hWnd, &msg) != FALSE;
}

bool CDialog::Impl::FilterKey(const MSG& msg)
{
    SKeyModifiers keys{IsDown(VK_SHIFT), IsDown(VK_CONTROL), IsDown(VK_MENU)};
    return dlg.HandleKey(msg.hwnd, msg.message == WM_KEYDOWN, KeyOf(msg.wParam), keys);
}
