#include "platform/net/win32/LoopWindow.h"

#include "platform/net/detail/LoopEnd.h"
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
// Every event a socket can signal, selected once for the socket's life.
constexpr long kSocketEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
// How often the loop window's timer polls the sockets for a modal loop of
// the system's own; the loop itself does not wait for it.
constexpr UINT kServiceMs = 15;
// Messages taken in one pass before the sockets get their turn.
constexpr int kMessagesPerPass = 64;

struct SSocket {
    UINT_PTR socket;
    std::function<void(short)> onReady;
    short nEvents = 0;
    // The last poll found it not writable while a write was wanted.
    bool bWriteBlocked = false;
};

// Process-wide, so that a wake posted to a thread whose target is gone can
// never meet a new target that took the same id.
std::atomic<TargetId> g_nextId{1};

struct SThreadLoop {
    HWND hWnd = nullptr;
    std::map<TargetId, std::function<void()>> targets;
    std::map<SocketId, SSocket> sockets;
    HANDLE hSocketEvent = nullptr;
    TargetId serviceId = 0;
    // An interest was added since the last poll: no wait before the next.
    bool bInterestAdded = false;
    std::vector<std::pair<FilterId, MessageFilter>> filters;
    FilterId nextFilter = 1;
    void (*beforeWaiting)() = nullptr;
    loop::CLoopEnd atEnd;

    ~SThreadLoop()
    {
        atEnd.RunAll();
        if (hWnd)
            DestroyWindow(hWnd);
        if (hSocketEvent)
            CloseHandle(hSocketEvent);
    }
};

// A plain pointer: MinGW's emulated thread-local storage frees a thread's
// variables before the destructors of those that have one run. The loop
// goes from a fiber-local slot's callback at the thread's end instead.
thread_local SThreadLoop* t_pLoop = nullptr;

// Gone while the loop ends: what its parts remove on their way finds
// nothing, and no new loop is made for it.
void WINAPI EndThreadLoop(void* pLoop)
{
    t_pLoop = nullptr;
    delete static_cast<SThreadLoop*>(pLoop);
}

DWORD LoopEndSlot()
{
    static const DWORD nSlot = FlsAlloc(EndThreadLoop);
    if (nSlot == FLS_OUT_OF_INDEXES)
        throw std::runtime_error("FlsAlloc failed");
    return nSlot;
}

SThreadLoop& Loop();
void ServiceSockets();

// Copied before the call: a target may remove itself while it runs.
void CallTarget(TargetId id)
{
    const auto& targets = Loop().targets;
    auto it = targets.find(id);
    if (it == targets.end())
        return;
    std::function<void()> call = it->second;
    call();
}

LRESULT CALLBACK LoopWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case kWakeMessage:
    case WM_TIMER:
        CallTarget(wParam);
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
        pLoop->hSocketEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!pLoop->hSocketEvent)
            throw std::runtime_error("CreateEventW failed");
        FlsSetValue(LoopEndSlot(), pLoop.get());
        t_pLoop = pLoop.release();
        t_pLoop->serviceId = AddTarget(ServiceSockets);
    }
    return *t_pLoop;
}

// One WSAPoll over every socket with an interest, each ready one's handler
// called with what it is ready for; true when one was. A handler may add or
// remove sockets, or poll again from a nested loop: each is looked up anew.
bool PollSockets()
{
    SThreadLoop& loop = Loop();
    loop.bInterestAdded = false;
    std::vector<WSAPOLLFD> fds;
    std::vector<SocketId> ids;
    for (const auto& [id, s] : loop.sockets) {
        if (s.nEvents) {
            fds.push_back({static_cast<SOCKET>(s.socket), s.nEvents, 0});
            ids.push_back(id);
        }
    }
    if (fds.empty() || WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), 0) == SOCKET_ERROR)
        return false;
    bool bReady = false;
    for (std::size_t k = 0; k < fds.size(); ++k) {
        auto it = loop.sockets.find(ids[k]);
        if (it == loop.sockets.end())
            continue;
        const short nRevents = fds[k].revents;
        it->second.bWriteBlocked = (fds[k].events & POLLWRNORM) && !(nRevents & (POLLWRNORM | POLLERR | POLLHUP));
        if (!(nRevents & (POLLRDNORM | POLLWRNORM | POLLERR | POLLHUP)))
            continue;
        bReady = true;
        const std::function<void(short)> onReady = it->second.onReady;
        onReady(nRevents);
    }
    return bReady;
}

// WSAPoll before Windows 10 version 2004 reports no failed connect, where
// select shows it among the exceptions.
bool ConnectFailed(UINT_PTR socket)
{
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(static_cast<SOCKET>(socket), &failed);
    timeval now{0, 0};
    return select(0, nullptr, nullptr, &failed, &now) == 1;
}

