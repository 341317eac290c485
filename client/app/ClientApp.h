#pragma once
#include "platform/ui/WinApp.h"

// The client program: starts the socket layer and runs the main window.
class CClientApp : public CWinApp {
public:
    CClientApp() : CWinApp("Mirelt") {}
    bool InitInstance() override;
};
