// The steps on Windows: a thread timer runs one per tick, so that what a
// step posts (keys, commands) has been handled when the next one looks;
// its ticks come in every modal loop of the thread, a dialog's a step
// opened too. The first step waits for the dialog to be the active window,
// which a fresh Wine server makes it only a while after it is shown (a
// bounded wait: a dialog never activated fails the steps' own checks).
// Keys are posted to the focused control with the keyboard
// state a held modifier gives, text is sent as the characters an input
// method's result arrives as.
#include "ModalSteps.h"

#include "StepQueue.h"
#include "platform/ui/win32/KeyCodes.h"
#include "platform/ui/win32/Windows.h"

#include <gtest/gtest.h>

struct CModalSteps::Impl {
    Impl(CDialog& d, std::deque<Step> s) : dlg(d), steps(d, std::move(s)) {}

    CDialog& dlg;
    CStepQueue steps;
    UINT_PTR nTimer = 0;
    bool bModifiersHeld = false;
    int nTicksBeforeActive = 0;

    HWND Control(int nID) const { return dlg.GetDlgItem(nID); }
    void Tick();
    void HoldModifiers(unsigned nModifiers);
};

namespace {

// 5 s of ticks.
constexpr int kMostTicksBeforeActive = 250;

CModalSteps::Impl* g_pSteps = nullptr;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pSteps)
        g_pSteps->Tick();
}

std::wstring Wide(const std::string& strUtf8)
{
    std::wstring text(strUtf8.size(), L'\0');
    int nLength = MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), static_cast<int>(strUtf8.size()), text.data(),
                                      static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(nLength));
    return text;
}

std::string Utf8(const std::wstring& text)
{
    std::string utf8(text.size() * 3, '\0');
    int nLength = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(nLength));
    return utf8;
}

// The static that holds a message box's text, on Windows and in Wine.
constexpr int kBoxTextID = 0xFFFF;

bool ClassIs(HWND hWnd, std::wstring_view name)
{
    wchar_t text[32] = {};
    GetClassNameW(hWnd, text, 32);
    return name == text;
}

// A message box is a dialog of the system's class that is none of ours.
BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    if (!ClassIs(hWnd, L"#32770") || !IsWindowVisible(hWnd) || CDialog::FromHandle(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

HWND MessageBoxUp()
{
    HWND hBox = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&hBox));
    return hBox;
}

// The box's icon is one of the system's shared ones, told apart by handle.
BOOL CALLBACK FindIcon(HWND hWnd, LPARAM lParam)
{
    auto hIcon = reinterpret_cast<HICON>(SendMessageW(hWnd, STM_GETICON, 0, 0));
    if (!ClassIs(hWnd, L"Static") || !hIcon)
        return TRUE;
    *reinterpret_cast<HICON*>(lParam) = hIcon;
    return FALSE;
}

// The box's button that gives one of the dialogs' answers.
int ButtonIdOf(int nAnswer)
{
    const std::pair<int, int> buttons[] = {{kIdOk, IDOK}, {kIdYes, IDYES}, {kIdNo, IDNO}};
    for (const auto& [nOurs, nWindows] : buttons) {
        if (nOurs == nAnswer)
            return nWindows;
    }
    return 0;
}

UINT IconTypeOf(HWND hBox)
{
    HICON hIcon = nullptr;
    EnumChildWindows(hBox, &FindIcon, reinterpret_cast<LPARAM>(&hIcon));
    const std::pair<LPCWSTR, UINT> icons[] = {{IDI_HAND, kBoxIconError},
                                              {IDI_QUESTION, kBoxIconQuestion},
                                              {IDI_EXCLAMATION, kBoxIconExclamation},
                                              {IDI_ASTERISK, kBoxIconInformation}};
    for (const auto& [name, nType] : icons) {
        if (hIcon && hIcon == LoadIconW(nullptr, name))
            return nType;
    }
    return 0;
}

