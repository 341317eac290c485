#include "server/app/ServerApp.h"

#include "protocol/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/ServerDialogs.h"
#include "server/app/ServerDlg.h"
#include "platform/net/SocketLibrary.h"

bool CServerApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(SJ(ServerString(IDS_SOCKETS_INIT_FAILED)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CServerDlg dlg;
    RunMainWindow(dlg);
    return false;
}
