/*
 * Undoes user changes that take an edit past its byte limit, and makes text set by the program
 * reach the dialog as one EN_CHANGE. Each limited edit has an entry with its limit and the last
 * text that stood; AcceptChange either records the new text there or puts the recorded one back.
 * Setting text can send EN_CHANGE from inside the call, so the file's globals tell AcceptChange
 * whose change it sees.
 */
#include "platform/ui/win32/EditChanges.h"

#include "platform/ui/win32/ScreenText.h"

#include <algorithm>
#include <map>

namespace {

struct SByteLimit {
    std::size_t nBytes;
    std::wstring accepted;
};

std::map<HWND, SByteLimit>& Limits()
{
    static std::map<HWND, SByteLimit> limits;
    return limits;
}

// The edit whose text the program is setting, and whether Windows has
// told its dialog yet; the edit whose refused change is being undone.
HWND g_hProgramChange = nullptr;
bool g_bNotified = false;
HWND g_hReverting = nullptr;

void Revert(HWND hEdit, const SByteLimit& limit, const std::wstring& refused)
{
    DWORD nEnd = 0;
    SendMessageW(hEdit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&nEnd));
    // What the refused change added is taken off the caret: "abcd" grown to "abXYcd" with the
    // caret at 4 gives 4 - 2 = 2, where the typing began.
    long nGrown = static_cast<long>(refused.size()) - static_cast<long>(limit.accepted.size());
    WPARAM nCaret = static_cast<WPARAM>(std::max(0L, static_cast<long>(nEnd) - nGrown));
    g_hReverting = hEdit;
    SetWindowTextW(hEdit, limit.accepted.c_str());
    g_hReverting = nullptr;
    SendMessageW(hEdit, EM_SETSEL, nCaret, static_cast<LPARAM>(nCaret));
}

} // namespace

std::wstring WindowText(HWND hWnd)
{
    int nLength = GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    int nCopied = GetWindowTextW(hWnd, text.data(), nLength + 1);
    text.resize(static_cast<std::size_t>(std::max(nCopied, 0)));
    return text;
}

void SetByteLimit(HWND hEdit, int nBytes)
{
    // The text already there counts as accepted, whatever its length, so a later refusal has
    // something to return to.
    Limits()[hEdit] = {static_cast<std::size_t>(std::max(nBytes, 0)), WindowText(hEdit)};
    // A character is one byte at least: the bytes bound the characters too.
    SendMessageW(hEdit, EM_SETLIMITTEXT, static_cast<WPARAM>(std::max(nBytes, 1)), 0);
}

bool AcceptChange(HWND hEdit)
{
    if (hEdit == g_hReverting)
        return false;
    if (hEdit == g_hProgramChange)
        g_bNotified = true;
    auto it = Limits().find(hEdit);
    if (it == Limits().end())
        return true;
    std::wstring text = WindowText(hEdit);
    // With a limit of 4 bytes two kana stand, while a third makes 6 bytes and is undone.
    if (hEdit != g_hProgramChange && FromScreen(text).size() > it->second.nBytes) {
        Revert(hEdit, it->second, text);
        return false;
    }
    it->second.accepted = std::move(text);
    return true;
}

void SetEditText(HWND hEdit, const std::wstring& text)
{
    g_hProgramChange = hEdit;
    g_bNotified = false;
    SetWindowTextW(hEdit, text.c_str());
    // AcceptChange sets the flag when Windows has sent its own EN_CHANGE. SendMessageW returns
    // after the dialog has handled it, so g_hProgramChange still exempts the text from the limit.
    if (!g_bNotified) {
        WPARAM wParam = MAKEWPARAM(GetDlgCtrlID(hEdit), EN_CHANGE);
        SendMessageW(GetParent(hEdit), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hEdit));
    }
    g_hProgramChange = nullptr;
}

void ForgetEdits(HWND hDialog)
{
    std::erase_if(Limits(), [hDialog](const auto& entry) {
        return !IsWindow(entry.first) || GetParent(entry.first) == hDialog;
    });
}