// Before the loop sleeps, each socket the last poll found waiting to write.
// A send that went in part re-enables no FD_WRITE, so it is selected again,
// which records the event once there is room; a failed connect is reported
// at once. True when a handler ran.
bool ServeBlockedWriters()
{
    SThreadLoop& loop = Loop();
    std::vector<SocketId> failed;
    for (auto& [id, s] : loop.sockets) {
        if (!s.bWriteBlocked)
            continue;
        s.bWriteBlocked = false;
        WSAEventSelect(static_cast<SOCKET>(s.socket), loop.hSocketEvent, kSocketEvents);
        if (ConnectFailed(s.socket))
            failed.push_back(id);
    }
    for (SocketId id : failed) {
        auto it = loop.sockets.find(id);
        if (it == loop.sockets.end())
            continue;
        const std::function<void(short)> onReady = it->second.onReady;
        onReady(POLLERR);
    }
    return !failed.empty();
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
    // The service timer is for modal loops of the system's own: this loop
    // polls the sockets in every pass anyway.
    SThreadLoop& loop = Loop();
    if (msg.message == WM_TIMER && msg.hwnd == loop.hWnd && msg.wParam == loop.serviceId)
        return true;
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

void ServiceSockets()
{
    PollSockets();
    RunBeforeWaiting();
}

enum class EPass { Idle, Messages, Sockets, Quit };

// The messages queued now, up to a share, then the sockets.
EPass Pass(const bool& bDone)
{
    MSG msg;
    int nMessages = 0;
    while (nMessages < kMessagesPerPass && !bDone && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!Handle(msg))
            return EPass::Quit;
        ++nMessages;
    }
    if (bDone)
        return nMessages > 0 ? EPass::Messages : EPass::Idle;
    const bool bSockets = PollSockets();
    return nMessages > 0 ? EPass::Messages : bSockets ? EPass::Sockets : EPass::Idle;
}

// Sleeps until a message comes, a socket's event is set or ms pass. The
// event is reset once it has woken the loop: readiness that came before is
// found by the poll that follows, what comes after sets it again.
// MWMO_INPUTAVAILABLE: also returns for messages that came before the wait
// began and that an earlier peek saw but left.
void Wait(DWORD ms)
{
    SThreadLoop& loop = Loop();
    if (loop.bInterestAdded || ServeBlockedWriters())
        return;
    const DWORD n = MsgWaitForMultipleObjectsEx(1, &loop.hSocketEvent, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (n == WAIT_OBJECT_0)
        ResetEvent(loop.hSocketEvent);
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

void RemoveTarget(TargetId id)
{
    if (t_pLoop)
        t_pLoop->targets.erase(id);
}

void AtLoopEnd(std::function<void()> fn) { Loop().atEnd.Add(std::move(fn)); }

void Wake(void* hWindow, TargetId id) { PostMessageW(static_cast<HWND>(hWindow), kWakeMessage, id, 0); }

SocketId AddSocket(UINT_PTR socket, std::function<void(short)> onReady)
{
    SThreadLoop& loop = Loop();
    const SocketId id = g_nextId++;
    WSAEventSelect(static_cast<SOCKET>(socket), loop.hSocketEvent, kSocketEvents);
    if (loop.sockets.empty())
        SetTimer(loop.hWnd, loop.serviceId, kServiceMs, nullptr);
    loop.sockets.emplace(id, SSocket{socket, std::move(onReady)});
    return id;
}

void SetSocketEvents(SocketId id, short nEvents)
{
    SThreadLoop& loop = Loop();
    SSocket& s = loop.sockets.at(id);
    loop.bInterestAdded = loop.bInterestAdded || (nEvents & ~s.nEvents) != 0;
    s.nEvents = nEvents;
    s.bWriteBlocked = s.bWriteBlocked && (nEvents & POLLWRNORM);
}

void RemoveSocket(SocketId id)
{
    if (!t_pLoop)
        return;
    SThreadLoop& loop = *t_pLoop;
    auto it = loop.sockets.find(id);
    if (it == loop.sockets.end())
        return;
    WSAEventSelect(static_cast<SOCKET>(it->second.socket), nullptr, 0);
    loop.sockets.erase(it);
    if (loop.sockets.empty())
        KillTimer(loop.hWnd, loop.serviceId);
}

FilterId AddMessageFilter(MessageFilter filter)
{
    SThreadLoop& loop = Loop();
    loop.filters.emplace_back(loop.nextFilter, std::move(filter));
    return loop.nextFilter++;
}

void RemoveMessageFilter(FilterId id)
{
    if (t_pLoop)
        std::erase_if(t_pLoop->filters, [id](const auto& entry) { return entry.first == id; });
}

void SetBeforeWaiting(void (*fn)()) { Loop().beforeWaiting = fn; }

bool PumpUntil(const bool& bDone)
{
    while (!bDone) {
        const EPass pass = Pass(bDone);
        if (pass == EPass::Quit)
            return false;
        RunBeforeWaiting();
        if (pass == EPass::Idle && !bDone)
            Wait(INFINITE);
    }
    return true;
}

// Passes while messages come, the sockets polled in each; a socket that
// stays ready keeps no caller here.
void PumpFor(DWORD ms)
{
    const bool bNever = false;
    bool bHandled = false;
    for (;;) {
        EPass pass = EPass::Idle;
        do {
            pass = Pass(bNever);
            if (pass == EPass::Quit)
                return;
            RunBeforeWaiting();
            bHandled = bHandled || pass != EPass::Idle;
        } while (pass == EPass::Messages);
        if (bHandled || ms == 0)
            return;
        Wait(ms);
        bHandled = true;
    }
}

} // namespace win32loop
