#pragma once
#include "client/app/ClientDlg.h"
#include "platform/ui/WinApp.h"

// The client program: starts the socket layer and runs the main window.
class CClientApp : public CWinApp {
public:
    explicit CClientApp(CClientDlg::ELanSearch lanSearch, SEncryptionOptions encryption = {})
        : CWinApp("Mirelt"), m_lanSearch(lanSearch), m_encryption(encryption)
    {
    }
    bool InitInstance() override;

private:
    CClientDlg::ELanSearch m_lanSearch;
    SEncryptionOptions m_encryption;
};
