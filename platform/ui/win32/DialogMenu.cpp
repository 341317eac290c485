// The system menu of a running dialog: the items the program appended
// (CMenu), with the key of each item's accelerator, and the same menu on a
// right click on the dialog's background.
#include "platform/ui/win32/DialogImpl.h"

#include "platform/ui/win32/ScreenText.h"

namespace {

// "\tF1" for the accelerator key of an item, as menus show keys.
std::wstring KeyText(WPARAM nVirtualKey)
{
    int nKey = static_cast<int>(nVirtualKey);
    if (nKey >= kKeyF1 && nKey < kKeyF1 + kFunctionKeys)
        return L"\tF" + std::to_wstring(nKey - kKeyF1 + 1);
    bool bPrintable = (nKey >= '0' && nKey <= '9') || (nKey >= 'A' && nKey <= 'Z');
    return bPrintable ? std::wstring(L"\t") + static_cast<wchar_t>(nKey) : std::wstring();
}

} // namespace

void CDialog::Impl::FillSystemMenu()
{
    HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
    if (!hMenu)
        return;
    for (const CMenu::SItem& item : dlg.m_systemMenu.GetItems()) {
        if (item.bSeparator) {
            AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring text = ToScreen(item.strText) + KeyText(dlg.AcceleratorKeyOf(item.nID));
        AppendMenuW(hMenu, MF_STRING, item.nID, text.c_str());
    }
}

bool CDialog::Impl::IsSystemMenuItem(UINT nCommand) const
{
    for (const CMenu::SItem& item : dlg.m_systemMenu.GetItems()) {
        if (!item.bSeparator && (item.nID & 0xFFF0) == nCommand)
            return true;
    }
    return false;
}

void CDialog::Impl::OnContextMenu(LPARAM lParam)
{
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) // from the keyboard
        GetCursorPos(&point);
    HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
    UINT nChosen = static_cast<UINT>(
        TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, hWnd, nullptr));
    if (nChosen)
        SendMessageW(hWnd, WM_SYSCOMMAND, nChosen, 0);
}
