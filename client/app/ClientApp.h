#pragma once
#include "client/app/ClientDlg.h"
#include "platform/ui/WinApp.h"

// The client program: starts the socket layer and runs the main window.
class CClientApp : public CWinApp {
public:
    explicit CClientApp(CClientDlg::ELanSearch lanSearch)
        : CWinApp("Mirelt"), m_lanSearch(lanSearch)
    {
    }
    bool InitInstance() override;

private:
    CClientDlg::ELanSearch m_lanSearch;
};
