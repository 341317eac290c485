// CWinApp on Qt: icons from the compiled-in resources, the quit message on
// the event loop, and the QApplication the program runs in.
#include "platform/ui/WinApp.h"

#include "platform/ui/qt/ApplicationSetUp.h"
#include "platform/ui/qt/IconHandle.h"

#include <QApplication>

HICON CWinApp::LoadIcon(int nID) const
{
    return LoadIconFile(QStringLiteral(":/%1/icon%2.png").arg(QString::fromStdString(m_strAppName)).arg(nID));
}

void AfxPostQuitMessage(int nExitCode)
{
    if (AfxGetApp())
        AfxGetApp()->m_nExitCode = nExitCode;
    QMetaObject::invokeMethod(qApp, [] { CDialog::EndAllForQuit(); }, Qt::QueuedConnection);
}

int AfxWinMain(CWinApp& app, int argc, char** argv)
{
    QApplication qapp(argc, argv);
    qapp.setApplicationName(QString::fromStdString(app.GetAppName()));
    SetUpApplication(qapp);
    qapp.setWindowIcon(IconOf(app.LoadIcon(128)));
    app.InitInstance();
    return app.GetExitCode();
}
