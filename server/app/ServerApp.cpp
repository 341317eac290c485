/*
 * Checks the sockets, reads the user's settings once and runs the server window with them; a
 * changed setting therefore takes effect at the next start.
 */
#include "server/app/ServerApp.h"

#include "platform/net/SocketLibrary.h"
#include "platform/net/UserSettings.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Cp932.h"
#include "resources/ServerDialogs.h"
#include "server/app/WindowSettings.h"
#include "server/app/ServerDlg.h"

bool CServerApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(SJ(ServerString(IDS_SOCKETS_INIT_FAILED)), kBoxOk | kBoxIconExclamation);
        return false;
    }
    const SWindowSettings settings = ReadWindowSettings(CUserSettings("Kovalt"));
    // The account folder is the working directory, so that must be settled before this point. The
    // empty braces keep the default hash cost.
    CServerDlg dlg(".", CChatServer::kAcceptPause, CChatServer::kFollowUpPause, {}, settings.limits,
                   settings.bRequireEncryption);
    RunMainWindow(dlg);
    return false;
}
