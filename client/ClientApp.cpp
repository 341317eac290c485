/*
 * Runs the main dialog modally once sockets are up, and returns false either way, as no window
 * outlives the dialog.
 */
#include "ClientApp.h"

#include "ClientDialogs.h"
#include "ClientDlg.h"
#include "Cp932.h"
#include "MessageBox.h"
#include "SocketLibrary.h"

bool CClientApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(SJ(kStrSocketsInitFailed));
        return false;
    }
    CClientDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
