// The Service Control Manager's side of a service: the dispatcher on the
// process's first thread, the control handler it calls there, and the
// status reports. A process runs one service, so its state lives here.
#include "platform/net/ServiceManager.h"

#include "platform/net/SocketError.h"
#include "platform/net/win32/ParentConsole.h"
#include "platform/net/win32/WideText.h"

#include <windows.h>

#include <mutex>

namespace {

// Both are set before the dispatcher starts and read afterwards from its thread and the service's
// own; the service is borrowed, not owned.
std::wstring g_name;
IService* g_pService = nullptr;

class CStatusReporter : public IServiceManager {
public:
    explicit CStatusReporter(SERVICE_STATUS_HANDLE hStatus) : m_hStatus(hStatus) {}

    // The lock keeps the checkpoint and the status sent with it in step when several threads
    // report.
    void Report(EServiceState state, std::chrono::milliseconds waitHint, int nExitCode) override
    {
        const std::lock_guard lock(m_mutex);
        SERVICE_STATUS status{};
        status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
        status.dwCurrentState = SystemState(state);
        // Stop and shutdown requests are accepted only while running; in the other states the mask
        // stays 0.
        if (state == EServiceState::Running)
            status.dwControlsAccepted = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN | SERVICE_ACCEPT_PRESHUTDOWN;
        const bool bPending = state == EServiceState::StartPending || state == EServiceState::StopPending;
        // The count grows with each pending report and is not reset between phases: two start
        // reports, Running, then a stop report send 1, 2, 0, 3.
        status.dwCheckPoint = bPending ? ++m_nCheckPoint : 0;
        status.dwWaitHint = bPending ? static_cast<DWORD>(waitHint.count()) : 0;
        // The service's own code counts only beside ERROR_SERVICE_SPECIFIC_ERROR; for 0 both
        // fields stay 0, a normal exit.
        if (nExitCode != 0) {
            status.dwWin32ExitCode = ERROR_SERVICE_SPECIFIC_ERROR;
            status.dwServiceSpecificExitCode = static_cast<DWORD>(nExitCode);
        }
        SetServiceStatus(m_hStatus, &status);
    }

private:
    static DWORD SystemState(EServiceState state)
    {
        switch (state) {
        case EServiceState::StartPending:
            return SERVICE_START_PENDING;
        case EServiceState::Running:
            return SERVICE_RUNNING;
        case EServiceState::StopPending:
            return SERVICE_STOP_PENDING;
        case EServiceState::Stopped:
            break;
        }
        return SERVICE_STOPPED;
    }

    std::mutex m_mutex;
    SERVICE_STATUS_HANDLE m_hStatus;
    DWORD m_nCheckPoint = 0;
};

// Runs on the dispatcher's thread, so OnControl has to return promptly. Interrogate needs only the
// acknowledgement.
DWORD WINAPI OnServiceControl(DWORD nControl, DWORD, void*, void*)
{
    switch (nControl) {
    case SERVICE_CONTROL_STOP:
        g_pService->OnControl(EServiceControl::Stop);
        return NO_ERROR;
    case SERVICE_CONTROL_SHUTDOWN:
        g_pService->OnControl(EServiceControl::Shutdown);
        return NO_ERROR;
    case SERVICE_CONTROL_PRESHUTDOWN:
        g_pService->OnControl(EServiceControl::Preshutdown);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// Runs on a thread the dispatcher makes. The reporter lives on this stack, so the service may not
// use it once Run has returned.
void WINAPI ServiceMain(DWORD, LPWSTR*)
{
    const SERVICE_STATUS_HANDLE hStatus = RegisterServiceCtrlHandlerExW(g_name.c_str(), OnServiceControl, nullptr);
    if (!hStatus)
        return;
    CStatusReporter reporter(hStatus);
    g_pService->Run(reporter);
}

} // namespace

// Blocks the calling thread until the service has stopped, then returns true; false means that the
// dispatcher could not connect, with the reason in strError.
bool RunUnderServiceManager(const std::string& strName, IService& service, std::string& strError)
{
    g_name = WideFromCp932(strName);
    g_pService = &service;
    // The null entry ends the table.
    SERVICE_TABLE_ENTRYW table[] = {{g_name.data(), ServiceMain}, {nullptr, nullptr}};
    if (StartServiceCtrlDispatcherW(table))
        return true;
    // Read at once, as the calls made while attaching the console may overwrite it.
    const DWORD nError = GetLastError();
    // Started from a console by mistake: the caller's answer goes there.
    AttachParentConsole();
    strError = nError == ERROR_FAILED_SERVICE_CONTROLLER_CONNECT
                   ? "not started by the service manager: it starts the service " + strName + " (sc start " +
                         strName + "); from a console, use --headless"
                   : GetSocketErrorText(static_cast<int>(nError));
    return false;
}
