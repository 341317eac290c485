// The Win32 side of CDialog: the window built in memory from the template,
// owned and modal by a loop of its own, and its controls handed to CDialog.
#include "platform/ui/Dialog.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/win32/ControlText.h"
#include "platform/ui/win32/DialogFont.h"
#include "platform/ui/win32/DialogImpl.h"
#include "platform/ui/win32/EditChanges.h"
#include "platform/ui/win32/ListTabStops.h"
#include "platform/ui/win32/ModalLoop.h"
#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/TemplateBuilder.h"

#include <map>
#include <stdexcept>

namespace {

// Every dialog window that runs, so that a message finds its dialog.
std::map<HWND, CDialog*>& Registered()
{
    static std::map<HWND, CDialog*> registered;
    return registered;
}

// A dialog without a parent belongs to the main window, as in MFC.
HWND OwnerWindow(const CDialog* pParent, const CDialog* pSelf)
{
    if (pParent && pParent->GetSafeHwnd())
        return pParent->GetSafeHwnd();
    CDialog* pMain = AfxGetMainWnd();
    return pMain && pMain != pSelf ? pMain->GetSafeHwnd() : nullptr;
}

} // namespace

void CDialog::ImplDeleter::operator()(Impl* pImpl) const { delete pImpl; }

void CDialog::SetWindowText(const std::string& strText) { SetWindowTextW(GetSafeWindow(), ToScreen(strText).c_str()); }

std::string CDialog::GetWindowText() const { return FromScreen(WindowText(GetSafeWindow())); }

void CDialog::SetIcon(HICON hIcon, bool bBigIcon)
{
    SendMessageW(GetSafeWindow(), WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

HWND CDialog::GetSafeHwnd() const { return m_pImpl ? m_pImpl->hWnd : nullptr; }

CDialog* CDialog::FromHandle(HWND hWnd)
{
    auto it = Registered().find(hWnd);
    return it != Registered().end() ? it->second : nullptr;
}

CDialog* CDialog::Impl::Holding(HWND hWnd) { return hWnd ? FromHandle(GetAncestor(hWnd, GA_ROOT)) : nullptr; }

void CDialog::CreateWindowAndControls()
{
    m_pImpl.reset(new Impl(*this));
    Impl& impl = *m_pImpl;
    impl.hOwner = OwnerWindow(m_pParent, this);
    const std::wstring face = DialogFace(m_template.font);
    impl.windowTemplate = BuildDialogTemplate(m_template, face);
    auto* pTemplate = reinterpret_cast<LPCDLGTEMPLATEW>(impl.windowTemplate.data());
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr), pTemplate, impl.hOwner, &Impl::DialogProc,
                               reinterpret_cast<LPARAM>(&impl));
    if (!impl.hWnd) {
        m_pImpl.reset();
        throw std::runtime_error("dialog " + std::to_string(m_template.nID) + " could not be created");
    }
    Registered()[impl.hWnd] = this;
    impl.UseTextFont(face);
    impl.CollectControls();
}

void CDialog::RunModalLoop()
{
    Impl& impl = *m_pImpl;
    impl.FillSystemMenu();
    if (impl.hOwner && IsWindowEnabled(impl.hOwner)) {
        EnableWindow(impl.hOwner, FALSE);
        impl.bOwnerDisabled = true;
    }
    HWND hFocus = GetFocus();
    ShowWindow(impl.hWnd, SW_SHOW);
    SetForegroundWindow(impl.hWnd);
    // Showing activates the window, and the dialog manager then puts the
    // focus where it last knew it: the control OnInitDialog chose wins.
    if (hFocus && IsChild(impl.hWnd, hFocus))
        SendMessageW(impl.hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFocus), TRUE);
    impl.bLoopRunning = true;
    RunModalMessageLoop(m_bEnded);
    impl.bLoopRunning = false;
}

void CDialog::QuitModalLoop()
{
    // Wakes the loop should it wait for a message, so it sees the end.
    if (m_pImpl && m_pImpl->bLoopRunning)
        PostMessageW(m_pImpl->hWnd, WM_NULL, 0, 0);
}

void CDialog::DestroyWindow()
{
    std::unique_ptr<Impl, ImplDeleter> pImpl = std::move(m_pImpl);
    m_controls.Clear();
    // The owner first, so that it is the window activated once this goes.
    if (pImpl->bOwnerDisabled)
        EnableWindow(pImpl->hOwner, TRUE);
    Registered().erase(pImpl->hWnd);
    ForgetEdits(pImpl->hWnd);
    ForgetListTabStops(pImpl->hWnd);
    SetWindowLongPtrW(pImpl->hWnd, DWLP_USER, 0); // its last messages find no dialog
    ::DestroyWindow(pImpl->hWnd);
}

// Windows' dialog manager draws the frame on the default button (and on a
// focused push button by itself).
void CDialog::ShowDefaultFrame()
{
    if (m_pImpl && m_pImpl->hWnd)
        SendMessageW(m_pImpl->hWnd, DM_SETDEFID, static_cast<WPARAM>(GetDefID()), 0);
}

void CDialog::Impl::CollectControls()
{
    for (const SControlRow& row : dlg.m_template.rows) {
        HWND hControl = row.nID == IDC_STATIC ? nullptr : ::GetDlgItem(hWnd, row.nID);
        dlg.m_controls.Add(row.nID, hControl);
        // Edits hold any length until LimitText says otherwise (multi-line
        // ones stop at 32 K characters by default: a long chat would).
        if (row.kind == ECtlKind::Edit && hControl)
            SendMessageW(hControl, EM_SETLIMITTEXT, 0, 0);
    }
    SendGroupBoxesBack();
}

void CDialog::Impl::UseTextFont(const std::wstring& face)
{
    textFace = face;
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        KeepFontOnDpiChange(hChild);
    SetTextFont(DpiOf(hWnd));
}

// The controls only: the dialog manager frees what is set on the dialog
// itself, and keeps its own font as the layout's.
void CDialog::Impl::SetTextFont(int nDpi)
{
    HFONT hFont = CreateTextFont(textFace, dlg.m_template.nPointSize, nDpi);
    if (!hFont)
        return; // the font in use stays
    const BOOL bRedraw = IsWindowVisible(hWnd);
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        SendMessageW(hChild, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
    ReapplyListTabStops(hWnd);
    if (hTextFont)
        DeleteObject(hTextFont);
    hTextFont = hFont;
}

// Frames are drawn behind the controls they frame, whatever their row.
void CDialog::Impl::SendGroupBoxesBack()
{
    std::vector<HWND> groupBoxes;
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        if (IsClass(hChild, L"Button") && (GetWindowLongPtrW(hChild, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            groupBoxes.push_back(hChild);
    }
    for (HWND hGroupBox : groupBoxes)
        SetWindowPos(hGroupBox, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
