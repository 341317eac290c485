/*
 * Drives native edits, list boxes and buttons through window messages. Hold stores a control's
 * window and Held gives it back while that window exists; the control methods reach theirs through
 * Handle(). Text is converted by ToScreen on its way in and by FromScreen on its way out.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/DialogUnits.h"
#include "platform/ui/win32/Windows.h"
#include "platform/ui/win32/EditChanges.h"
#include "platform/ui/win32/ListTabStops.h"
#include "platform/ui/win32/ScreenText.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// The control's font measured as Windows measures one for dialog units and
// list tab stops.
int AverageCharWidth(HWND hControl)
{
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC hdc = GetDC(hControl);
    // A fresh device context has the system font selected, so the control's own font must go in
    // before measuring.
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageW(hControl, WM_GETFONT, 0, 0)));
    SIZE size{};
    // 52 counts the letters without the terminating null.
    GetTextExtentPoint32W(hdc, kLetters, 52, &size);
    SelectObject(hdc, hOld);
    ReleaseDC(hControl, hdc);
    // At least 1, because SetTabStops divides by the result.
    return std::max(1, BaseUnitsFromMetrics(static_cast<int>(size.cx), static_cast<int>(size.cy)).cx);
}

} // namespace

struct CWndControl::Impl {
    HWND hWnd = nullptr;
};

CWndControl::CWndControl() : m_pImpl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type that can be deleted.
CWndControl::~CWndControl() = default;

// Flashes the top-level window that contains the control, since that is the one with a caption and
// taskbar button. FLASHW_TIMERNOFG keeps it going until the window comes to the foreground, so
// nothing has to stop it.
void CWndControl::FlashUntilActive()
{
    HWND hWindow = GetAncestor(Handle(), GA_ROOT);
    if (GetForegroundWindow() == hWindow)
        return;
    FLASHWINFO info{sizeof(FLASHWINFO), hWindow, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&info);
}

void CWndControl::Hold(HWND hWnd) { m_pImpl->hWnd = hWnd; }

// The window can be destroyed while this object lives on, so a stale handle is reported as null.
HWND CWndControl::Held() const { return IsWindow(m_pImpl->hWnd) ? m_pImpl->hWnd : nullptr; }

// As EM_SETSEL defines it, 0 and -1 select the whole text.
void CEdit::SetSel(int nStart, int nEnd)
{
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(nStart), static_cast<LPARAM>(nEnd));
}

void CEdit::ScrollCaret() { SendMessageW(Handle(), EM_SCROLLCARET, 0, 0); }

void CEdit::LimitText(int nBytes) { SetByteLimit(Handle(), nBytes); }

// Puts an empty selection at the end and replaces it, which inserts without rewriting the existing
// text. The user's selection and caret position are lost, and the FALSE means the insertion cannot
// be undone.
void CEdit::AppendText(std::string_view sjis)
{
    HWND hEdit = Handle();
    if (!(GetWindowLongPtrW(hEdit, GWL_STYLE) & ES_MULTILINE))
        throw std::logic_error("text is appended to multi-line edits only");
    auto nEnd = static_cast<WPARAM>(GetWindowTextLengthW(hEdit));
    SendMessageW(hEdit, EM_SETSEL, nEnd, static_cast<LPARAM>(nEnd));
    SendMessageW(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(ToScreen(sjis).c_str()));
    SendMessageW(hEdit, EM_SCROLLCARET, 0, 0);
}

int CListBox::AddString(const std::string& strItem)
{
    return static_cast<int>(
        SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToScreen(strItem).c_str())));
}

int CListBox::GetCount() const { return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }

std::string CListBox::GetText(int nIndex) const
{
    auto nLength = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    // Checked before the length is used as a size: LB_ERR is negative.
    if (nLength == LB_ERR)
        throw std::out_of_range("list box has no line " + std::to_string(nIndex));
    // LB_GETTEXT also writes a terminating null, so the buffer has one extra character, cut off
    // again below.
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(nLength));
    return FromScreen(text);
}

int CListBox::GetCurSel() const
{
    const auto nIndex = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    return nIndex == LB_ERR ? -1 : static_cast<int>(nIndex);
}

// An index of -1 clears the selection.
void CListBox::SetCurSel(int nIndex) { SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0); }

bool CListBox::SetTabStops(std::span<const int> stops)
{
    HWND hList = Handle();
    if (!(GetWindowLongPtrW(hList, GWL_STYLE) & LBS_USETABSTOPS))
        return false;
    // The list counts its stops in quarters of its own font's average
    // width; the stops given are the units the dialog is laid out in.
    const int nAverage = AverageCharWidth(hList);
    std::vector<int> quarters;
    for (int nStop : stops) {
        RECT stop{0, 0, nStop, 0};
        // MapDialogRect works only for a dialog box, so the list must be its direct child.
        MapDialogRect(GetParent(hList), &stop);
        // Adding half the divisor rounds to the nearest quarter: 103 pixels at an average width of
        // 7 give (412 + 3) / 7 = 59, where plain division would give 58.
        quarters.push_back((stop.right * 4 + nAverage / 2) / nAverage);
    }
    return SetListTabStops(hList, std::move(quarters));
}

// The indeterminate state of a three-state box counts as unchecked.
int CButton::GetCheck() const
{
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? kChecked : kUnchecked;
}

void CButton::SetCheck(int nCheck)
{
    SendMessageW(Handle(), BM_SETCHECK, nCheck == kChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}
