// The application object's part every backend shares; the window system's
// part (icons, the quit message, the start) is the backend's.
#include "platform/ui/WinApp.h"

#include <stdexcept>

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(std::string strAppName) : m_strAppName(std::move(strAppName))
{
    if (g_pApp)
        throw std::logic_error("a program has one application object");
    g_pApp = this;
    SetAppName(m_strAppName);
}

CWinApp::~CWinApp()
{
    SetAppName(std::nullopt);
    g_pApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }

void CWinApp::RunMainWindow(CDialog& dlg)
{
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
}

CDialog* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }
