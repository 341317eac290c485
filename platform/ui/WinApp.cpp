#include "platform/ui/WinApp.h"

#include "platform/ui/ApplicationSetUp.h"

#include <QApplication>
#include <QFile>
#include <stdexcept>

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(std::string strAppName) : m_strAppName(std::move(strAppName))
{
    if (g_pApp)
        throw std::logic_error("a program has one application object");
    g_pApp = this;
}

CWinApp::~CWinApp() { g_pApp = nullptr; }

HICON CWinApp::LoadIcon(int nID) const
{
    QString path = QStringLiteral(":/%1/icon%2.png").arg(QString::fromStdString(m_strAppName)).arg(nID);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

CWinApp* AfxGetApp() { return g_pApp; }

void CWinApp::RunMainWindow(CDialog& dlg)
{
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
}

CDialog* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

std::string AfxGetAppName()
{
    return g_pApp ? g_pApp->GetAppName() : QCoreApplication::applicationName().toStdString();
}

void AfxPostQuitMessage(int nExitCode)
{
    if (g_pApp)
        g_pApp->m_nExitCode = nExitCode;
    QMetaObject::invokeMethod(qApp, [] { CDialog::EndAllForQuit(); }, Qt::QueuedConnection);
}

int AfxWinMain(CWinApp& app, int argc, char** argv)
{
    QApplication qapp(argc, argv);
    qapp.setApplicationName(QString::fromStdString(app.GetAppName()));
    SetUpApplication(qapp);
    qapp.setWindowIcon(app.LoadIcon(128));
    app.InitInstance();
    return app.GetExitCode();
}
