#pragma once
// The loop of a thread on Windows: a hidden message-only window per thread
// (HWND_MESSAGE, so no display is needed) carries socket notifications
// (WSAAsyncSelect), posted messages, hand-overs from other threads, timers
// and calls run later; LoopTargets.h names its targets.
//
// Hooks for window code on the same thread:
//  - AddMessageFilter: every message the loop takes goes through the
//    filters before it is dispatched; a filter that returns true has
//    handled it (a modeless dialog's IsDialogMessageW, say).
//  - PumpUntil: the loop itself, for a modal window's nested loop, so that
//    the filters and the end-of-pass hook (send coalescing) keep running
//    inside it. A modal loop of the system's own (MessageBoxW) dispatches
//    sockets, posted messages and timers too, but runs neither.
// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>
#include <windows.h>

#include <functional>

namespace win32loop {

/// WSAAsyncSelect's message: wParam the socket, lParam event and error.
constexpr UINT kSocketMessage = WM_APP + 1;
/// A wake for a target: wParam its id.
constexpr UINT kWakeMessage = WM_APP + 2;

// tagMSG, not MSG: window code may give MSG another meaning.
using MessageFilter = std::function<bool(tagMSG& msg)>;
using FilterId = int;

/// The calling thread's window, made on first use.
HWND Window();

/// Calls onMessage for each notification of the socket until removed.
void AddSocket(UINT_PTR socket, std::function<void()> onMessage);
void RemoveSocket(UINT_PTR socket);

FilterId AddMessageFilter(MessageFilter filter);
void RemoveMessageFilter(FilterId id);

/// Called each time the loop has nothing pending and is about to wait.
void SetBeforeWaiting(void (*fn)());

/// Runs the loop until bDone is true; false when WM_QUIT ended it first
/// (posted again, so that outer loops end too).
bool PumpUntil(const bool& bDone);
/// Handles what is pending, waiting up to ms for it when nothing is.
void PumpFor(DWORD ms);

} // namespace win32loop
