#pragma once
// The server program as a window: the socket check, then the server window.
#include "platform/ui/WinApp.h"

class CServerApp : public CWinApp {
public:
    CServerApp() : CWinApp("Kovalt") {}
    bool InitInstance() override;
};
