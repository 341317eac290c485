// The dialog window's messages, turned into CDialog's paths: commands,
// EN_CHANGE, the close box and the system menu.
#include "platform/ui/win32/DialogImpl.h"

#include "platform/ui/win32/DialogFont.h"
#include "platform/ui/win32/EditChanges.h"

INT_PTR CALLBACK CDialog::Impl::DialogProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_INITDIALOG) {
        reinterpret_cast<Impl*>(lParam)->hWnd = hWnd;
        SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        return FALSE; // CDialog puts the focus itself
    }
    auto* pImpl = reinterpret_cast<Impl*>(GetWindowLongPtrW(hWnd, DWLP_USER));
    return pImpl && pImpl->OnMessage(nMsg, wParam, lParam) ? TRUE : FALSE;
}

bool CDialog::Impl::OnMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_COMMAND:
        OnCommand(static_cast<short>(LOWORD(wParam)), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return true;
    case WM_SYSCOMMAND:
        return OnSysCommand(wParam, lParam);
    case WM_CLOSE:
        dlg.OnSysCommand(kSysCommandClose, 0);
        return true;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) != hWnd)
            return false; // a control's own menu
        OnContextMenu(lParam);
        return true;
    case kDpiChangedMessage:
        SetTextFont(HIWORD(wParam));
        return false; // Windows moves and scales the window itself
    default:
        return false;
    }
}

// Windows' dialog manager gives these commands itself (Enter, Esc).
static_assert(kIdOk == IDOK && kIdCancel == IDCANCEL);

void CDialog::Impl::OnCommand(int nID, UINT nCode, HWND hControl)
{
    if (nCode == EN_CHANGE && hControl) {
        if (AcceptChange(hControl))
            dlg.Notify(nID, kEditChanged);
    } else if (nCode == BN_CLICKED) {
        dlg.Command(nID);
    }
}

bool CDialog::Impl::OnSysCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nCommand = static_cast<UINT>(wParam) & 0xFFF0;
    if (nCommand == SC_CLOSE)
        dlg.OnSysCommand(kSysCommandClose, lParam);
    else if (IsSystemMenuItem(nCommand))
        dlg.OnSysCommand(static_cast<UINT>(wParam), lParam); // the program's own item
    else
        return false; // moving, minimizing: Windows' own
    return true;
}
