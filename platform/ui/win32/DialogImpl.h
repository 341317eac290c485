#pragma once
// The Win32 side of a running CDialog: its window, its controls by ID, and
// the paths from the window's messages and keys into CDialog.
#include "platform/ui/Dialog.h"
#include "platform/ui/win32/Windows.h"

#include <string>
#include <vector>

struct CDialog::Impl {
    explicit Impl(CDialog& dialog) : dlg(dialog) {}
    ~Impl()
    {
        if (hTextFont)
            DeleteObject(hTextFont);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    /// The running dialog whose window is hWnd or holds it; null if none.
    static CDialog* Holding(HWND hWnd);
    /// Our keys for the dialog a message is for (CDialog::HandleKey), then
    /// IsDialogMessageW; true when the message is done with.
    static bool FilterMessage(MSG& msg);
    /// The program was told to quit: every running dialog ends with -1.
    static void EndAllForQuit() { CDialog::EndAllForQuit(); }

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    bool OnMessage(UINT nMsg, WPARAM wParam, LPARAM lParam);
    void OnCommand(int nID, UINT nCode, HWND hControl);
    bool OnSysCommand(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(LPARAM lParam);
    bool FilterKey(const MSG& msg);
    void FillSystemMenu();
    bool IsSystemMenuItem(UINT nCommand) const;
    void CollectControls();
    void SendGroupBoxesBack();
    void UseTextFont(const std::wstring& face);
    void SetTextFont(int nDpi);

    CDialog& dlg;
    HWND hWnd = nullptr;
    HWND hOwner = nullptr;
    bool bOwnerDisabled = false;
    bool bLoopRunning = false;
    std::vector<WORD> windowTemplate;
    // The controls' font; the window is laid out in a larger one.
    std::wstring textFace;
    HFONT hTextFont = nullptr;
};
