// CWinApp on Win32: icons from the program's resources, the quit message
// on the thread's queue, and the common controls the dialogs are drawn with.
#include "platform/ui/WinApp.h"

#include "platform/ui/win32/Windows.h"

HICON CWinApp::LoadIcon(int nID) const
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID), IMAGE_ICON, 0, 0,
                                         LR_DEFAULTSIZE | LR_SHARED));
}

void AfxPostQuitMessage(int nExitCode)
{
    if (AfxGetApp())
        AfxGetApp()->m_nExitCode = nExitCode;
    PostQuitMessage(nExitCode);
}

int AfxWinMain(CWinApp& app, int, char**)
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    app.InitInstance();
    return app.GetExitCode();
}