std::wstring WindowTextOf(HWND hWnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

void CModalSteps::Impl::Tick()
{
    if (bModifiersHeld)
        HoldModifiers(0);
    if (!dlg.GetSafeHwnd())
        return; // between dialogs, or a nested loop of another window
    bool bWaiting = nTicksBeforeActive >= 0 && nTicksBeforeActive < kMostTicksBeforeActive;
    if (bWaiting && GetActiveWindow() != dlg.GetSafeHwnd()) {
        ++nTicksBeforeActive;
        return;
    }
    nTicksBeforeActive = -1;
    if (std::optional<Step> step = steps.Next())
        (*step)();
}

void CModalSteps::Impl::HoldModifiers(unsigned nModifiers)
{
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = (nModifiers & kCtrl) ? 0x80 : 0;
    state[VK_SHIFT] = (nModifiers & kShift) ? 0x80 : 0;
    SetKeyboardState(state);
    bModifiersHeld = nModifiers != 0;
}

CModalSteps::CModalSteps(CDialog& dlg, std::deque<Step> steps) : m_pImpl(std::make_unique<Impl>(dlg, std::move(steps)))
{
    m_pImpl->nTimer = SetTimer(nullptr, 0, 20, &OnTick);
    g_pSteps = m_pImpl.get();
}

CModalSteps::~CModalSteps()
{
    KillTimer(nullptr, m_pImpl->nTimer);
    g_pSteps = nullptr;
    if (m_pImpl->bModifiersHeld)
        m_pImpl->HoldModifiers(0);
}

void CModalSteps::PressKey(int nID, WPARAM nVirtualKey, unsigned nModifiers)
{
    m_pImpl->dlg.GotoDlgCtrl(nID);
    EXPECT_EQ(GetFocus(), m_pImpl->Control(nID));
    m_pImpl->HoldModifiers(nModifiers);
    WPARAM nKey = VirtualKeyOf(nVirtualKey);
    PostMessageW(GetFocus(), WM_KEYDOWN, nKey, 1);
    PostMessageW(GetFocus(), WM_KEYUP, nKey, 1 | (3u << 30));
}

void CModalSteps::Type(int nID, const std::string& strUtf8)
{
    for (wchar_t ch : Wide(strUtf8))
        SendMessageW(m_pImpl->Control(nID), WM_CHAR, ch, 1);
}

void CModalSteps::Commit(int nID, const std::string& strUtf8) { Type(nID, strUtf8); }

void CModalSteps::Click(int nID) { SendMessageW(m_pImpl->Control(nID), BM_CLICK, 0, 0); }

void CModalSteps::ClickCloseBox() { SendMessageW(m_pImpl->dlg.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }

void CModalSteps::AskToClose() { PostMessageW(m_pImpl->dlg.GetSafeHwnd(), WM_CLOSE, 0, 0); }

CModalSteps::SBox CModalSteps::AnswerBox(int nButton)
{
    HWND hBox = MessageBoxUp();
    if (!hBox) {
        ADD_FAILURE() << "no message box is up";
        return {};
    }
    std::string text = Utf8(WindowTextOf(GetDlgItem(hBox, kBoxTextID)));
    std::erase(text, '\r');
    SBox box{text, Utf8(WindowTextOf(hBox)), IconTypeOf(hBox)};
    if (HWND hButton = GetDlgItem(hBox, ButtonIdOf(nButton)))
        SendMessageW(hButton, BM_CLICK, 0, 0);
    else
        ADD_FAILURE() << "the box has no button " << nButton;
    return box;
}

std::string CModalSteps::ScreenText(int nID) const
{
    std::string text = Utf8(WindowTextOf(m_pImpl->Control(nID)));
    std::erase(text, '\r');
    return text;
}

void CModalSteps::SetScreenText(int nID, const std::string& strUtf8)
{
    SetWindowTextW(m_pImpl->Control(nID), Wide(strUtf8).c_str());
}

std::string CModalSteps::ScreenTitle() const { return Utf8(WindowTextOf(m_pImpl->dlg.GetSafeHwnd())); }

int CModalSteps::LineCount(int nID) const
{
    return static_cast<int>(SendMessageW(m_pImpl->Control(nID), EM_GETLINECOUNT, 0, 0));
}

std::pair<int, int> CModalSteps::Selection(int nID) const
{
    DWORD nStart = 0, nEnd = 0;
    SendMessageW(m_pImpl->Control(nID), EM_GETSEL, reinterpret_cast<WPARAM>(&nStart),
                 reinterpret_cast<LPARAM>(&nEnd));
    return {static_cast<int>(nStart), static_cast<int>(nEnd)};
}

bool CModalSteps::ShowsTheEnd(int nID) const
{
    HWND hEdit = m_pImpl->Control(nID);
    int nLength = GetWindowTextLengthW(hEdit);
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL;
    GetScrollInfo(hEdit, SB_VERT, &bar);
    auto nPage = static_cast<int>(bar.nPage);
    bool bScrolledDown = bar.nMax >= nPage && bar.nPos + nPage > bar.nMax;
    return Selection(nID) == std::pair(nLength, nLength) && bScrolledDown;
}

bool CModalSteps::DrawnAsDefault(int nID) const
{
    return (GetWindowLongPtrW(m_pImpl->Control(nID), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool CModalSteps::IsChecked(int nID) const
{
    return SendMessageW(m_pImpl->Control(nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
