#pragma once
// The application object: the program's name, its icons, its main window
// and its exit code.
//
//   class CServerApp : public CWinApp {
//   public:
//       CServerApp() : CWinApp("Kovalt") {}
//       bool InitInstance() override;   // runs the main dialog modally
//   };
//   int main(int argc, char** argv) { CServerApp app; return AfxWinMain(app, argc, argv); }
#include "platform/ui/AppName.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Handles.h"

#include <string>

class CWinApp {
public:
    /// strAppName is the program's name (ASCII): caption of its message
    /// boxes and the folder of its icons in the resources.
    explicit CWinApp(std::string strAppName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// Starts the program; whatever it returns, the program then ends.
    virtual bool InitInstance() = 0;

    /// Icon nID of this program, from the program's resources; null if absent.
    HICON LoadIcon(int nID) const;
    const std::string& GetAppName() const { return m_strAppName; }
    int GetExitCode() const { return m_nExitCode; }

    /// The main window, set by InitInstance while it runs it.
    CDialog* m_pMainWnd = nullptr;

protected:
    /// Runs dlg modally as the main window, for as long as the program runs.
    void RunMainWindow(CDialog& dlg);

private:
    friend void AfxPostQuitMessage(int);
    std::string m_strAppName;
    int m_nExitCode = 0;
};

/// The one application object, or null before it is made.
CWinApp* AfxGetApp();
/// The application's main window, or null.
CDialog* AfxGetMainWnd();
/// Ends every running modal dialog (their DoModal returns -1 after
/// OnDestroy) once the current handler returns, and makes nExitCode the
/// program's exit code.
void AfxPostQuitMessage(int nExitCode);

/// Sets up the window system for the program (its look, font and
/// language), runs InitInstance and returns the exit code.
int AfxWinMain(CWinApp& app, int argc, char** argv);
