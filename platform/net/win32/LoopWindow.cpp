#include "platform/net/win32/LoopWindow.h"

#include "platform/net/win32/LoopTargets.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace win32loop {

namespace {

constexpr const wchar_t* kClassName = L"LanChatLoopWindow";

// Process-wide, so that a wake posted to a thread whose target is gone can
// never meet a new target that took the same id.
std::atomic<TargetId> g_nextId{1};

struct SThreadLoop {
    HWND hWnd = nullptr;
    std::map<TargetId, std::function<void()>> targets;
    std::map<UINT_PTR, std::function<void()>> sockets;
    std::vector<std::pair<FilterId, MessageFilter>> filters;
    FilterId nextFilter = 1;
    void (*beforeWaiting)() = nullptr;

    ~SThreadLoop()
    {
        if (hWnd)
            DestroyWindow(hWnd);
    }
};

thread_local std::unique_ptr<SThreadLoop> t_pLoop;

SThreadLoop& Loop();

// Copied before the call: a target may remove itself, or the socket's
// handler close its socket, while it runs.
void CallFrom(const std::map<UINT_PTR, std::function<void()>>& calls, UINT_PTR key)
{
    auto it = calls.find(key);
    if (it == calls.end())
        return;
    std::function<void()> call = it->second;
    call();
}

LRESULT CALLBACK LoopWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case kSocketMessage:
        CallFrom(Loop().sockets, wParam);
        return 0;
    case kWakeMessage:
    case WM_TIMER:
        CallFrom(Loop().targets, wParam);
        return 0;
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

void RegisterLoopClass()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = LoopWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        if (!RegisterClassExW(&wc))
            throw std::runtime_error("RegisterClassExW failed");
    });
}

SThreadLoop& Loop()
{
    if (!t_pLoop) {
        RegisterLoopClass();
        auto pLoop = std::make_unique<SThreadLoop>();
        pLoop->hWnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        if (!pLoop->hWnd)
            throw std::runtime_error("CreateWindowExW failed");
        t_pLoop = std::move(pLoop);
    }
    return *t_pLoop;
}

bool Filtered(MSG& msg)
{
    // A copy: a filter may remove itself or add another.
    const auto filters = Loop().filters;
    for (const auto& [id, filter] : filters) {
        if (filter(msg))
            return true;
    }
    return false;
}

// One message taken from the queue; false for WM_QUIT, which is posted again.
bool Handle(MSG& msg)
{
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    if (!Filtered(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void RunBeforeWaiting()
{
    if (void (*fn)() = Loop().beforeWaiting)
        fn();
}

// MWMO_INPUTAVAILABLE: also returns for messages that came before the wait
// began and that an earlier peek saw but left.
void WaitForMessages(DWORD ms)
{
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

} // namespace

HWND Window() { return Loop().hWnd; }

void* ThisThreadWindow() { return Window(); }

TargetId AddTarget(std::function<void()> target)
{
    const TargetId id = g_nextId++;
    Loop().targets.emplace(id, std::move(target));
    return id;
}

void RemoveTarget(TargetId id) { Loop().targets.erase(id); }

void Wake(void* hWindow, TargetId id) { PostMessageW(static_cast<HWND>(hWindow), kWakeMessage, id, 0); }

void AddSocket(UINT_PTR socket, std::function<void()> onMessage)
{
    Loop().sockets[socket] = std::move(onMessage);
}

void RemoveSocket(UINT_PTR socket) { Loop().sockets.erase(socket); }

FilterId AddMessageFilter(MessageFilter filter)
{
    SThreadLoop& loop = Loop();
    loop.filters.emplace_back(loop.nextFilter, std::move(filter));
    return loop.nextFilter++;
}

void RemoveMessageFilter(FilterId id)
{
    std::erase_if(Loop().filters, [id](const auto& entry) { return entry.first == id; });
}

void SetBeforeWaiting(void (*fn)()) { Loop().beforeWaiting = fn; }

bool PumpUntil(const bool& bDone)
{
    MSG msg;
    while (!bDone) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            RunBeforeWaiting();
            if (!bDone)
                WaitForMessages(INFINITE);
            continue;
        }
        if (!Handle(msg))
            return false;
    }
    return true;
}

void PumpFor(DWORD ms)
{
    MSG msg;
    bool bHandled = false;
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!Handle(msg))
                return;
            bHandled = true;
            continue;
        }
        RunBeforeWaiting();
        if (bHandled || ms == 0)
            return;
        WaitForMessages(ms);
        bHandled = true;
    }
}

} // namespace win32loop
