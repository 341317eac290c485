/*
 * Checks that sockets can start, then runs the server window modally for the program's whole life.
 */
#include "ServerApp.h"

#include "Cp932.h"
#include "MessageBox.h"
#include "ServerDialogs.h"
#include "ServerDlg.h"
#include "SocketLibrary.h"

bool CServerApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(SJ(ServerString(IDS_SOCKETS_INIT_FAILED)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CServerDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog is a local, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    // False also after success: no message loop is wanted once the window has closed.
    return false;
}
