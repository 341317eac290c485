#include "client/app/ClientApp.h"

#include "resources/ClientDialogs.h"
#include "client/app/ClientDlg.h"
#include "protocol/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "platform/net/SocketLibrary.h"

bool CClientApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(SJ(kStrSocketsInitFailed));
        return false;
    }
    CClientDlg dlg;
    RunMainWindow(dlg);
    return false;
}
