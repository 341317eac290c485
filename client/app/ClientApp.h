#pragma once
#include "client/app/ClientDlg.h"
#include "platform/ui/WinApp.h"

// The client program: starts the socket layer and runs the main window.
class CClientApp : public CWinApp {
public:
    explicit CClientApp(CClientDlg::EStartSearch startSearch)
        : CWinApp("Mirelt"), m_startSearch(startSearch)
    {
    }
    bool InitInstance() override;

private:
    CClientDlg::EStartSearch m_startSearch;
};
