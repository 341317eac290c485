// The windowless loop on Windows: the thread's loop window, stopped by
// Ctrl+C, Ctrl+Break, the console's close, logoff and shutdown. Windows
// calls the console handler on a thread of its own and ends the process
// when the handler returns from a close, so the handler waits there until
// the loop has run onStop.
#include "platform/net/RunLoop.h"

#include "platform/net/win32/LoopTargets.h"
#include "platform/net/win32/LoopWindow.h"
#include "platform/net/win32/ParentConsole.h"

#include <windows.h>

#include <atomic>
#include <system_error>

namespace {

// Set while RunUntilStopped runs; read by the handler's thread.
std::atomic<HWND> g_hLoopWindow{nullptr};
std::atomic<win32loop::TargetId> g_stopTarget{0};
HANDLE g_hStopped = nullptr;

BOOL WINAPI OnConsoleControl(DWORD nEvent)
{
    const HWND hWnd = g_hLoopWindow.load();
    if (!hWnd)
        return FALSE;
    win32loop::Wake(hWnd, g_stopTarget.load());
    const bool bEnding = nEvent == CTRL_CLOSE_EVENT || nEvent == CTRL_LOGOFF_EVENT || nEvent == CTRL_SHUTDOWN_EVENT;
    if (bEnding)
        WaitForSingleObject(g_hStopped, INFINITE);
    return TRUE;
}

} // namespace

struct CRunLoop::Impl {};

CRunLoop::CRunLoop(int, char**) : m_pImpl(std::make_unique<Impl>()) { AttachParentConsole(); }

CRunLoop::~CRunLoop() = default;

int CRunLoop::RunUntilStopped(std::function<void()> onStop)
{
    bool bStop = false;
    const win32loop::TargetId id = win32loop::AddTarget([&bStop] { bStop = true; });
    g_hStopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_stopTarget = id;
    g_hLoopWindow = win32loop::Window();
    if (!g_hStopped || !SetConsoleCtrlHandler(OnConsoleControl, TRUE))
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "SetConsoleCtrlHandler");
    win32loop::PumpUntil(bStop);
    onStop();
    g_hLoopWindow = nullptr;
    SetEvent(g_hStopped);
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    win32loop::RemoveTarget(id);
    return 0;
}
