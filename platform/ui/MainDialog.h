#pragma once
// A program's main window and the frame both programs give it: the
// program's icon, an about item at the end of the system menu that runs the
// program's about box, and Esc swallowed, since the main window ending is
// the program ending.
//
//   CServerDlg::CServerDlg(...)
//       : CMainDialog(kServerDlg, {IDR_MAINFRAME, IDM_ABOUTBOX,
//                                  SJ(ServerString(IDS_ABOUTBOX)), RunAboutBox<CAboutDlg>}) {}
//
// A derived OnInitDialog calls CMainDialog::OnInitDialog first; a derived
// OnSysCommand hands on what it does not handle to CMainDialog's.
#include "platform/ui/Dialog.h"

#include <string>

/// What the main window shows of its program.
struct SProgramFrame {
    /// The program's icon, as CWinApp::LoadIcon finds it.
    int nIconID;
    /// The about item's system command.
    UINT nAboutCommand;
    /// The item's CP932 text; empty: no item.
    std::string strAboutItem;
    /// Runs the about box modally, owned by the main window.
    void (*runAboutBox)(CDialog* pParent);
};

/// A runAboutBox for an about box of class TAboutDlg, made for each run.
template <class TAboutDlg>
void RunAboutBox(CDialog* pParent)
{
    TAboutDlg dlgAbout(pParent);
    dlgAbout.DoModal();
}

class CMainDialog : public CDialog {
protected:
    CMainDialog(const SDialogTemplate& tmpl, SProgramFrame frame, CDialog* pParent = nullptr);

    /// Adds the about item and sets the icon.
    bool OnInitDialog() override;
    /// Runs the about box for the about command (whatever its low four
    /// bits), and hands every other command to CDialog.
    void OnSysCommand(UINT nID, LPARAM lParam) override;

private:
    void AddAboutItem();

    SProgramFrame m_frame;
    HICON m_hIcon;
};
