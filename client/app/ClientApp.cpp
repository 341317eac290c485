/*
 * Brings the socket layer up before the main window exists, since the window creates its sockets;
 * on failure only an error box appears.
 */
#include "client/app/ClientApp.h"

#include "client/app/ClientDlg.h"
#include "platform/net/SocketLibrary.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Cp932.h"
#include "resources/ClientDialogs.h"

bool CClientApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(SJ(kStrSocketsInitFailed));
        return false;
    }
    CClientDlg dlg(nullptr, m_lanSearch, m_encryption);
    RunMainWindow(dlg);
    return false;
}
