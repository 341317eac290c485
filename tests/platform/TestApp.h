#pragma once
// An application object for the dialog tests: the server's name, so its
// icons and the message boxes' default caption are the server's.
#include "platform/ui/WinApp.h"

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Kovalt") {}
    bool InitInstance() override { return false; }
};
