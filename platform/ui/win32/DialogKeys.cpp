// Keys of a running dialog, before Windows' dialog manager sees them: the
// shared route (swallowed keys, accelerators, Esc),
// then the Enter rule, then IsDialogMessageW (Tab, arrows, access keys).
#include "platform/ui/win32/DialogImpl.h"

#include "platform/ui/win32/ControlText.h"

namespace {

bool IsDown(int nVirtualKey) { return GetKeyState(nVirtualKey) < 0; }

LONG_PTR StyleOf(HWND hWnd) { return GetWindowLongPtrW(hWnd, GWL_STYLE); }

bool IsMultiLineEdit(HWND hWnd) { return IsClass(hWnd, L"Edit") && (StyleOf(hWnd) & win32style::kMultiLine); }

bool IsPushButton(HWND hWnd)
{
    LONG_PTR nType = StyleOf(hWnd) & BS_TYPEMASK;
    return IsClass(hWnd, L"Button") && (nType == BS_PUSHBUTTON || nType == win32style::kDefPushButton);
}

} // namespace

bool CDialog::Impl::FilterMessage(WIN32_MSG& msg)
{
    CDialog* pDlg = Holding(msg.hwnd);
    if (!pDlg)
        return false;
    bool bKey = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
    if (bKey && pDlg->m_pImpl->FilterKey(msg))
        return true;
    return IsDialogMessageW(pDlg->m_pImpl->hWnd, &msg) != FALSE;
}

bool CDialog::Impl::FilterKey(const WIN32_MSG& msg)
{
    bool bAlone = !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL) && !IsDown(VK_MENU);
    switch (dlg.RouteKey(msg.message == WM_KEYDOWN, msg.wParam, bAlone)) {
    case EKeyRoute::Handled:
        return true;
    case EKeyRoute::PassOn:
        return false;
    case EKeyRoute::Enter:
        break;
    }
    return PressEnter(msg.hwnd);
}

// Enter presses the focused push button, or else the default one, also
// from a multi-line edit, which keeps Enter only with ES_WANTRETURN;
// Ctrl+Enter breaks its line. False: the focused control takes the key.
bool CDialog::Impl::PressEnter(HWND hFocus)
{
    if (IsMultiLineEdit(hFocus)) {
        if (StyleOf(hFocus) & win32style::kWantReturn)
            return false;
        if (IsDown(VK_CONTROL)) {
            if (!(StyleOf(hFocus) & win32style::kReadOnly))
                SendMessageW(hFocus, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
            return true;
        }
    }
    if (IsPushButton(hFocus)) {
        dlg.Command(static_cast<short>(GetDlgCtrlID(hFocus)));
        return true;
    }
    int nID = dlg.GetDefID();
    auto it = controls.find(nID);
    if (it == controls.end() || IsWindowEnabled(it->second))
        dlg.Command(nID);
    return true;
}
